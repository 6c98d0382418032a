/*
 * Turns typed names into usable folder and shortcut names and finds variants that are not taken.
 * The cleaning functions trim first and then filter; both searches for a free name go through
 * FirstFreeName and differ only in the test they pass. Nothing is created here, so a name is free
 * only as of the moment it was tested.
 */
#include "wizard/destination/DestinationNames.h"

#include <cstring>

#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "rtl/IsDigit.h"
#include "wizard/destination/WizardPaths.h"

namespace {

bool IsBlank(char C) {
    // The cast matters for Cyrillic letters: in a signed char their codes are negative and would
    // count as blanks.
    return static_cast<unsigned char>(C) < 33;
}

// Letters by their Unicode value, so the class does not depend on the system's code page.
bool IsCp1251Letter(unsigned char C) {
    if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z')) return true;
    if (C < 0x80) return false;
    const char16_t u = Cp1251CharToUtf16(C);
    // The range is Unicode's Cyrillic block and 0x00B5 is the micro sign; other signs of the upper
    // half, such as the numero sign, are refused.
    return (u >= 0x0400 && u <= 0x04FF) || u == 0x00B5;
}

} // namespace

std::string TrimBlanks(const std::string& Text) {
    size_t first = 0, last = Text.size();
    while (first < last && IsBlank(Text[first])) ++first;
    while (last > first && IsBlank(Text[last - 1])) --last;
    return Text.substr(first, last - first);
}

bool IsFolderNameChar(char C) {
    const auto c = static_cast<unsigned char>(C);
    return C == '_' || IsDigit(C) || IsCp1251Letter(c);
}

std::string CleanFolderName(const std::string& Name) {
    std::string clean;
    // Inner characters are dropped, not replaced: " My Prog-2 " becomes "MyProg2".
    for (char c : TrimBlanks(Name))
        if (IsFolderNameChar(c)) clean += c;
    return clean;
}

std::string CleanLinkName(const std::string& Text) {
    std::string clean;
    for (char c : TrimBlanks(Text))
        if (static_cast<unsigned char>(c) >= 32 && !std::strchr("\"*/:<>?\\|", c)) clean += c;
    return clean;
}

std::string FirstFreeName(const std::string& Base, const std::function<bool(const std::string&)>& Taken) {
    // If "App" and "App_1" are taken, the result is "App_2".
    if (!Taken(Base)) return Base;
    for (int i = 1; i <= NumberedNameCount; ++i) {
        std::string name = Base + "_" + std::to_string(i);
        if (!Taken(name)) return name;
    }
    return {};
}

std::string FreeFolderName(const std::string& Parent, const std::string& Base) {
    if (!os::DirectoryExists(Parent)) return {};
    const std::string parent = AddBackslash(Parent);
    return FirstFreeName(Base, [&](const std::string& name) { return os::DirectoryExists(parent + name); });
}

std::string FreeLinkName(std::string Name, const std::string& DefaultName,
                         const std::function<bool(const std::string&)>& LinkExists) {
    if (TrimBlanks(Name).empty()) Name = DefaultName;
    std::string free = FirstFreeName(Name, LinkExists);
    return free.empty() ? Name : free;
}

std::string InstallPathText(const std::string& ParentText, const std::string& FolderText) {
    // "C:\Apps " and " Prog" give "C:\Apps\Prog"; an empty parent leaves the folder name alone, a
    // relative path.
    return AddBackslash(TrimBlanks(ParentText)) + TrimBlanks(FolderText);
}

EDestinationFault DestinationFault(const std::string& Text, bool Lossless) {
    // The character set is judged first, so a text with both faults is reported as NotCp1251.
    if (!Lossless) return EDestinationFault::NotCp1251;
    return Text.find('#') == std::string::npos ? EDestinationFault::None : EDestinationFault::AliasSeparator;
}
