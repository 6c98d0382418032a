// In-place changes of a compound file's records. An edit writes in an order that keeps the file
// whole after each write: the new record goes behind the used data, where nothing reaches it; the
// end of the used data moves over it; the logical file's size changes; and one last write, the
// commit, links it in (or flags the old record). A commit that fails takes the size back, so that
// an edit that raises leaves its logical file as it was and one that returns has taken effect.
// Memory follows each write once it is on the disk.
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"

namespace {

constexpr int kMsgDeletedUpdate = 8;
constexpr int kMsgLengthsDiffer = 16;
// The bytes of a stored header that the in-place changes rewrite: type and link.
constexpr int kTypeAndLink = 5;
constexpr int kDirEntrySize = 8;

} // namespace

void WFile::Flush() {
    if (!file->Reopen(os::Access::ReadWrite)) RaiseWinError(name);
}

// After the commit the edit has taken effect: a handle that cannot be opened again is reported by
// the next operation on the file, not as an edit that did not happen.
void WFile::FlushAfterCommit() noexcept {
    static_cast<void>(file->Reopen(os::Access::ReadWrite));
}

// In-place changes touch only bytes of the used data: never the area behind end, never a header
// of a logical file that is not there.
void WFile::CheckInPlace(int pos, int count) const {
    if (pos < 0 || int64_t{pos} + count > int64_t{hdr.end}) RaiseBadAddress(name, pos);
}

void WFile::RefuseOpenBlock() const {
    if (blockLogFile >= 0)
        RaiseMessage("Для файла " + name +
                     " конец данных занят незавершённым блоком записей логического файла " +
                     std::to_string(blockLogFile));
}

// A sound file ends at or after end; an end beyond it is damage, and a record written there would
// first grow the file by the whole gap. An open block owns what lies behind end until it is finished.
void WFile::CheckAppendAtEnd(int64_t size) {
    RefuseOpenBlock();
    CheckRoom(hdr.end, size);
    if (hdr.end > static_cast<uint32_t>(file->Size())) RaiseBadAddress(name, hdr.end);
}

void WFile::WriteU32At(int pos, uint32_t value) {
    uint8_t bytes[4];
    PutU32(bytes, value);
    file->Seek(pos);
    file->Write(bytes, sizeof bytes);
}

bool WFile::RestoreU32At(int pos, uint32_t value) noexcept {
    try {
        WriteU32At(pos, value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

uint32_t& WFile::SizeOf(int n) {
    CheckLogFileNumber(n);
    return dir[static_cast<uint32_t>(n)].size;
}

void WFile::MoveEnd(uint32_t end) {
    WriteU32At(0, end);
    hdr.end = end;
}

void WFile::SetDirEntry(int n, const DirEntry& entry) {
    uint8_t raw[kDirEntrySize];
    PutU32(raw, entry.offset);
    PutU32(raw + 4, entry.size);
    file->Seek(8 + kDirEntrySize * n);
    file->Write(raw, sizeof raw);
    dir[static_cast<uint32_t>(n)] = entry;
}

void WFile::CommitWithSize(int n, int64_t delta, const std::function<void()>& commit) {
    uint32_t& size = SizeOf(n);
    const uint32_t old = size;
    const int at = 12 + kDirEntrySize * n;
    if (delta != 0) {
        WriteU32At(at, static_cast<uint32_t>(old + delta));
        size = static_cast<uint32_t>(old + delta);
    }
    try {
        commit();
    } catch (const std::exception&) {
        if (delta != 0 && RestoreU32At(at, old)) size = old;
        throw;
    }
    FlushAfterCommit();
}

WFile::LineHead WFile::LineAt(int pos) {
    CheckInPlace(pos, RecHeaderSize);
    uint8_t header[RecHeaderSize];
    if (ReadBytesAt(pos, header, RecHeaderSize) != RecHeaderSize) RaiseBadAddress(name, pos);
    WRec rec(1);
    DecodeRecHeader(header, rec);
    if (rec.type < 0) RaiseErrorByNumber(name, kMsgDeletedUpdate);
    CheckInPlace(pos, RecHeaderSize + rec.len);
    if (rec.len == 1 && ReadBytesAt(pos + RecHeaderSize, rec.data.data(), 1) == 1 && IsEndRecord(rec))
        RaiseBadAddress(name, pos);
    return {rec.type, rec.link, rec.len};
}

void WFile::WriteHeader(int pos, const LineHead& head, int8_t bits, int32_t link) {
    uint8_t bytes[kTypeAndLink];
    bytes[0] = static_cast<uint8_t>(head.Type | bits);
    PutU32(bytes + 1, static_cast<uint32_t>(link));
    file->Seek(pos);
    file->Write(bytes, kTypeAndLink);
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
    WriteU32At(8 + kDirEntrySize * n, static_cast<uint32_t>(offset));
    dir[static_cast<uint32_t>(n)].offset = static_cast<uint32_t>(offset);
    Flush();
}

// The end record written over the start of the old stream is the commit.
void WFile::ClearLogFile(int n) {
    if (!compound) RaiseMessage("Для файла " + name + " невозможна очистка логического файла");
    CheckLogFileNumber(n);
    DirEntry& entry = dir[static_cast<uint32_t>(n)];
    if (entry.size == EndRecordSize) return;
    CheckInPlace(static_cast<int>(entry.offset), EndRecordSize);
    CommitWithSize(n, int64_t{EndRecordSize} - entry.size, [this, &entry] {
        file->Seek(static_cast<int>(entry.offset));
        file->Write(EndRecordBytes, EndRecordSize);
    });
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
