/*
 * Changes the current folder and starts programs, both entry points sharing Spawn. The program and
 * its argument are separate argv entries, so spaces in them need no quoting. The argument also
 * goes through HostPath, which treats it as a file name and turns '\' into '/'.
 */
#include "os/Process.h"

#include <cerrno>

#include <spawn.h>
#include <unistd.h>

#include "os/Error.h"
#include "os/posix/Posix.h"

extern char** environ;

namespace os {

bool SetCurrentFolder(const std::string& Folder) {
    if (::chdir(HostPath(Folder).c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
}

namespace {

bool Spawn(const std::string& Program, const std::string* Argument) {
    std::string path = HostPath(Program);
    std::string argument = Argument ? HostPath(*Argument) : std::string();
    // Without an Argument the second entry is already the null that ends the list.
    char* argv[] = {path.data(), Argument ? argument.data() : nullptr, nullptr};
    pid_t child = 0;
    // posix_spawn returns its error instead of setting errno.
    if (int error = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ)) {
        SetLastErrorFromErrno(error);
        return false;
    }
    return true;
}

} // namespace

bool StartProgram(const std::string& Program) {
    return Spawn(Program, nullptr);
}

bool StartProgramWith(const std::string& Program, const std::string& Argument) {
    return Spawn(Program, &Argument);
}

bool FindAssociatedProgram(const std::string&, std::string& Program) {
    Program.clear();
    SetLastError(kErrorNoAssociation);
    return false;
}

} // namespace os
