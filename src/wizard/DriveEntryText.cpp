/*
 * Puts together the short and long texts of a drive from facts the caller passes in, without
 * asking the system for any. DriveEntryTexts adds a label as given, so the quoting helpers have to
 * run first.
 */
#include "wizard/DriveEntryText.h"

#include "rtl/AnsiCompare.h"

const char* const DriveKindWords[6] = {"Локальный", "Локальний", "Сетевой",
                                       "Мережевий", "Съемный",   "З'ємний"};

namespace {

std::string Quoted(const std::string& text) {
    return text.empty() ? text : "\"" + text + "\"";
}

} // namespace

TDriveTexts DriveEntryTexts(char Letter, EDriveWord Kind, const std::string& Label,
                            const std::string& FreeText, int LangIndex) {
    const std::string letter(1, Letter);
    TDriveTexts t;
    // The Ukrainian word follows the Russian one of its kind: edw_Removable (4) with LangIndex 0
    // gives index 5, "З'ємний".
    t.LongText = std::string(DriveKindWords[Kind + (LangIndex == 0 ? 1 : 0)]) + " диск (" + letter + ":)";
    t.ShortText = letter + ":";
    if (!Label.empty()) {
        t.ShortText += " " + Label;
        t.LongText += " " + Label;
    }
    // The "c" of the free-space text is a Latin letter, as the texts have always shown it.
    if (Kind != edw_Network)
        t.LongText += ", c"
                      "вободно " +
                      FreeText;
    return t;
}

std::string QuotedVolumeLabel(const std::string& Label, char Letter) {
    return Quoted(Letter < 'a' ? AnsiUpperCase(Label) : AnsiLowerCase(Label));
}

std::string QuotedNetworkName(const std::string& RemoteName) {
    return Quoted(AnsiUpperCase(RemoteName));
}

bool IsSubstitutedTarget(const std::string& Target) {
    return Target.size() >= 2 && Target[1] == '?';
}
