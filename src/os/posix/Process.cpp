#include "os/Process.h"

#include <cerrno>
#include <climits>

#include <spawn.h>
#include <unistd.h>

#include "os/Cp1251.h"
#include "os/posix/Posix.h"

extern char** environ;

namespace os {

bool SetCurrentFolder(const std::string& Folder) {
    if (::chdir(HostPath(Folder).c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? Utf8ToCp1251(buffer) : std::string();
}

bool StartProgram(const std::string& Program) {
    std::string path = HostPath(Program);
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    if (int error = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ)) {
        SetLastErrorFromErrno(error);
        return false;
    }
    return true;
}

} // namespace os
