#include "StubMarker.h"

#include <cstring>

#include "os/Cp1251.h"
#include "os/File.h"

std::string StubStartedIn(const std::string& Folder) {
    os::File marker;
    // The stub holds the marker without sharing until it has written it.
    if (!marker.Open(Folder + "\\zol-started.txt", os::Access::Read, os::Share::Read,
                     os::Disposition::OpenExisting))
        return {};
    char bytes[2048];
    uint32_t got = 0;
    if (!marker.Read(bytes, sizeof bytes, got)) return {};
    std::u16string text(got / 2, u'\0');
    std::memcpy(text.data(), bytes, text.size() * 2);
    return Utf16ToCp1251(text);
}
