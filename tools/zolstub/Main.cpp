// The demo package's program: proves that the setup started it, and from which folder, by writing
// that folder into "zol-started.txt" beside itself.
#include <string>

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t exe[MAX_PATH], cwd[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    if (n == 0 || n == MAX_PATH || GetCurrentDirectoryW(MAX_PATH, cwd) == 0) return 1;
    std::wstring marker(exe, n);
    marker = marker.substr(0, marker.find_last_of(L'\\') + 1) + L"zol-started.txt";
    HANDLE h =
        CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(h, cwd, static_cast<DWORD>(wcslen(cwd) * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(h);
    return ok ? 0 : 1;
}
