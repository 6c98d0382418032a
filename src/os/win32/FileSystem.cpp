/*
 * Puts Win32 file and folder calls behind functions that take and return cp1251 strings. Names
 * pass through Wide on the way in, and system answers come back through Narrow. The bool functions
 * report only success or failure, so a caller that wants the reason reads the thread's last error
 * before making another system call. The functions share no state.
 */
#include "os/FileSystem.h"

#include <cstdio>

#include <windows.h>

#include "os/win32/Wide.h"

namespace os {

namespace {

DWORD Attributes(const std::string& name) {
    return ::GetFileAttributesW(Wide(name).c_str());
}

} // namespace

bool FileExists(const std::string& name) {
    DWORD a = Attributes(name);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& name) {
    DWORD a = Attributes(name);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
    // missing name would count as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& name) {
    return ::DeleteFileW(Wide(name).c_str()) != 0;
}

bool RemoveFolder(const std::string& name) {
    return ::RemoveDirectoryW(Wide(name).c_str()) != 0;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
    return ::CopyFileW(Wide(from).c_str(), Wide(to).c_str(), failIfExists) != 0;
}

bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) {
    // MOVEFILE_COPY_ALLOWED lets a file go to another volume, where the move becomes a copy and a
    // delete.
    DWORD flags = MOVEFILE_COPY_ALLOWED | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
    return ::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags) != 0;
}

bool MakeFolder(const std::string& name) {
    return ::CreateDirectoryW(Wide(name).c_str(), nullptr) != 0;
}

} // namespace os

namespace os {

bool ListDirectory(const std::string& folder, std::vector<DirEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAW data;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
    HANDLE h = ::FindFirstFileW(Wide(pattern + "*").c_str(), &data);
    // Finding no match is an empty listing and a success; other errors, such as a missing path,
    // return false.
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        bool exact = true;
        std::string name = Narrow(data.cFileName, wcslen(data.cFileName), &exact);
        // In a do-while loop, continue still evaluates the condition, so FindNextFileW moves on
        // from the skipped entry.
        if (name == "." || name == "..") continue;
        entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                           (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0,
                           exact});
    } while (::FindNextFileW(h, &data));
    // Saved before FindClose, which could change it; the loop also ends on real errors, and only
    // ERROR_NO_MORE_FILES means the list is complete.
    DWORD err = ::GetLastError();
    ::FindClose(h);
    ::SetLastError(err);
    return err == ERROR_NO_MORE_FILES;
}

std::string TempFolder() {
    // A longer answer is the size the path needs: asked again with that room, never read past it.
    std::wstring buffer(MAX_PATH + 1, L'\0');
    DWORD n = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n > buffer.size()) {
        buffer.resize(n);
        n = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    return n <= buffer.size() ? Narrow(buffer.data(), n) : std::string();
}

bool NewTempFile(const std::string& folder, const std::string& prefix, std::string& name) {
    wchar_t buffer[MAX_PATH + 1];
    // With 0 as the number, Windows picks a free name and creates the empty file, which the caller
    // then has to delete.
    if (::GetTempFileNameW(Wide(folder).c_str(), Wide(prefix).c_str(), 0, buffer) == 0) return false;
    name = Narrow(buffer, wcslen(buffer));
    return true;
}

bool NewTempFolder(const std::string& folder, const std::string& prefix, std::string& name) {
    // As GetTempFileName numbers its files: from a value of the moment, through all 65536 of them.
    const DWORD start = ::GetTickCount() ^ (::GetCurrentProcessId() << 4);
    // The sum is cut to 16 bits, so a start ending in FFFE tries FFFE, FFFF, 0000 and so on, each
    // value once.
    for (DWORD i = 0; i < 0x10000; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>((start + i) & 0xFFFF));
        // No separator is added: the folder must end with its own backslash for the new one to lie
        // inside it.
        const std::string candidate = folder + prefix + digits;
        if (::CreateDirectoryW(Wide(candidate).c_str(), nullptr)) {
            name = candidate;
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

std::string CurrentFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
        // A fitting answer excludes the NUL, a longer one includes it: 300 characters first return
        // 301, and the second call fits.
        if (n < path.size()) return Narrow(path.data(), n);
        path.resize(n);
    }
}

std::string ProgramFileName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) return Narrow(path.data(), n);
        // A cut-off answer returns just the buffer size, not the size needed, hence the doubling:
        // 260, 520, 1040.
        path.resize(path.size() * 2);
    }
}

} // namespace os
