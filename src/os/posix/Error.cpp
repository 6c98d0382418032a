/*
 * Keeps a last error for each thread in Windows codes and translates host errno values into them.
 * SetLastErrorFromErrno searches one table by errno, and SystemMessage searches the same table by
 * code to find the text. An errno without a row is stored inside a marked code, so that the host
 * can still supply its text later.
 */
#include "os/Error.h"

#include <cerrno>
#include <cstring>

#include "os/Cp1251.h"
#include "os/posix/Posix.h"

namespace os {

namespace {

thread_local uint32_t lastError = 0;

struct Mapping {
    int Errno;
    uint32_t Code;
    const char* Text;
};

// The POSIX side speaks the Windows codes and gives each a system text of its own.
constexpr Mapping kMappings[] = {
    {ENOENT, kErrorFileNotFound, "The system cannot find the file specified."},
    {ENOTDIR, kErrorPathNotFound, "The system cannot find the path specified."},
    {EACCES, kErrorAccessDenied, "Access is denied."},
    {EPERM, kErrorAccessDenied, "Access is denied."},
    {EISDIR, kErrorAccessDenied, "Access is denied."},
    {EBADF, kErrorInvalidHandle, "The handle is invalid."},
    {ENOMEM, kErrorNotEnoughMemory, "Not enough memory resources are available to process this command."},
    {EBUSY, kErrorSharingViolation,
     "The process cannot access the file because it is being used by another process."},
    {EEXIST, kErrorAlreadyExists, "Cannot create a file when that file already exists."},
    {EINVAL, kErrorInvalidParameter, "The parameter is incorrect."},
    {ENOSPC, kErrorDiskFull, "There is not enough space on the disk."},
    {ENOTEMPTY, kErrorDirNotEmpty, "The directory is not empty."},
    {ENAMETOOLONG, kErrorFilenameTooLong, "The filename or extension is too long."},
    {EIO, kErrorIoDevice, "The request could not be performed because of an I/O device error."},
};

} // namespace

uint32_t LastError() {
    return lastError;
}

void SetLastError(uint32_t code) {
    lastError = code;
}

void SetLastErrorFromErrno(int error) {
    for (const Mapping& m : kMappings)
        if (m.Errno == error) {
            lastError = m.Code;
            return;
        }
    // An errno of 40, which has no row, becomes 0x20000028; SystemMessage sees the marker bit and
    // masks the low 16 bits to get 40 back for strerror.
    lastError = 0x20000000u | static_cast<uint32_t>(error); // customer bit: a host error with no Windows code
}

std::string SystemMessage(uint32_t code) {
    if (code == 0) return "The operation completed successfully.\r\n";
    // Three errnos share kErrorAccessDenied and the first row answers for them, so their texts
    // must stay the same. A code with neither a row nor the marker bit, such as
    // kErrorNoAssociation, yields "".
    for (const Mapping& m : kMappings)
        if (m.Code == code) return std::string(m.Text) + "\r\n";
    if (code & 0x20000000u) return Utf8ToCp1251(std::strerror(static_cast<int>(code & 0xFFFF))) + "\r\n";
    return "";
}

} // namespace os
