/*
 * Creates compound files, copies and searches their logical files, and checks their header. A file
 * starts with its end offset and logical file count, followed by a directory of offset and size
 * pairs. A logical file whose size is one end record counts as empty, which is what creation,
 * copying and the search for a free one all rely on.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kHeaderSize = 8;
constexpr int kEntrySize = 8;
constexpr int kMaxDataLen = 0xFFFF;
constexpr int kMsgShortHeader = 619;

// The largest count whose header, directory and end records stay within 32-bit offsets.
bool CountFits(int count) {
    return count >= 0 &&
           count <= (std::numeric_limits<int>::max() - kHeaderSize) / (kEntrySize + EndRecordSize);
}

// For a count of 3 the data starts at 8 + 8 * 3 = 32, and entry i points to 32 + i *
// EndRecordSize. Without streams the end offset and all entries stay 0, to be filled in by whoever
// writes the data.
std::vector<uint8_t> Directory(int count, bool withStreams) {
    uint32_t n = static_cast<uint32_t>(count);
    uint32_t dataStart = kHeaderSize + kEntrySize * n;
    std::vector<uint8_t> bytes(dataStart + (withStreams ? EndRecordSize * n : 0));
    PutU32(&bytes[0], withStreams ? dataStart + EndRecordSize * n : 0);
    PutU32(&bytes[4], n);
    if (!withStreams) return bytes;
    for (uint32_t i = 0; i < n; ++i) {
        PutU32(&bytes[kHeaderSize + kEntrySize * i], dataStart + EndRecordSize * i);
        PutU32(&bytes[kHeaderSize + kEntrySize * i + 4], EndRecordSize);
        std::memcpy(&bytes[dataStart + EndRecordSize * i], EndRecordBytes, EndRecordSize);
    }
    return bytes;
}

void WriteNewFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    SFile file(name, 5);
    file.Write(bytes.data(), static_cast<int>(bytes.size()));
    file.Close();
}

void RefuseCount(const std::string& name, int count) {
    if (!CountFits(count)) RaiseErrorByNumber(name + "|" + std::to_string(count), 0);
}

} // namespace

// False is the normal result; failures go to RaiseWinError. A text becomes the first record of
// logical file 0, so it needs a count of at least 1.
bool CreateCompoundFile(const std::string& name, int count, const char* text) {
    try {
        RefuseCount(name, count);
        // The length is cast to 16 bits further down: 65535 still fits, 65536 would become 0.
        if (text && std::strlen(text) > size_t{kMaxDataLen})
            RaiseRecordTooLong(name, static_cast<int>(std::strlen(text)), kMaxDataLen, 0);
        WriteNewFile(name, Directory(count, true));
        if (text) {
            auto file = WFile::Create(name);
            file->OpenLogFileWrite(0);
            file->AppendRec(0, static_cast<uint16_t>(std::strlen(text)), text);
            file->CloseLogFile(0, true);
            file->Close();
        }
    } catch (const Exception&) {
        RaiseWinError(name);
    }
    return false;
}

bool CreateEmptyDirectory(const std::string& name, int count) {
    try {
        RefuseCount(name, count);
        WriteNewFile(name, Directory(count, false));
    } catch (const Exception&) {
        RaiseWinError(name);
    }
    return false;
}

void CopyLogFile(WFile* src, int srcN, WFile* dst, int dstN) {
    if (!src->IsCompound() || !dst->IsCompound())
        RaiseErrorByNumber(
            "При копировании логических файлов " + src->Name() + " или " + dst->Name() + " не составной", 0);
    try {
        // An empty source has no records to copy, so the target is just cleared, or left alone if
        // already empty.
        if (src->LogFileSize(srcN) == EndRecordSize) {
            if (dst->LogFileSize(dstN) != EndRecordSize) dst->ClearLogFile(dstN);
            return;
        }
        src->OpenLogFile(srcN);
        dst->OpenLogFileWrite(dstN);
        WRec rec(kMaxDataLen);
        while (src->ReadRecLong(rec)) dst->WriteRec(rec);
        dst->CloseLogFile(dstN, true);
    } catch (const Exception&) {
        // Also reached when the failure came before OpenLogFileWrite, so AbandonLogFile has to
        // cope with nothing being open for writing.
        dst->AbandonLogFile();
        RaiseWinError("Copy from" + src->Name() + " to " + dst->Name());
    }
}

int FindFreeLogFile(WFile* file, int first, int limit, int skip) {
    // The limit itself is excluded: first 5, limit 10 and a count of 8 search 5 to 7.
    int last = std::min(limit, file->LogFileCount());
    for (int n = std::max(first, 0); n < last; ++n)
        if (n != skip && file->LogFileSize(n) == EndRecordSize) return n;
    RaiseErrorByNumber("Необходимо увеличить количество логических файлов", 0);
}

// True means the file is too short for the directory of count entries: 10 entries need 8 + 80 = 88
// bytes. The count found in the header is passed out in either case and is not compared.
bool CheckCompoundHeader(const std::string& name, int count, int* found) {
    SFile file(name, 1);
    uint8_t header[kHeaderSize] = {};
    file.ReadExact(header, kHeaderSize);
    if (found) *found = static_cast<int>(GetU32(header + 4));
    int64_t wanted = kHeaderSize + int64_t{kEntrySize} * std::max(count, 0);
    if (file.Size() >= wanted) return false;
    CurrentUserPrompt().ShowErrorByNumber(name, kMsgShortHeader);
    return true;
}
