#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The texts of a drive in the drive boxes (the folder-choice dialog's and the library's): a short
// one for the closed box ("C: "SYSTEM"") and a long description for the dropped list, and the
// volume queries they are made of. The queries never let the system ask about a missing disk.

// The kinds of drive the boxes list, as indexes into DriveKindWords.
enum EDriveWord { edw_Local = 0, edw_Network = 2, edw_Removable = 4 };

// Russian, then Ukrainian, for each kind.
extern const char* const DriveKindWords[6];
// What leads in the free space of a long text: [0] Ukrainian, [1] Russian. The "c" of the Russian
// one is a Latin letter, as the texts have always shown it.
extern const char* const FreeSpaceLeadIns[2];

struct TDriveTexts {
    std::string ShortText;
    std::string LongText;
};

// Label: the quoted label or network name, or "". LangIndex: 0 Ukrainian, otherwise Russian. The
// free space, where a box shows it, is the box's to append.
TDriveTexts DriveEntryTexts(char Letter, EDriveWord Kind, const std::string& Label, int LangIndex);

// A volume label as the boxes show it: in the case of the drive letter and in double quotes; ""
// stays "".
std::string QuotedVolumeLabel(const std::string& Label, char Letter);
// A network drive's remote name, upper-cased and in double quotes; "" stays "".
std::string QuotedNetworkName(const std::string& RemoteName);

// The target of a device name (os::DosDeviceTarget) is a folder: the drive is a substitute.
bool IsSubstitutedTarget(const std::string& Target);

// Sizes as the setup shows them: the number rounded up to the largest unit the size exceeds
// ("1024 б", "2 Кб", "1024 Мб", "2 Гб", "3 Тб").
std::string SizeText(uint64_t Bytes);
// SizeText of the bytes free to the user on the volume of Path; SizeText(0) when unknown.
std::string FreeSpaceText(const std::string& Path);

// The quoted label of the drive's volume; "" when it has none or cannot be asked. Error, when
// given, receives the system's error code of the query (0 when it succeeded).
std::string VolumeLabelText(char Letter, uint32_t* Error = nullptr);
// The quoted remote name of a network drive; for any other drive its VolumeLabelText.
std::string NetworkNameText(char Letter);
// The drive is a substitute for a folder.
bool IsSubstDrive(char Letter);
// The drive of the lowest of bits 0..25 set in a volume's unit mask; '[' (no drive) when none is.
char DriveFromUnitMask(uint32_t Mask);

// The root folder of a drive: "C:\" for C.
std::string DriveRoot(char Letter);
// The drives a box lists, in letter order: those the system reports, substitutes left out.
std::vector<char> ListedDriveLetters();

// What a box shows of a drive: the word of its kind, its quoted label (a network drive's remote
// name) and the system's error code of the label query (0 for a network drive).
struct TDriveInfo {
    EDriveWord Word = edw_Local;
    std::string Label;
    uint32_t Error = 0;
};
// Fills Info for a fixed, removable or network drive (Root such as "C:\"); false for the kinds no box
// offers (optical drives, RAM disks, drives the system cannot tell).
bool DescribeDrive(const std::string& Root, TDriveInfo& Info);
