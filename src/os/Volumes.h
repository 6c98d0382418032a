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

// The bytes the calling user may still write on the volume that holds path; false when the path
// leads to no volume.
bool FreeBytesAvailable(const std::string& path, uint64_t& bytes);

// The system folder ("C:\windows\system32") and the Windows folder, without a trailing separator;
// "" where the host has none.
std::string SystemFolder();
std::string WindowsFolder();

} // namespace os
