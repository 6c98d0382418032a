#include "os/Volumes.h"

#include <windows.h>

#include "os/win32/Wide.h"

namespace os {

uint32_t LogicalDrives() {
    return ::GetLogicalDrives();
}

DriveKind DriveKindOf(const std::string& root) {
    UINT kind = ::GetDriveTypeW(Wide(root).c_str());
    return kind <= DRIVE_RAMDISK ? static_cast<DriveKind>(kind) : DriveKind::Unknown;
}

bool FreeBytesAvailable(const std::string& path, uint64_t& bytes) {
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExW(Wide(path).c_str(), &available, nullptr, nullptr)) return false;
    bytes = available.QuadPart;
    return true;
}

std::string SystemFolder() {
    wchar_t buffer[MAX_PATH + 1];
    UINT n = ::GetSystemDirectoryW(buffer, MAX_PATH + 1);
    return n > 0 && n <= MAX_PATH ? Narrow(buffer, n) : std::string();
}

std::string WindowsFolder() {
    wchar_t buffer[MAX_PATH + 1];
    UINT n = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    return n > 0 && n <= MAX_PATH ? Narrow(buffer, n) : std::string();
}

} // namespace os
