/*
 * Starts other programs and finds the one associated with a file. Both start functions build a
 * quoted command line and hand it to StartCommandLine, which does not wait for the new process.
 * Failures return false.
 */
#include "os/Process.h"

#include <windows.h>

#include <shellapi.h>

#include "os/win32/Handle.h"
#include "os/win32/Wide.h"

namespace os {

bool SetCurrentFolder(const std::string& Folder) {
    return ::SetCurrentDirectoryW(Wide(Folder).c_str()) != 0;
}

namespace {

// Taken by value because CreateProcessW may write into the command line it is given.
bool StartCommandLine(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    // Closing these handles at return does not end the process; it only gives up this program's
    // hold on it.
    OwnedHandle process(started.hProcess), thread(started.hThread);
    return true;
}

} // namespace

bool StartProgram(const std::string& Program) {
    return StartCommandLine(L"\"" + Wide(Program) + L"\"");
}

bool StartProgramWith(const std::string& Program, const std::string& Argument) {
    return StartCommandLine(L"\"" + Wide(Program) + L"\" \"" + Wide(Argument) + L"\"");
}

bool FindAssociatedProgram(const std::string& File, std::string& Program) {
    Program.clear();
    wchar_t buffer[MAX_PATH + 1] = {};
    // Values above 32 mean success; the others are the shell's error codes.
    INT_PTR code = reinterpret_cast<INT_PTR>(::FindExecutableW(Wide(File).c_str(), L"", buffer));
    if (code <= 32) {
        ::SetLastError(code == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : static_cast<DWORD>(code));
        return false;
    }
    Program = Narrow(buffer, wcsnlen(buffer, MAX_PATH));
    return !Program.empty();
}

} // namespace os
