/*
 * Implements File over a Win32 handle, with a null handle_ meaning closed. Open fills it, moves
 * hand it over and leave the source null, and Close empties it, so one object at a time owns the
 * handle. Failing calls leave their reason in the thread's last error, where Windows puts it;
 * Write supplies one itself for a short write. Reads, writes and Truncate work at the file
 * position that Seek sets.
 */
#include "os/File.h"

#include <utility>

#include <windows.h>

#include "os/WriteFaults.h"
#include "os/win32/Wide.h"

namespace os {

namespace {

HANDLE H(void* h) {
    return static_cast<HANDLE>(h);
}

void FromFileTime(const FILETIME& ft, uint64_t& out) {
    // The high half is widened before the shift, or its bits would be lost: high 1 and low 5 give
    // 4294967301.
    out = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME ToFileTime(uint64_t t) {
    return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

} // namespace

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-move would close the handle it is meant to keep.
    if (this != &other) {
        static_cast<void>(Close()); // the handle given up: its failure has nowhere to go
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

File::~File() {
    static_cast<void>(Close()); // a destructor never fails
}

bool File::Open(const std::string& name, Access access, Share share, Disposition disposition) {
    static_cast<void>(Close()); // the file held before is given up for this one
    // A file not there yet is made as a new one: Wine truncates what CREATE_ALWAYS opens, even a
    // file it has just created, and ext4 takes that for a replacement and writes the file out when
    // it is closed.
    if (disposition == Disposition::CreateAlways && Open(name, access, share, Disposition::CreateNew))
        return true;
    DWORD acc = access == Access::Read    ? GENERIC_READ
                : access == Access::Write ? GENERIC_WRITE
                                          : GENERIC_READ | GENERIC_WRITE;
    // These flags say what other opens of the file may do while this one lasts; 0 refuses them.
    DWORD sh = share == Share::None   ? 0
               : share == Share::Read ? FILE_SHARE_READ
                                      : FILE_SHARE_READ | FILE_SHARE_WRITE;
    // CreateAlways gets here after its CreateNew attempt failed, and the error the caller sees is
    // the one from this second try.
    DWORD disp = disposition == Disposition::OpenExisting   ? OPEN_EXISTING
                 : disposition == Disposition::CreateAlways ? CREATE_ALWAYS
                 : disposition == Disposition::CreateNew    ? CREATE_NEW
                                                            : OPEN_ALWAYS;
    HANDLE h = ::CreateFileW(Wide(name).c_str(), acc, sh, nullptr, disp, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so it must not reach handle_,
    // where IsOpen would take it for an open file.
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    return true;
}

bool File::IsOpen() const {
    return handle_ != nullptr;
}

bool File::Close() {
    if (!handle_) return true;
    // handle_ is cleared before the result is known, so a failed close is not repeated by the
    // destructor.
    BOOL ok = ::CloseHandle(H(std::exchange(handle_, nullptr)));
    return ok != 0;
}

bool File::Read(void* buffer, uint32_t size, uint32_t& done) {
    DWORD got = 0;
    // At the end of a file ReadFile succeeds with 0 bytes, so callers detect the end by done, not
    // by the result.
    BOOL ok = ::ReadFile(H(handle_), buffer, size, &got, nullptr);
    done = got;
    return ok != 0;
}

bool File::Write(const void* buffer, uint32_t size) {
    if (WriteFailsNow()) return false;
    DWORD put = 0;
    if (!::WriteFile(H(handle_), buffer, size, &put, nullptr)) return false;
    // WriteFile can succeed with fewer bytes taken and then leaves no error of its own.
    if (put != size) {
        ::SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return true;
}

bool File::Seek(int64_t offset, SeekFrom from, int64_t* position) {
    LARGE_INTEGER dist;
    dist.QuadPart = offset;
    LARGE_INTEGER now;
    DWORD method = from == SeekFrom::Begin ? FILE_BEGIN : from == SeekFrom::Current ? FILE_CURRENT : FILE_END;
    if (!::SetFilePointerEx(H(handle_), dist, &now, method)) return false;
    if (position) *position = now.QuadPart;
    return true;
}

bool File::Size(int64_t& size) {
    LARGE_INTEGER s;
    if (!::GetFileSizeEx(H(handle_), &s)) return false;
    size = s.QuadPart;
    return true;
}

bool File::Truncate() {
    // The cut falls at the current position: after a Seek to 40, a 100-byte file keeps its first
    // 40 bytes.
    return ::SetEndOfFile(H(handle_)) != 0;
}

bool File::Flush() {
    // Needs a handle opened with write access.
    return ::FlushFileBuffers(H(handle_)) != 0;
}

bool File::GetTimes(FileTimes& times) {
    FILETIME c, a, w;
    if (!::GetFileTime(H(handle_), &c, &a, &w)) return false;
    FromFileTime(c, times.Creation);
    FromFileTime(a, times.LastAccess);
    FromFileTime(w, times.LastWrite);
    return true;
}

bool File::SetTimes(const FileTimes& times) {
    FILETIME c = ToFileTime(times.Creation), a = ToFileTime(times.LastAccess),
             w = ToFileTime(times.LastWrite);
    return ::SetFileTime(H(handle_), &c, &a, &w) != 0;
}

} // namespace os
