#pragma once

#include <string>

// The texts of a drive in the drive box of the folder-choice dialog: a short one for the closed
// box ("C: "SYSTEM"") and a long description for the dropped list.

// The kinds of drive the box lists, as indexes into DriveKindWords.
enum EDriveWord { edw_Local = 0, edw_Network = 2, edw_Removable = 4 };

// Russian, then Ukrainian, for each kind.
extern const char* const DriveKindWords[6];

struct TDriveTexts {
    std::string ShortText;
    std::string LongText;
};

// Label: the quoted label or network name, or "". FreeText: the free space of a local or removable
// drive (a network drive shows none). LangIndex: 0 Ukrainian, otherwise Russian.
TDriveTexts DriveEntryTexts(char Letter, EDriveWord Kind, const std::string& Label,
                            const std::string& FreeText, int LangIndex);

// A volume label as the box shows it: in the case of the drive letter and in double quotes; "" stays "".
std::string QuotedVolumeLabel(const std::string& Label, char Letter);
// A network drive's remote name, upper-cased and in double quotes; "" stays "".
std::string QuotedNetworkName(const std::string& RemoteName);

// The target of a device name (os::DosDeviceTarget) is a folder: the drive is a substitute.
bool IsSubstitutedTarget(const std::string& Target);
