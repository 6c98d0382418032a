#pragma once

#include <cstdint>
#include <string>

// The calling thread's last OS error, in Windows error codes on every platform, so that callers
// test one set of numbers (the POSIX side maps errno onto them).
namespace os {

constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorNotEnoughMemory = 8;
constexpr uint32_t kErrorNotReady = 21; // a drive without its medium
constexpr uint32_t kErrorSharingViolation = 32;
constexpr uint32_t kErrorHandleEof = 38;
constexpr uint32_t kErrorFileExists = 80;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorDiskFull = 112;
constexpr uint32_t kErrorDirNotEmpty = 145;
constexpr uint32_t kErrorAlreadyExists = 183;
constexpr uint32_t kErrorFilenameTooLong = 206;
constexpr uint32_t kErrorIoDevice = 1117;
constexpr uint32_t kErrorNoAssociation = 1155;

uint32_t LastError();
void SetLastError(uint32_t code);

// The system's text for an error code as the system gives it (cp1251, ending in CR LF),
// or "" when the system has none.
std::string SystemMessage(uint32_t code);

} // namespace os
