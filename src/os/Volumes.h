#pragma once

#include <cstdint>
#include <string>

// Drives, their kinds and free space, and the system's own folders. A host without drive letters
// reports no drives; free space works on any existing path.
namespace os {

// Bit n set: the drive of letter 'A' + n exists.
uint32_t LogicalDrives();

// The Windows drive-type codes.
enum class DriveKind {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6
};
// The kind of the drive whose root is given ("C:\").
DriveKind DriveKindOf(const std::string& root);

// The queries below that touch a volume never let the system ask the user about a missing disk
// (an empty floppy or card drive): they just fail.

// The bytes the calling user may still write on the volume that holds path; false when the path
// leads to no volume.
[[nodiscard]] bool FreeBytesAvailable(const std::string& path, uint64_t& bytes);

// Flags of a volume, as the system gives them.
constexpr uint32_t VolumeCaseSensitive = 1; // names differing only in case are different
constexpr uint32_t VolumeCasePreserved = 2; // names keep the case they were given

struct VolumeInfo {
    std::string Label;
    uint32_t Flags = 0;
};
// The label and flags of the volume whose root is given ("C:\"); false when there is none (no disk).
[[nodiscard]] bool VolumeInformation(const std::string& root, VolumeInfo& info);

// The folder exists; asked of a drive root ("A:\"): the drive is there and holds a volume.
bool FolderExistsNoPrompt(const std::string& path);

// The remote name ("\\srv\data") of a network drive given as "Z:"; false when it is none.
[[nodiscard]] bool NetworkConnection(const std::string& drive, std::string& remoteName);

// What the device name ("C:") stands for: a device ("\Device\HarddiskVolume1"), or for a
// substituted drive the folder it maps ("\??\C:\dir"); "" when the name is not defined.
std::string DosDeviceTarget(const std::string& device);

// The system folder ("C:\windows\system32") and the Windows folder, without a trailing separator;
// "" where the host has none.
std::string SystemFolder();
std::string WindowsFolder();

} // namespace os
