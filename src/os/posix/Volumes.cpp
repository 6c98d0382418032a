#include "os/Volumes.h"

#include <cerrno>

#include <sys/statvfs.h>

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
    bytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return true;
}

std::string SystemFolder() {
    return {};
}

std::string WindowsFolder() {
    return {};
}

} // namespace os
