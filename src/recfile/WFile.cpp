#include "recfile/WFile.h"

#include <algorithm>

#include "recfile/RecordFormat.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kCompoundHeaderSize = 8;
constexpr int kDirEntrySize = 8;
// A logical file of this size holds only its end record.
constexpr uint32_t kEmptyLogFileSize = EndRecordSize;

} // namespace

std::unique_ptr<WFile> WFile::Create(const std::string& name) {
    return CreateAccess(name, 0);
}

std::unique_ptr<WFile> WFile::CreateMode(const std::string& name, int mode) {
    if (mode == 0) return Create(name);
    return std::unique_ptr<WFile>(new WFile(name, mode, false));
}

std::unique_ptr<WFile> WFile::CreateReadOnly(const std::string& name) {
    return CreateAccess(name, 1);
}

std::unique_ptr<WFile> WFile::CreateAccess(const std::string& name, int8_t access) {
    return std::unique_ptr<WFile>(new WFile(name, access == 1 ? 1 : access == 2 ? 4 : 3, true));
}

WFile::WFile(const std::string& fileName, int openMode, bool isCompound)
    : compound(isCompound), mode(openMode) {
    if (compound)
        OpenCompound(fileName);
    else
        OpenSimple(fileName);
}

void WFile::OpenSimple(const std::string& fileName) {
    readPos = lastRecPos = 0;
    file = std::make_unique<SFile>(fileName, mode == 7 ? 3 : mode);
    name = file->Name();
    hdr.count = 1;
    if (mode == 5 || mode == 6) return;
    file->SeekFrom(0, os::SeekFrom::End);
    int size = file->GetPos();
    file->Seek(0);
    hdr.end = static_cast<uint32_t>(size);
    if (mode == 7) {
        PrepareAppend();
        hdr.end = static_cast<uint32_t>(file->GetPos());
    }
}

void WFile::OpenCompound(const std::string& fileName) {
    file = std::make_unique<SFile>(fileName, mode);
    name = file->Name();
    uint8_t header[kCompoundHeaderSize];
    if (!file->ReadExact(header, kCompoundHeaderSize)) RaiseNotCompound();
    hdr.end = GetU32(header);
    hdr.count = GetU32(header + 4);
    // A count whose directory cannot fit into the file is damage, not a request for memory.
    uint64_t dirEnd = kCompoundHeaderSize + uint64_t{hdr.count} * kDirEntrySize;
    if (dirEnd > static_cast<uint32_t>(file->Size())) RaiseNotCompound();
    // Records are appended at end: one within the header or directory would overwrite them.
    if (hdr.end < dirEnd) RaiseNotCompound();
    dir.resize(hdr.count);
    ReadDirectory(hdr.count);
    for (uint32_t i = 0; i < hdr.count; ++i)
        if (dir[i].size != kEmptyLogFileSize) topLogFile = static_cast<int>(i);
    created = file->CreationTime();
}

void WFile::ReadDirectory(uint32_t entries) {
    std::vector<uint8_t> bytes(size_t{entries} * kDirEntrySize);
    if (!file->ReadExact(bytes.data(), static_cast<int>(bytes.size()))) RaiseNotCompound();
    for (uint32_t i = 0; i < entries; ++i) {
        dir[i].offset = GetU32(&bytes[size_t{i} * kDirEntrySize]);
        dir[i].size = GetU32(&bytes[size_t{i} * kDirEntrySize + 4]);
    }
}

void WFile::RaiseNotCompound() const {
    RaiseErrorByNumber("Файл " + name + " не является составным", 0);
}

void WFile::Close() {
    if (!file) return;
    // A block not finished is given up, its records behind the used data: the logical file still
    // being written is committed in its place.
    AbandonBlock();
    if (writeLogFile >= 0) {
        int n = writeLogFile;
        CloseLogFile(n, true);
        if (warn) {
            CurrentUserPrompt().ShowMessage("Для файла " + name + " не выполнено закрытие файла " +
                                            std::to_string(n));
            CurrentUserPrompt().TerminateApplication();
        }
    }
    if (!compound && (mode == 5 || mode == 6 || mode == 7)) file->Write(EndRecordBytes, EndRecordSize);
    file->Close();
    file.reset();
    dir.clear();
}

void WFile::ReloadHeader() {
    if (!compound) RaiseNotCompound();
    file->Seek(0);
    uint8_t header[kCompoundHeaderSize];
    if (!file->ReadExact(header, kCompoundHeaderSize)) RaiseNotCompound();
    hdr.end = GetU32(header);
    // The directory keeps the size it had at opening; a grown count must not overrun it.
    hdr.count = std::min<uint32_t>(GetU32(header + 4), static_cast<uint32_t>(dir.size()));
    if (hdr.end < kCompoundHeaderSize + uint64_t{hdr.count} * kDirEntrySize) RaiseNotCompound();
    ReadDirectory(hdr.count);
}

void WFile::PrepareAppend() {
    if (compound) RaiseErrorByNumber("Файл " + name + " должен быть простым", 0);
    file->SeekFrom(-EndRecordSize, os::SeekFrom::End);
    // A file whose writer never closed it has no end record: the new records follow its last one
    // instead of overwriting the tail of it.
    uint8_t last[EndRecordSize];
    WRec tail(1);
    if (file->ReadExact(last, EndRecordSize)) {
        DecodeRecHeader(last, tail);
        tail.data[0] = static_cast<char>(last[RecHeaderSize]);
    }
    if (IsEndRecord(tail)) file->SeekFrom(-EndRecordSize, os::SeekFrom::End);
}

void WFile::CheckLogFileNumber(int n) const {
    if (static_cast<uint32_t>(n) >= hdr.count || static_cast<uint32_t>(n) >= dir.size())
        RaiseErrorByNumber("Для файла " + name + " неверен номер лог. файла " + std::to_string(n), 0);
}

int WFile::LogFileSize(int n) const {
    CheckLogFileNumber(n);
    return static_cast<int>(dir[static_cast<uint32_t>(n)].size);
}

int WFile::OpenStream(int n, const std::string& refusal) {
    if (!compound) RaiseErrorByNumber(refusal, 0);
    CheckLogFileNumber(n);
    const DirEntry& entry = dir[static_cast<uint32_t>(n)];
    Seek(static_cast<int>(entry.offset));
    lastRecPos = readPos;
    passed = 0;
    return static_cast<int>(entry.size);
}

int WFile::OpenLogFile(int n) {
    return OpenStream(n, "Для файла " + name + " невозможна открытие логического файла");
}

int WFile::OpenLogFileAt(int n, int& pos) {
    int size = OpenStream(n, "Для файла " + name + " невозможно открытие логического файла");
    pos = readPos;
    return size;
}
