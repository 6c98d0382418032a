#include "os/Process.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "os/win32/Wide.h"

namespace os {

namespace {

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

} // namespace

bool SetCurrentFolder(const std::string& Folder) {
    return ::SetCurrentDirectoryW(Wide(Folder).c_str()) != 0;
}

bool StartProgram(const std::string& Program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    std::wstring commandLine = L"\"" + Wide(Program) + L"\"";
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    OwnedHandle process(started.hProcess), thread(started.hThread);
    return true;
}

} // namespace os
