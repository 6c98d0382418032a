/*
 * Polls from outside how far a started stub has got: one function decodes its marker file, the
 * other searches a snapshot of the process list for an image lying directly in the folder.
 */
#include "StubMarker.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cstring>

#include "os/Cp1251.h"
#include "os/File.h"
#include "os/win32/Handle.h"
#include "os/win32/Wide.h"

std::string StubStartedIn(const std::string& Folder) {
    os::File marker;
    // The stub holds the marker without sharing until it has written it.
    if (!marker.Open(Folder + "\\zol-started.txt", os::Access::Read, os::Share::Read,
                     os::Disposition::OpenExisting))
        return {};
    char bytes[2048];
    uint32_t got = 0;
    if (!marker.Read(bytes, sizeof bytes, got)) return {};
    // Two bytes make one UTF-16 unit: 10 bytes read give 5 units, and an odd last byte is dropped.
    std::u16string text(got / 2, u'\0');
    std::memcpy(text.data(), bytes, text.size() * 2);
    return Utf16ToCp1251(text);
}

bool ProgramRunsFrom(const std::string& Folder) {
    const std::wstring folder = os::Wide(Folder) + L"\\";
    const os::OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Not known counts as running: a wait for the end then fails instead of passing unseen.
    if (snapshot.get() == INVALID_HANDLE_VALUE) return true;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand, and the loop would then find
    // nothing.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        const os::OwnedHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        wchar_t image[MAX_PATH];
        DWORD size = MAX_PATH;
        // A process that cannot be opened or queried, perhaps ended since the snapshot, counts as
        // no match.
        if (!process || !QueryFullProcessImageNameW(process.get(), 0, image, &size)) continue;
        const std::wstring path(image, size);
        // Length of the folder part with its backslash: 9 for "C:\a\Exe\zol.exe", so images in
        // subfolders differ in length.
        const size_t name = path.find_last_of(L'\\') + 1;
        if (name == folder.size() &&
            CompareStringOrdinal(path.c_str(), static_cast<int>(name), folder.c_str(), static_cast<int>(name),
                                 TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}
