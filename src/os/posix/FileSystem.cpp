/*
 * Carries out the file and folder calls on a POSIX host. Names arrive in cp1251 and go through
 * HostPath on their way to the host, and names the host returns come back through Utf8ToCp1251.
 * Fail turns errno into the thread's last error, so it must run before another call can change
 * errno. The existence tests answer yes or no and leave the last error alone. CopyFileTo is built
 * on File and relies on its locks.
 */
#include "os/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

#include "os/Cp1251.h"
#include "os/Error.h"
#include "os/File.h"
#include "os/posix/Posix.h"

namespace os {

namespace {

bool Fail() {
    SetLastErrorFromErrno(errno);
    return false;
}

bool Stat(const std::string& name, struct stat& st) {
    return ::stat(HostPath(name).c_str(), &st) == 0;
}

} // namespace

std::string HostPath(const std::string& name) {
    std::string path = Cp1251ToUtf8(name);
    // Replacing bytes after the conversion is sound because UTF-8 uses no byte below 0x80 inside a
    // multibyte character.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool FileExists(const std::string& name) {
    struct stat st;
    return Stat(name, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& name) {
    struct stat st;
    return Stat(name, st) && S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& name) {
    // Hosts differ in the errno unlink gives for a folder, so the test settles the code
    // beforehand.
    if (DirectoryExists(name)) {
        SetLastError(kErrorAccessDenied);
        return false;
    }
    return ::unlink(HostPath(name).c_str()) == 0 || Fail();
}

bool RemoveFolder(const std::string& name) {
    return ::rmdir(HostPath(name).c_str()) == 0 || Fail();
}

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
    File in, out;
    if (!in.Open(from, Access::Read, Share::Read, Disposition::OpenExisting)) return false;
    if (failIfExists && FileExists(to)) {
        SetLastError(kErrorFileExists);
        return false;
    }
    // The exclusive lock conflicts with the shared one held by in, so copying a file onto itself
    // ends here with a sharing violation, before File::Open truncates anything.
    if (!out.Open(to, Access::Write, Share::None, Disposition::CreateAlways)) return false;
    char buffer[65536];
    for (;;) {
        uint32_t got = 0;
        if (!in.Read(buffer, sizeof buffer, got)) return false;
        if (got == 0) break;
        if (!out.Write(buffer, got)) return false;
    }
    // The times are set after the last write, which would otherwise move them. Closing explicitly
    // lets a failed close reach the caller; the destructor would drop it.
    FileTimes times;
    return in.GetTimes(times) && out.SetTimes(times) && out.Close();
}

bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) {
    if (!replaceExisting && (FileExists(to) || DirectoryExists(to))) {
        SetLastError(kErrorAlreadyExists);
        return false;
    }
    // rename does not cross file systems: such a move fails, and nothing here falls back to
    // copying.
    return ::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0 || Fail();
}

bool MakeFolder(const std::string& name) {
    return ::mkdir(HostPath(name).c_str(), 0755) == 0 || Fail();
}

} // namespace os

namespace os {

bool ListDirectory(const std::string& folder, std::vector<DirEntry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(HostPath(folder).c_str());
    if (!dir) return Fail();
    while (dirent* e = ::readdir(dir)) {
        bool exact = true;
        std::string name = Utf8ToCp1251(e->d_name, &exact);
        if (name == "." || name == "..") continue;
        std::string full =
            folder + (folder.empty() || folder.back() == '\\' || folder.back() == '/' ? "" : "\\") + name;
        // Zeroed first, so an entry whose stat fails, for instance because its name lost a
        // character to '?', is still listed, as a file of size 0.
        struct stat st {};
        Stat(full, st);
        entries.push_back({name, S_ISDIR(st.st_mode), static_cast<uint64_t>(st.st_size), false, exact});
    }
    ::closedir(dir);
    return true;
}

std::string TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = Utf8ToCp1251(tmp && *tmp ? tmp : "/tmp");
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool NewTempFile(const std::string& folder, const std::string& prefix, std::string& name) {
    std::string pattern = HostPath(folder + prefix) + "XXXXXX.tmp";
    // The 4 is the length of ".tmp", which follows the X's to be replaced. The file is created in
    // the same call, so the name is already taken when the caller gets it.
    int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return Fail();
    ::close(fd);
    name = Utf8ToCp1251(pattern);
    return true;
}

bool NewTempFolder(const std::string& folder, const std::string& prefix, std::string& name) {
    std::string pattern = HostPath(folder + prefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) return Fail();
    name = Utf8ToCp1251(pattern);
    return true;
}

std::string CurrentFolder() {
    std::string path(256, '\0');
    // ERANGE means the buffer is too small, so it doubles: 256, 512, 1024 and so on. Another error
    // gives an empty name.
    while (!::getcwd(path.data(), path.size())) {
        if (errno != ERANGE) return std::string();
        path.resize(path.size() * 2);
    }
    std::string name = Utf8ToCp1251(path.c_str());
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

std::string ProgramFileName() {
    std::string path(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return std::string();
        // readlink cuts a long target silently and adds no terminator. A result that fills the
        // buffer may be cut, so 256 bytes in 256 means another try with 512.
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string name = Utf8ToCp1251(path);
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

} // namespace os
