#include "wizard/engine/PackageFormat.h"

#include <string_view>

#include "rtl/ErrorProtocol.h"
#include "rtl/IsDigit.h"

const char* const TopFolderTable[kTopFolderCount] = {"", "\\Cfg", "\\Doc", "\\Exe"};

const char* const InfFolderTable[kInfFolderTableSize] = {
    "\\Base",  "\\ImDocUse", "\\SHBXLS", "\\FRG_STD",    "\\IFRG_USE", "\\UPDT",   "\\EXAMPLE",
    "\\LBN",   "\\USERNSI",  "\\BXSM",   "\\LSS",        "\\LDC",      "\\LPD",    "\\LRG",
    "\\RAB",   "\\FRG_USE",  "\\ETALON", "\\BAK",        "\\COPY",     "\\LOG",    "\\DATAOPR",
    "\\ARHIV", "\\EXDATA",   "\\LKP",    "\\QUARANTINE", "\\AUTOSAVE", "\\DocUse", "\\DATA"};

namespace {

uint32_t GetU32(const uint8_t* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

[[noreturn]] void RefuseEntry(const std::string& entry, const std::string& why) {
    RaiseErrorByNumber("Помилковий запис у каталозі пакета \"" + entry + "\": " + why, 0);
}

bool TwoDigits(std::string_view s, int& value) {
    if (s.size() != 2 || !IsDigit(s[0]) || !IsDigit(s[1])) return false;
    value = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// CON, NUL, AUX, PRN, COM1-9, LPT1-9 and the console's CONIN$ and CONOUT$ name devices with any
// extension and trailing blanks: a file so named would be written to the device, not the folder.
bool IsDeviceName(std::string_view component) {
    std::string base;
    for (char c : component.substr(0, component.find('.'))) base += Upper(c);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "CON" || base == "NUL" || base == "AUX" || base == "PRN" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

// Why a name may not be written below its folder, or "" when it may.
std::string NameFault(const std::string& name) {
    if (name.empty()) return "порожнє ім'я файлу";
    // "#" makes the path an aliased name to the record files: the file would be looked for through
    // an alias, or written under the upper-cased text before the "#".
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || c == ':' || c == '/' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|' || c == '#')
            return "недопустимий символ в імені файлу";
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('\\', start);
        if (end == std::string::npos) end = name.size();
        std::string_view component(name.data() + start, end - start);
        if (component.empty()) return "ім'я файлу виходить за межі папки";
        if (component.find_first_not_of('.') == std::string_view::npos)
            return "ім'я файлу виходить за межі папки";
        if (IsDeviceName(component)) return "ім'я пристрою замість імені файлу";
        // Windows drops a trailing dot or blank of a name: the file would be written under another
        // name than the package gives, perhaps over another entry's file, or not found at all.
        if (component.back() == '.' || component.back() == ' ')
            return "ім'я файлу закінчується крапкою або пропуском";
        start = end + 1;
    }
    return "";
}

} // namespace

TInsTrailer ReadTrailer(const uint8_t (&bytes)[kTrailerSize]) {
    TInsTrailer t;
    uint32_t* fields[] = {&t.SumUnpackedLo, &t.SumUnpackedHi, &t.SumPackedLo, &t.SumPackedHi,
                          &t.LogFiles0,     &t.LogFiles1,     &t.FileCount,   &t.Reserved};
    for (int i = 0; i < 8; ++i) *fields[i] = GetU32(bytes + 4 * i);
    return t;
}

void WriteTrailer(const TInsTrailer& t, uint8_t (&bytes)[kTrailerSize]) {
    const uint32_t fields[] = {t.SumUnpackedLo, t.SumUnpackedHi, t.SumPackedLo, t.SumPackedHi,
                               t.LogFiles0,     t.LogFiles1,     t.FileCount,   t.Reserved};
    for (int i = 0; i < 8; ++i) PutU32(bytes + 4 * i, fields[i]);
}

std::optional<PackageEntry> ParsePackageEntry(const std::string& text, int section) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    if (first == last) return std::nullopt;
    std::string entry = text.substr(first, last - first);
    PackageEntry e;
    if (!TwoDigits(std::string_view(entry).substr(0, 2), e.LogFile))
        RefuseEntry(entry, "номер логічного файлу не є двома цифрами");
    if (!TwoDigits(std::string_view(entry).substr(2, 2), e.Folder))
        RefuseEntry(entry, "номер папки не є двома цифрами");
    bool folderKnown =
        section == 0 ? e.Folder < kTopFolderCount : e.Folder >= 1 && e.Folder <= kInfFolderCount;
    if (!folderKnown) RefuseEntry(entry, "невідома папка");
    e.Name = entry.substr(4);
    std::string fault = NameFault(e.Name);
    if (!fault.empty()) RefuseEntry(entry, fault);
    return e;
}

std::string EntryFolder(const std::string& root, int section, int folder) {
    return section == 1 ? root + "\\INF" + InfFolderTable[folder - 1] : root + TopFolderTable[folder];
}
