#include "WorkPaths.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "os/Error.h"
#include "os/File.h"
#include "os/FileSystem.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Paths.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "os/posix/Posix.h"
#endif

namespace {

// The paths to remove on a signal, as the host names them, in slots the handler reads without
// taking a lock or memory: a slot's path is written before it is marked in use.
constexpr int kSlots = 16;
constexpr size_t kPathRoom = 4096;
enum SlotState { kFree, kFilling, kReady };
struct Slot {
    std::atomic<int> State{kFree};
    char Path[kPathRoom] = {};
};
Slot slots[kSlots];

int Register(const std::string& path) {
#ifdef _WIN32
    static_cast<void>(path);
    return -1;
#else
    const std::string host = os::HostPath(path);
    if (host.size() >= kPathRoom) return -1; // removed on an error all the same
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].State.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].Path, host.c_str(), host.size() + 1);
        slots[i].State = kReady;
        return i;
    }
    return -1;
#endif
}

void Unregister(int slot) {
    if (slot >= 0) slots[slot].State = kFree;
}

std::string MakeWorkFolder() {
    const std::string temp = os::TempFolder();
    std::string path;
    if (!os::NewTempFolder(temp, "zol5pack_", path))
        RaiseWinError("Не вдалося створити робочу теку в теці " + temp);
    return path;
}

// A name beside target that no file has yet, created empty.
std::string MakePartFile(const std::string& target) {
    for (int i = 1;; ++i) {
        const std::string name = target + "." + std::to_string(i) + ".part";
        os::File f;
        if (f.Open(name, os::Access::Write, os::Share::None, os::Disposition::CreateNew)) {
            if (!f.Close()) RaiseWinError(name);
            return name;
        }
        const uint32_t error = os::LastError();
        if (error != os::kErrorFileExists && error != os::kErrorAlreadyExists) RaiseWinError(name);
    }
}

// Removes a file, or a folder with everything below it; what cannot be removed stays.
void RemoveWorkPath(const std::string& path) noexcept {
    try {
        if (!os::DirectoryExists(path)) {
            os::DiscardFile(path);
            return;
        }
        std::vector<os::DirEntry> entries;
        if (os::ListDirectory(path, entries))
            for (const os::DirEntry& e : entries) RemoveWorkPath(JoinPath(path, e.Name));
        static_cast<void>(os::RemoveFolder(path));
    } catch (...) { // out of memory: what cannot go stays
    }
}

#ifndef _WIN32
// Removes what is below the open folder dir, then closes it; only calls a signal handler may make.
// Names removed shift the listing, so it is read again until a reading removes nothing.
void RemoveBelow(int dir) {
    alignas(8) char buffer[4096];
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(dir, 0, SEEK_SET);
        for (;;) {
            const long got = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
            if (got <= 0) break;
            for (long at = 0; at < got;) {
                // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
                unsigned short length = 0;
                std::memcpy(&length, buffer + at + 16, sizeof length);
                const char* name = buffer + at + 19;
                at += length;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                if (::unlinkat(dir, name, 0) == 0) {
                    removed = true;
                    continue;
                }
                if (errno != EISDIR && errno != EPERM) continue;
                const int sub = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) RemoveBelow(sub);
                if (::unlinkat(dir, name, AT_REMOVEDIR) == 0) removed = true;
            }
        }
    }
    ::close(dir);
}

void RemoveHostPath(const char* path) {
    if (::unlink(path) == 0 || (errno != EISDIR && errno != EPERM)) return;
    const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) RemoveBelow(dir);
    ::rmdir(path);
}

pthread_t mainThread;

// Runs on the main thread, which then makes no new work file while its work paths go.
void OnStop(int signal) {
    if (!pthread_equal(pthread_self(), mainThread)) {
        pthread_kill(mainThread, signal);
        return;
    }
    for (Slot& s : slots)
        if (s.State.load() == kReady) RemoveHostPath(s.Path);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    raise(signal);
}
#endif

} // namespace

WorkPath::WorkPath(std::string path) : path_(std::move(path)), slot_(Register(path_)) {}

// Removed before its slot is given up: a signal in between would otherwise leave it behind.
WorkPath::~WorkPath() {
    if (!kept_) RemoveWorkPath(path_);
    Unregister(slot_);
}

void WorkPath::Keep() {
    Unregister(slot_);
    slot_ = -1;
    kept_ = true;
}

WorkFolder::WorkFolder() : path_(MakeWorkFolder()), owner_(path_) {
    path_ += "\\";
}

PartFile::PartFile(const std::string& target) : target_(target), owner_(MakePartFile(target)) {}

void PartFile::Commit() {
    if (!os::MoveFileTo(owner_.Path(), target_, true)) RaiseWinError(target_);
    owner_.Keep();
}

void InstallInterruptCleanup() {
#ifndef _WIN32
    mainThread = pthread_self();
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the tool was started with ignored (nohup, a job in the background) stays ignored.
        struct sigaction was {};
        if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        sigaction(signal, &stop, nullptr);
    }
#endif
}
