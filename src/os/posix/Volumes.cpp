/*
 * Answers the drive, volume label and system folder queries with fixed "none" results, while free
 * space and folder tests ask the host.
 */
#include "os/Volumes.h"

#include <cerrno>

#include <sys/statvfs.h>

#include "os/FileSystem.h"
#include "os/posix/Posix.h"

namespace os {

uint32_t LogicalDrives() {
    return 0;
}

DriveKind DriveKindOf(const std::string&) {
    return DriveKind::NoRootDir;
}

bool FreeBytesAvailable(const std::string& path, uint64_t& bytes) {
    struct statvfs st {};
    if (::statvfs(HostPath(path).c_str(), &st) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Widening first keeps the product in 64 bits.
    bytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return true;
}

bool VolumeInformation(const std::string&, VolumeInfo&) {
    return false;
}

bool FolderExistsNoPrompt(const std::string& path) {
    return DirectoryExists(path);
}

bool NetworkConnection(const std::string&, std::string&) {
    return false;
}

std::string DosDeviceTarget(const std::string&) {
    return {};
}

std::string SystemFolder() {
    return {};
}

std::string WindowsFolder() {
    return {};
}

} // namespace os
