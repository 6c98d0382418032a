/*
 * Answers questions about drives, volumes, network connections and the system's own folders.
 * Queries with an output parameter write it only after the system call succeeds, so on false the
 * caller's value is unchanged. Those that return a string give an empty one on failure.
 */
#include "os/Volumes.h"

#include <windows.h>
#include <winnetwk.h>

#include <cwchar>

#include "os/win32/ErrorMode.h"
#include "os/win32/Wide.h"

namespace os {

uint32_t LogicalDrives() {
    // One bit for each letter, from A: in bit 0: a result of 12 (binary 1100) means C: and D:.
    return ::GetLogicalDrives();
}

DriveKind DriveKindOf(const std::string& root) {
    UINT kind = ::GetDriveTypeW(Wide(root).c_str());
    // The cast relies on DriveKind having the same numbers as the system's DRIVE_ constants.
    return kind <= DRIVE_RAMDISK ? static_cast<DriveKind>(kind) : DriveKind::Unknown;
}

bool FreeBytesAvailable(const std::string& path, uint64_t& bytes) {
    NoDiskPrompts quiet;
    ULARGE_INTEGER available{};
    // This figure is what the calling user may use, so under a disk quota it can be below the
    // volume's total free space.
    if (!::GetDiskFreeSpaceExW(Wide(path).c_str(), &available, nullptr, nullptr)) return false;
    bytes = available.QuadPart;
    return true;
}

bool VolumeInformation(const std::string& root, VolumeInfo& info) {
    NoDiskPrompts quiet;
    wchar_t label[MAX_PATH + 1] = {};
    DWORD flags = 0;
    if (!::GetVolumeInformationW(Wide(root).c_str(), label, MAX_PATH + 1, nullptr, nullptr, &flags, nullptr,
                                 0))
        return false;
    info.Label = Narrow(label, wcslen(label));
    info.Flags = flags;
    return true;
}

bool FolderExistsNoPrompt(const std::string& path) {
    NoDiskPrompts quiet;
    DWORD a = ::GetFileAttributesW(Wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool NetworkConnection(const std::string& drive, std::string& remoteName) {
    wchar_t remote[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH + 1;
    if (::WNetGetConnectionW(Wide(drive).c_str(), remote, &size) != NO_ERROR) return false;
    remoteName = Narrow(remote, wcslen(remote));
    return true;
}

std::string DosDeviceTarget(const std::string& device) {
    // The reply is a list of names, each ended by a NUL; the first is the current one.
    wchar_t target[1024] = {};
    if (::QueryDosDeviceW(Wide(device).c_str(), target, 1024) == 0) return {};
    return Narrow(target, wcsnlen(target, 1024));
}

std::string SystemFolder() {
    wchar_t buffer[MAX_PATH + 1];
    UINT n = ::GetSystemDirectoryW(buffer, MAX_PATH + 1);
    // A buffer that is too small makes the call return the size needed, which exceeds MAX_PATH and
    // gives an empty string here.
    return n > 0 && n <= MAX_PATH ? Narrow(buffer, n) : std::string();
}

std::string WindowsFolder() {
    wchar_t buffer[MAX_PATH + 1];
    UINT n = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    return n > 0 && n <= MAX_PATH ? Narrow(buffer, n) : std::string();
}

} // namespace os
