/*
 * Passes the thread's last error straight through to Windows and fetches message texts from it.
 */
#include "os/Error.h"

#include <windows.h>

#include "os/win32/Wide.h"

namespace os {

uint32_t LastError() {
    return ::GetLastError();
}

void SetLastError(uint32_t code) {
    ::SetLastError(code);
}

std::string SystemMessage(uint32_t code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address through this argument, hence
    // the cast; LocalFree must release it. On failure it stays null.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0,
                               reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = buffer ? Narrow(buffer, n) : std::string();
    if (buffer) ::LocalFree(buffer);
    return text;
}

} // namespace os
