#include "os/File.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/Error.h"
#include "os/WriteFaults.h"
#include "os/posix/Posix.h"

namespace os {

namespace {

bool Fail() {
    SetLastErrorFromErrno(errno);
    return false;
}

constexpr uint64_t kUnixEpochIn1601 = 116444736000000000ull;

uint64_t ToFileTime(const timespec& t) {
    return kUnixEpochIn1601 + static_cast<uint64_t>(t.tv_sec) * 10000000ull +
           static_cast<uint64_t>(t.tv_nsec) / 100;
}

timespec FromFileTime(uint64_t t) {
    uint64_t u = t - kUnixEpochIn1601;
    return timespec{static_cast<time_t>(u / 10000000ull), static_cast<long>(u % 10000000ull) * 100};
}

} // namespace

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        static_cast<void>(Close()); // the handle given up: its failure has nowhere to go
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

File::~File() {
    static_cast<void>(Close()); // a destructor never fails
}

bool File::Open(const std::string& name, Access access, Share share, Disposition disposition) {
    static_cast<void>(Close()); // the file held before is given up for this one
    int flags = O_CLOEXEC | (access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR);
    switch (disposition) {
    case Disposition::OpenExisting:
        break;
    case Disposition::CreateAlways:
        // A file not there yet is made as a new one: ext4 takes the truncation of even an empty
        // file for a replacement and writes the file out when it is closed.
        if (Open(name, access, share, Disposition::CreateNew)) return true;
        // Truncated only once the lock is held, so that a file another holder keeps stays whole.
        flags |= O_CREAT;
        break;
    case Disposition::CreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case Disposition::OpenAlways:
        flags |= O_CREAT;
        break;
    }
    int fd = ::open(HostPath(name).c_str(), flags, 0644);
    if (fd < 0) return Fail();
    // Advisory locks stand in for Windows sharing: no sharing takes the lock exclusively.
    int lock = share == Share::None ? LOCK_EX : LOCK_SH;
    if (::flock(fd, lock | LOCK_NB) != 0) {
        ::close(fd);
        SetLastError(kErrorSharingViolation);
        return false;
    }
    if (disposition == Disposition::CreateAlways && ::ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        SetLastErrorFromErrno(error);
        return false;
    }
    fd_ = fd;
    return true;
}

bool File::IsOpen() const {
    return fd_ >= 0;
}

bool File::Close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0 || Fail();
}

bool File::Read(void* buffer, uint32_t size, uint32_t& done) {
    done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < size) {
        ssize_t n = ::read(fd_, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return true;
}

bool File::Write(const void* buffer, uint32_t size) {
    if (WriteFailsNow()) return false;
    const auto* p = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        if (n == 0) {
            SetLastError(kErrorDiskFull);
            return false;
        }
        done += static_cast<uint32_t>(n);
    }
    return true;
}

bool File::Seek(int64_t offset, SeekFrom from, int64_t* position) {
    int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(fd_, offset, whence);
    if (at < 0) return Fail();
    if (position) *position = at;
    return true;
}

bool File::Size(int64_t& size) {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return Fail();
    size = st.st_size;
    return true;
}

bool File::Truncate() {
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(fd_, at) != 0) return Fail();
    return true;
}

bool File::Flush() {
    return ::fsync(fd_) == 0 || Fail();
}

bool File::GetTimes(FileTimes& times) {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return Fail();
    times.Creation = ToFileTime(st.st_ctim);
    times.LastAccess = ToFileTime(st.st_atim);
    times.LastWrite = ToFileTime(st.st_mtim);
    return true;
}

bool File::SetTimes(const FileTimes& times) {
    timespec t[2] = {FromFileTime(times.LastAccess), FromFileTime(times.LastWrite)};
    return ::futimens(fd_, t) == 0 || Fail();
}

} // namespace os
