#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"

namespace {

constexpr int kMsgDeletedUpdate = 8;
constexpr int kMsgLengthsDiffer = 16;
constexpr int8_t kDeleted = static_cast<int8_t>(0x80);
// The bytes of a stored header that the in-place changes rewrite: type and link.
constexpr int kTypeAndLink = 5;

} // namespace

void WFile::Flush() {
    if (!file->Reopen(os::Access::ReadWrite)) RaiseWinError(name);
}

// In-place changes touch only bytes of the used data: never the area behind end, never a header
// of a logical file that is not there.
void WFile::CheckInPlace(int pos, int count) const {
    if (pos < 0 || int64_t{pos} + count > int64_t{hdr.end}) RaiseBadAddress(name, pos);
}

// A sound file ends at or after end; an end beyond it is damage, and a record written there would
// first grow the file by the whole gap.
void WFile::CheckAppendAtEnd() {
    if (hdr.end > static_cast<uint32_t>(file->Size())) RaiseBadAddress(name, hdr.end);
}

void WFile::WriteU32At(int pos, uint32_t value) {
    uint8_t bytes[4];
    PutU32(bytes, value);
    file->Seek(pos);
    file->Write(bytes, sizeof bytes);
}

void WFile::WriteEnd() {
    WriteU32At(0, hdr.end);
}

uint32_t& WFile::SizeOf(int n) {
    CheckLogFileNumber(n);
    return dir[static_cast<uint32_t>(n)].size;
}

void WFile::WriteLogFileSize(int n) {
    WriteU32At(12 + 8 * n, SizeOf(n));
}

void WFile::WriteSizes(int n) {
    WriteEnd();
    WriteLogFileSize(n);
}

void WFile::RewriteRec(int pos, const WRec& rec) {
    if (mode != 3 && mode != 4) RaiseMessage("Файл " + name + " не открыт только для чтения/записи");
    CheckInPlace(pos, RecHeaderSize);
    file->Seek(pos);
    uint8_t header[RecHeaderSize];
    if (!file->ReadExact(header, RecHeaderSize)) RaiseBadAddress(name, pos);
    WRec stored(0);
    DecodeRecHeader(header, stored);
    if (stored.type < 0) RaiseErrorByNumber(name, kMsgDeletedUpdate);
    if (stored.len != rec.len) RaiseErrorByNumber(name, kMsgLengthsDiffer);
    if (rec.len > rec.Capacity()) RaiseRecordTooLong(name, rec.len, rec.Capacity(), pos);
    CheckInPlace(pos, RecHeaderSize + rec.len);
    file->Write(rec.data.data(), rec.len);
    if (rec.link != NextFollows) file->Seek(rec.link);
}

int WFile::ChangeHeader(int pos, const int32_t* link, int8_t bits) {
    CheckInPlace(pos, RecHeaderSize);
    file->Seek(pos);
    if (!file->ReadExact(scratch, RecHeaderSize)) RaiseBadAddress(name, pos);
    scratch[0] |= static_cast<uint8_t>(bits);
    if (link) PutU32(scratch + 1, static_cast<uint32_t>(*link));
    file->Seek(pos);
    file->Write(scratch, kTypeAndLink);
    Flush();
    return scratch[5] | scratch[6] << 8;
}

int WFile::FlagRec(int pos, int8_t bits) {
    return ChangeHeader(pos, nullptr, bits);
}

int WFile::RelinkRec(int pos, int32_t link, int8_t bits) {
    return ChangeHeader(pos, &link, bits);
}

void WFile::SetLogFileStart(int n, int offset) {
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    WriteU32At(8 + 8 * n, static_cast<uint32_t>(offset));
    dir[static_cast<uint32_t>(n)].offset = static_cast<uint32_t>(offset);
    Flush();
}

void WFile::ClearLogFile(int n) {
    if (!compound) RaiseMessage("Для файла " + name + " невозможна очистка логического файла");
    CheckLogFileNumber(n);
    DirEntry& entry = dir[static_cast<uint32_t>(n)];
    if (entry.size == EndRecordSize) return;
    CheckInPlace(static_cast<int>(entry.offset), EndRecordSize);
    WriteU32At(12 + 8 * n, EndRecordSize);
    entry.size = EndRecordSize;
    file->Seek(static_cast<int>(entry.offset));
    file->Write(EndRecordBytes, EndRecordSize);
    Flush();
}

void WFile::PatchAt(int pos, int offset, const void* data, int count) {
    if (mode != 3 && mode != 4) RaiseMessage("Файл " + name + " не открыт только для чтения/записи");
    CheckInPlace(pos, offset + count);
    file->Seek(pos + offset);
    file->Write(data, count);
    Flush();
}

void WFile::PeekAt(int pos, int offset, void* data, int count) {
    CheckInPlace(pos, offset + count);
    file->Seek(pos + offset);
    if (!file->ReadExact(data, count)) RaiseBadAddress(name, pos);
}

// Writes rec behind the used data and moves end over it, before anything links to it, so that no
// link ever points beyond end; counts it into logical file n. Returns where it starts.
uint32_t WFile::AppendBehindEnd(int n, WRec& rec, int link) {
    CheckAppendAtEnd();
    uint32_t start = hdr.end;
    written = static_cast<int>(start);
    Seek(static_cast<int>(start));
    rec.link = link;
    WriteRecRaw(rec);
    Flush();
    hdr.end += RecHeaderSize + rec.len;
    WriteEnd();
    SizeOf(n) += RecHeaderSize + rec.len;
    return start;
}

int WFile::ReplaceAtEnd(int n, WRec& rec, int link, int pos) {
    uint32_t start = AppendBehindEnd(n, rec, link);
    int old = RelinkRec(pos, static_cast<int32_t>(start), kDeleted);
    SizeOf(n) -= static_cast<uint32_t>(old + RecHeaderSize);
    WriteSizes(n);
    Flush();
    return static_cast<int>(start);
}

// Links what starts at start in behind the line at pos (-1: at the head of logical file n) and
// writes n's sizes.
void WFile::LinkInAfter(int n, int pos, uint32_t start) {
    if (pos == -1)
        SetLogFileStart(n, static_cast<int>(start));
    else
        RelinkRec(pos, static_cast<int32_t>(start), 0);
    WriteSizes(n);
    Flush();
}

int WFile::InsertAfter(int n, WRec& rec, int link, int pos) {
    uint32_t start = AppendBehindEnd(n, rec, link);
    LinkInAfter(n, pos, start);
    return static_cast<int>(start);
}

void WFile::AbandonBlock() noexcept {
    blockLogFile = -1;
    blockSize = 0;
}

void WFile::CheckOpenBlock(int n) {
    if (blockLogFile < 0) RaiseMessage("Для файла " + name + " не начат блок записей");
    if (hdr.end != blockStart) {
        AbandonBlock();
        RaiseMessage("Для файла " + name + " блок записей прерван другой записью в файл");
    }
    if (n != blockLogFile)
        RaiseMessage("Для файла " + name + " блок записей начат для логического файла " +
                     std::to_string(blockLogFile) + ", а не " + std::to_string(n));
}

// Writes rec right behind the block so far, whatever was read in between.
void WFile::AppendToBlock(WRec& rec) {
    file->Seek(static_cast<int>(hdr.end) + blockSize);
    WriteRecRaw(rec);
    blockSize += RecHeaderSize + rec.len;
}

void WFile::CheckLineRecord(const WRec& rec, int pos) const {
    if (rec.len == 0) RaiseMessage("Для файла " + name + " недопустима запись нулевой длины");
    if (rec.len > MaxRecLen) RaiseRecordTooLong(name, rec.len, MaxRecLen, pos);
    RefuseEndRecord(rec.type, rec.len, rec.data.data(), pos);
}

int WFile::EditRec(int op, int n, WRec& rec, int link, int pos) {
    if (op < kEditDelete || op > kEditBlockFinish) return 0;
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    if (op != kEditDelete) {
        const bool inPlace = op == kEditRewrite || op == kEditReplace;
        const bool inBlock = op == kEditBlockNext || op == kEditBlockFinish;
        CheckLineRecord(rec, inPlace ? pos : static_cast<int>(hdr.end) + (inBlock ? blockSize : 0));
    }
    switch (op) {
    case kEditDelete: {
        int len = FlagRec(pos, kDeleted);
        SizeOf(n) -= static_cast<uint32_t>(len + RecHeaderSize);
        WriteLogFileSize(n);
        Flush();
        Seek(pos);
        return pos;
    }
    case kEditReplaceAtEnd:
        return ReplaceAtEnd(n, rec, link, pos);
    case kEditInsertAfter:
        return InsertAfter(n, rec, link, pos);
    case kEditRewrite:
        RewriteRec(pos, rec);
        return pos;
    case kEditReplace: {
        int at = pos;
        WRec head(1);
        // The line itself, past deleted records that lead to it; an end record is no line.
        if (!ReadRecHeadAt(at, head)) RaiseBadAddress(name, pos);
        if (head.len == rec.len) {
            RewriteRec(at, rec);
            return at;
        }
        int follows = head.link != NextFollows ? head.link : at + head.len + RecHeaderSize;
        return ReplaceAtEnd(n, rec, follows, at);
    }
    case kEditBlockStart:
        if (blockLogFile >= 0)
            RaiseMessage("Для файла " + name + " не завершён блок записей логического файла " +
                         std::to_string(blockLogFile));
        CheckAppendAtEnd();
        Seek(static_cast<int>(hdr.end));
        rec.link = NextFollows;
        WriteRecRaw(rec);
        blockLogFile = n;
        blockStart = hdr.end;
        blockSize = RecHeaderSize + rec.len;
        return 0;
    case kEditBlockNext:
        CheckOpenBlock(n);
        rec.link = NextFollows;
        AppendToBlock(rec);
        return 0;
    default: {
        CheckOpenBlock(n);
        // A finish that fails half-way leaves no block to go on with.
        blockLogFile = -1;
        rec.link = link;
        AppendToBlock(rec);
        Flush();
        uint32_t start = hdr.end;
        hdr.end += static_cast<uint32_t>(blockSize);
        WriteEnd();
        SizeOf(n) += static_cast<uint32_t>(blockSize);
        LinkInAfter(n, pos, start);
        return 0;
    }
    }
}
