// The grid's edits of a line's record (EditRec) and the block of new records. Each raises with its
// logical file as it was, or returns with the edit made; see WFileEdit.cpp for the order of writes.
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"

namespace {

constexpr int8_t kDeleted = static_cast<int8_t>(0x80);

} // namespace

uint32_t WFile::AppendBehindEnd(WRec& rec, int link) {
    CheckAppendAtEnd(RecHeaderSize + rec.len);
    const uint32_t start = hdr.end;
    written = static_cast<int>(start);
    Seek(static_cast<int>(start));
    rec.link = link;
    WriteRecRaw(rec);
    Flush();
    MoveEnd(start + RecHeaderSize + rec.len);
    return start;
}

void WFile::LinkIn(int n, int pos, const LineHead& after, uint32_t start, uint32_t bytes) {
    if (pos != -1) {
        CommitWithSize(n, bytes, [&] { WriteHeader(pos, after, 0, static_cast<int32_t>(start)); });
        return;
    }
    // At the head the directory entry is the commit: its start and size in one write.
    SetDirEntry(n, {start, dir[static_cast<uint32_t>(n)].size + bytes});
    FlushAfterCommit();
}

int WFile::DeleteLine(int n, int pos) {
    const LineHead head = LineAt(pos);
    CommitWithSize(n, -(int64_t{head.Len} + RecHeaderSize),
                   [&] { WriteHeader(pos, head, kDeleted, head.Link); });
    // Reading goes on there; the next read positions the handle, so that nothing after the commit
    // can raise.
    SetReadPos(pos);
    return pos;
}

int WFile::ReplaceAtEnd(int n, WRec& rec, int link, int pos, const LineHead& old) {
    const uint32_t start = AppendBehindEnd(rec, link);
    CommitWithSize(n, int64_t{rec.len} - old.Len,
                   [&] { WriteHeader(pos, old, kDeleted, static_cast<int32_t>(start)); });
    return static_cast<int>(start);
}

int WFile::InsertAfter(int n, WRec& rec, int link, int pos) {
    const LineHead after = pos == -1 ? LineHead{} : LineAt(pos);
    const uint32_t start = AppendBehindEnd(rec, link);
    LinkIn(n, pos, after, start, RecHeaderSize + rec.len);
    return static_cast<int>(start);
}

void WFile::AbandonBlock() noexcept {
    blockLogFile = -1;
    blockSize = 0;
}

void WFile::CheckOpenBlock(int n, int64_t size) {
    if (blockLogFile < 0) RaiseMessage("Для файла " + name + " не начат блок записей");
    if (hdr.end != blockStart) {
        AbandonBlock();
        RaiseMessage("Для файла " + name + " блок записей прерван другой записью в файл");
    }
    if (n != blockLogFile)
        RaiseMessage("Для файла " + name + " блок записей начат для логического файла " +
                     std::to_string(blockLogFile) + ", а не " + std::to_string(n));
    CheckRoom(int64_t{hdr.end} + blockSize, size);
}

// Writes rec right behind the block so far, whatever was read in between.
void WFile::AppendToBlock(WRec& rec) {
    file->Seek(static_cast<int>(hdr.end) + blockSize);
    WriteRecRaw(rec);
    blockSize += RecHeaderSize + rec.len;
}

void WFile::StartBlock(int n, WRec& rec) {
    if (blockLogFile >= 0)
        RaiseMessage("Для файла " + name + " не завершён блок записей логического файла " +
                     std::to_string(blockLogFile));
    CheckAppendAtEnd(RecHeaderSize + rec.len);
    Seek(static_cast<int>(hdr.end));
    rec.link = NextFollows;
    WriteRecRaw(rec);
    blockLogFile = n;
    blockStart = hdr.end;
    blockSize = RecHeaderSize + rec.len;
}

void WFile::FinishBlock(int n, WRec& rec, int link, int pos) {
    CheckOpenBlock(n, RecHeaderSize + rec.len);
    const LineHead after = pos == -1 ? LineHead{} : LineAt(pos);
    // A finish that fails leaves no block to go on with: its records stay as dead space.
    const auto giveUp = OnScopeFail([this] { AbandonBlock(); });
    rec.link = link;
    AppendToBlock(rec);
    Flush();
    const uint32_t start = hdr.end;
    const uint32_t bytes = static_cast<uint32_t>(blockSize);
    AbandonBlock();
    MoveEnd(start + bytes);
    LinkIn(n, pos, after, start, bytes);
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
    case kEditDelete:
        return DeleteLine(n, pos);
    case kEditReplaceAtEnd:
        return ReplaceAtEnd(n, rec, link, pos, LineAt(pos));
    case kEditInsertAfter:
        return InsertAfter(n, rec, link, pos);
    case kEditRewrite:
        LineAt(pos);
        RewriteRec(pos, rec);
        return pos;
    case kEditReplace: {
        // The line's own record: a deleted one is the line of nobody, never the one it leads to.
        const LineHead head = LineAt(pos);
        if (head.Len == rec.len) {
            RewriteRec(pos, rec);
            return pos;
        }
        const int follows = head.Link != NextFollows ? head.Link : pos + head.Len + RecHeaderSize;
        return ReplaceAtEnd(n, rec, follows, pos, head);
    }
    case kEditBlockStart:
        StartBlock(n, rec);
        return 0;
    case kEditBlockNext:
        CheckOpenBlock(n, RecHeaderSize + rec.len);
        rec.link = NextFollows;
        AppendToBlock(rec);
        return 0;
    default:
        FinishBlock(n, rec, link, pos);
        return 0;
    }
}
