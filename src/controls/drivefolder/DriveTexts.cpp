/*
 * Builds the Russian and Ukrainian texts for drives from volume, network and device queries.
 * DescribeDrive picks the query by the kind of drive and returns a quoted label, which
 * DriveEntryTexts can then join with the kind's word and the letter. ListedDriveLetters supplies
 * the letters, and SizeText turns byte counts into rounded sizes.
 */
#include "controls/drivefolder/DriveTexts.h"

#include <cmath>

#include "os/Error.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"

const char* const DriveKindWords[6] = {"Локальный", "Локальний", "Сетевой",
                                       "Мережевий", "Съемный",   "З'ємний"};

const char* const FreeSpaceLeadIns[2] = {", вільно ", ", c"
                                                      "вободно "};

namespace {

std::string Quoted(const std::string& text) {
    // Empty text gets no quotes, so DriveEntryTexts can still tell that there is no label.
    return text.empty() ? text : "\"" + text + "\"";
}

struct TSizeUnit {
    uint64_t Size;
    const char* Name;
};

// Largest first, because SizeText takes the first unit the size exceeds.
const TSizeUnit SizeUnits[] = {
    {1ull << 40, " Тб"}, {1ull << 30, " Гб"}, {1ull << 20, " Мб"}, {1ull << 10, " Кб"}};

} // namespace

TDriveTexts DriveEntryTexts(char Letter, EDriveWord Kind, const std::string& Label, int LangIndex) {
    const std::string letter(1, Letter);
    TDriveTexts t;
    // Kind is the index of the Russian word and the Ukrainian one follows it: edw_Network (2) with
    // LangIndex 0 gives entry 3.
    t.LongText = std::string(DriveKindWords[Kind + (LangIndex == 0 ? 1 : 0)]) + " диск (" + letter + ":)";
    t.ShortText = letter + ":";
    if (!Label.empty()) {
        t.ShortText += " " + Label;
        t.LongText += " " + Label;
    }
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

std::string SizeText(uint64_t Bytes) {
    for (const TSizeUnit& unit : SizeUnits)
        if (Bytes > unit.Size) {
            // The size is strictly above the unit here, so the rounded count is at least 2: 1025
            // bytes give 2, whereas exactly 1024 stay in bytes.
            auto count =
                static_cast<uint64_t>(std::ceil(static_cast<double>(Bytes) / static_cast<double>(unit.Size)));
            return std::to_string(count) + unit.Name;
        }
    return std::to_string(Bytes) + " б";
}

std::string FreeSpaceText(const std::string& Path) {
    uint64_t bytes = 0;
    return SizeText(os::FreeBytesAvailable(Path, bytes) ? bytes : 0);
}

std::string VolumeLabelText(char Letter, uint32_t* Error) {
    os::VolumeInfo info;
    // Cleared first so that an error left by an earlier call cannot be reported for this query.
    os::SetLastError(0);
    const bool known = os::VolumeInformation(std::string(1, Letter) + ":\\", info);
    if (Error) *Error = known ? 0 : os::LastError();
    return QuotedVolumeLabel(known ? info.Label : std::string(), Letter);
}

std::string NetworkNameText(char Letter) {
    std::string remote;
    // The network query gets the upper-case letter, but the fallback gets Letter as passed, since
    // its case decides the case of the label.
    if (!os::NetworkConnection(std::string(1, UpCase(Letter)) + ":", remote)) return VolumeLabelText(Letter);
    return QuotedNetworkName(remote);
}

bool IsSubstDrive(char Letter) {
    return IsSubstitutedTarget(os::DosDeviceTarget(std::string(1, Letter) + ":"));
}

std::string DriveRoot(char Letter) {
    return std::string(1, Letter) + ":\\";
}

std::vector<char> ListedDriveLetters() {
    std::vector<char> letters;
    const uint32_t mask = os::LogicalDrives();
    for (int n = 0; n < 26; ++n) {
        // Bit 0 stands for A, so a mask of 0x0C yields C and D.
        const char letter = static_cast<char>('A' + n);
        if ((mask & (1u << n)) && !IsSubstDrive(letter)) letters.push_back(letter);
    }
    return letters;
}

bool DescribeDrive(const std::string& Root, TDriveInfo& Info) {
    const char letter = Root[0];
    // Stays 0 for a network drive, even when NetworkNameText falls back to the volume label. When
    // the result is false, Word and Label keep what the caller had in them.
    Info.Error = 0;
    switch (os::DriveKindOf(Root)) {
    case os::DriveKind::Fixed:
        Info.Word = edw_Local;
        Info.Label = VolumeLabelText(letter, &Info.Error);
        return true;
    case os::DriveKind::Removable:
        Info.Word = edw_Removable;
        Info.Label = VolumeLabelText(letter, &Info.Error);
        return true;
    case os::DriveKind::Remote:
        Info.Word = edw_Network;
        Info.Label = NetworkNameText(letter);
        return true;
    default:
        return false;
    }
}

char DriveFromUnitMask(uint32_t Mask) {
    int n = 0;
    while (n < 26 && !(Mask & (1u << n))) ++n;
    return static_cast<char>('A' + n);
}
