#include "os/Process.h"

#include <cerrno>

#include <spawn.h>
#include <unistd.h>

#include "os/posix/Posix.h"

extern char** environ;

namespace os {

bool SetCurrentFolder(const std::string& Folder) {
    if (::chdir(HostPath(Folder).c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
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
