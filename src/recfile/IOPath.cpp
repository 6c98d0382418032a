/*
 * Keeps exchange paths, file masks and option bits as fixed-size records in one logical file of
 * the work file. The first object constructed fills an empty logical file with defaults or repairs
 * the stored entries; later objects skip this. Getters and setters go through ReadEntry and
 * WriteEntry, which find a record by kind and variant and share the buffer rec_: a setter reads
 * the record, changes one field there and writes it all back. Default records are built
 * separately, in work_.
 */
#include "recfile/IOPath.h"

#include <algorithm>
#include <cstring>

#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/TempFiles.h"
#include "recfile/WFile.h"
#include "rtl/Convert.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Trim.h"

WFile* WorkFile = nullptr;
bool TIOPath::FirstLoad = true;

namespace {

// 553 bytes. EntryPos multiplies by this, so the records must lie back to back in the order Load
// appends them.
constexpr int kEntrySize = 7 + kIOPathRecSize; // record header and data
constexpr int kEmptyLogFileSize = 8;           // the end record alone
constexpr int kOptionsEntry = 40;

bool TextFileKind(int kind) {
    return kind == 4 || kind == 10 || kind == 15;
}

// A field filled to its last byte has no closing zero, so the search for one stops at size.
std::string FieldText(const char* p, int size) {
    return std::string(p, strnlen(p, static_cast<size_t>(size)));
}

std::string Program(const char* ext) {
    std::string program;
    FindAssocExe(ext, &program);
    return program;
}

WFile& TheWorkFile() {
    if (!WorkFile) RaiseErrorByNumber("Рабочий файл пакета не открыт", 0);
    return *WorkFile;
}

} // namespace

TIOPath::TIOPath() : rec_(MaxRecLen) {
    if (FirstLoad) {
        Load();
        // Cleared only once Load has returned: if it raises, the next object tries again.
        FirstLoad = false;
    }
}

std::string TIOPath::DefaultIOPath(int kind, int variant) {
    switch (kind) {
    case 17:
    case 18:
    case 19:
        return AliasFolder("BXSM");
    case 36:
        return AliasFolder("IDU");
    case 40:
        return AliasFolder(variant == 0 ? "ACIM" : "USR");
    case 41:
    case 42:
        return Program(".doc");
    // These two entries hold a number as text in the path field, which GetNumber reads, so Load
    // keeps them out of the folder repair.
    case 43:
    case 46:
        return "0";
    case 44:
    case 45:
        return Program(".xls");
    default:
        return AliasFolder("DATA");
    }
}

std::string TIOPath::DefaultIOPathToWork(int kind, int variant) {
    std::string path = DefaultIOPath(kind, variant);
    // Zeroed first so that a shorter path leaves no tail of the old one; copying at most 519 bytes
    // keeps a closing zero. The returned path is not cut.
    std::fill_n(work_.begin() + kPath, kPathSize, 0);
    std::memcpy(work_.data() + kPath, path.data(), std::min<size_t>(path.size(), kPathSize - 1));
    return path;
}

std::string TIOPath::DefaultIOMask(int kind) {
    static const int textKinds[] = {2, 4, 5, 8, 10, 11, 15, 17, 18, 29, 30, 35, 39};
    return std::find(std::begin(textKinds), std::end(textKinds), kind) != std::end(textKinds) ? "*.txt"
                                                                                              : "*.*";
}

void TIOPath::BuildDefault(int kind, int variant) {
    work_.fill(0);
    if (kind == kOptionsEntry) {
        work_[kValue] = 5;
        // Option n is bit n - 2, as in GetOption: these bits, 0x47 together, turn on options 2, 3,
        // 4 and 8.
        work_[kOptions] = 0x01 | 0x02 | 0x04 | 0x40;
    }
    DefaultIOPathToWork(kind, variant);
    const std::string mask = DefaultIOMask(kind);
    std::memcpy(work_.data() + kMask, mask.data(), mask.size());
    work_[kDelim1] = TextFileKind(kind) ? '|' : '`';
    work_[kDelim2] = TextFileKind(kind) ? '\n' : '*';
    work_[kQuote] = variant == 1 ? '"' : 0;
    work_[kByte544] = 1;
    work_[kDecimalMark] = ',';
}

void TIOPath::Load() {
    WFile& file = TheWorkFile();
    if (file.OpenLogFile(kIOPathLogFile) <= kEmptyLogFileSize) {
        file.OpenLogFileWrite(kIOPathLogFile);
        {
            // An exception during the appends abandons the logical file instead of closing it half
            // filled.
            const auto abandon = OnScopeFail([&file] { file.AbandonLogFile(); });
            // Kind outside, variant inside: EntryPos relies on this order.
            for (int kind = 0; kind < kIOPathKinds; ++kind)
                for (int variant = 0; variant < 2; ++variant) {
                    BuildDefault(kind, variant);
                    file.AppendRec(0, kIOPathRecSize, work_.data());
                }
        }
        file.CloseLogFile(kIOPathLogFile, true);
        return;
    }
    for (int kind = 0; kind < kIOPathKinds; ++kind)
        if (kind != 43 && kind != 46) RepairFolders(kind);
    RepairProgram(41);
    RepairProgram(44);
}

void TIOPath::RepairFolders(int kind) {
    for (int variant = 0; variant < 2; ++variant) {
        const std::string path = Trim(variant == 0 ? GetPath(kind) : GetPathAlt(kind));
        if (path.empty() || !os::DirectoryExists(path))
            StorePath(kind, variant, DefaultIOPath(kind, variant));
    }
}

void TIOPath::RepairProgram(int kind) {
    if (os::FileExists(GetPath(kind))) return;
    const std::string program = DefaultIOPath(kind, 0);
    SetPath(kind, program);
    SetPath(kind + 1, program);
    SetPath(kind + 2, "");
}

void TIOPath::Reset() {
    uint8_t kept[4] = {};
    if (KeepOptionsOnReset) {
        // Has to come before the clearing; the four bytes are those ahead of the path field, the
        // value and options among them.
        ReadEntry(kOptionsEntry, 0);
        std::memcpy(kept, rec_.data.data(), sizeof kept);
    }
    TheWorkFile().ClearLogFile(kIOPathLogFile);
    Load();
    if (!KeepOptionsOnReset) return;
    // Both variants receive the bytes saved from variant 0.
    for (int variant = 0; variant < 2; ++variant) {
        ReadEntry(kOptionsEntry, variant);
        std::memcpy(rec_.data.data(), kept, sizeof kept);
        WriteEntry(kOptionsEntry, variant);
    }
}

int TIOPath::EntryPos(int kind, int variant) {
    if (kind < 0 || kind >= kIOPathKinds || variant < 0 || variant > 1)
        RaiseErrorByNumber("Неверный номер пути обмена " + std::to_string(kind), 0);
    int start = 0;
    TheWorkFile().OpenLogFileAt(kIOPathLogFile, start);
    // Entry (40, 1) is record 81 counted from 0, so it starts 81 * 553 = 44793 bytes after the
    // first.
    return start + (kind * 2 + variant) * kEntrySize;
}

void TIOPath::ReadEntry(int kind, int variant) {
    WFile& file = TheWorkFile();
    const int pos = EntryPos(kind, variant);
    if (!file.ReadRecAt(pos, rec_) || rec_.len != kIOPathRecSize)
        RaiseErrorByNumber("Файл " + file.Name() + ": повреждена запись пути обмена " + std::to_string(kind),
                           0);
}

// Writes whatever rec_ holds, so the same entry must have been read into it just before, or
// another entry's fields would be copied over.
void TIOPath::WriteEntry(int kind, int variant) {
    rec_.len = kIOPathRecSize;
    TheWorkFile().RewriteRec(EntryPos(kind, variant), rec_);
}

std::string TIOPath::PathOf(int kind, int variant) {
    ReadEntry(kind, variant);
    std::string path = FieldText(rec_.data.data() + kPath, kPathSize);
    // Entries from 40 on are not tested because they may hold programs or numbers. The default is
    // only returned, not stored, so a folder that reappears is used again.
    if (kind < kOptionsEntry && !os::DirectoryExists(path)) return DefaultIOPath(kind, variant);
    return path;
}

std::string TIOPath::GetPath(int kind) {
    return PathOf(kind, 0);
}

std::string TIOPath::GetPathAlt(int kind) {
    return PathOf(kind, 1);
}

void TIOPath::StorePath(int kind, int variant, const std::string& path) {
    ReadEntry(kind, variant);
    char* field = rec_.data.data() + kPath;
    std::memset(field, 0, kPathSize);
    std::memcpy(field, path.data(), std::min<size_t>(path.size(), kPathSize - 1));
    WriteEntry(kind, variant);
}

void TIOPath::SetPath(int kind, const std::string& path) {
    StorePath(kind, 0, path);
}

void TIOPath::SetPathAlt(int kind, const std::string& path) {
    StorePath(kind, 1, path);
}

void TIOPath::SetPathW(int kind, const std::u16string& path) {
    StorePath(kind, 0, Utf16ToCp1251(path));
}

std::string TIOPath::GetMask(int kind) {
    ReadEntry(kind, 0);
    return FieldText(rec_.data.data() + kMask, kMaskSize);
}

void TIOPath::SetMask(int kind, const std::string& mask) {
    ReadEntry(kind, 0);
    char* field = rec_.data.data() + kMask;
    std::memset(field, 0, kMaskSize);
    std::memcpy(field, mask.data(), std::min<size_t>(mask.size(), kMaskSize - 1));
    WriteEntry(kind, 0);
}

int TIOPath::GetNumber(int kind) {
    ReadEntry(kind, 0);
    // Text that is no number gives 0; a damaged record still raises, since ReadEntry stands
    // outside the try.
    try {
        return StrToInt(FieldText(rec_.data.data() + kPath, kPathSize));
    } catch (const Exception&) {
        return 0;
    }
}

bool TIOPath::GetOption(int which) {
    if (which < 2 || which > 9) return false;
    ReadEntry(kOptionsEntry, 0);
    return (static_cast<uint8_t>(rec_.data[kOptions]) >> (which - 2)) & 1;
}

void TIOPath::SetOption(int which, bool on) {
    if (which < 2 || which > 9) return;
    ReadEntry(kOptionsEntry, 0);
    const uint8_t bit = static_cast<uint8_t>(1u << (which - 2));
    uint8_t bits = static_cast<uint8_t>(rec_.data[kOptions]);
    // With 0x47 stored, turning option 3 off clears 0x02 and leaves 0x45.
    rec_.data[kOptions] = static_cast<char>(on ? bits | bit : bits & ~bit);
    WriteEntry(kOptionsEntry, 0);
}
