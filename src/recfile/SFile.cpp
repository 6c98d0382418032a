/*
 * Wraps a system file handle with mode checks, turns failed calls into errors of the protocol, and
 * reads and writes record streams on top of it. The constructor, Resume and CopyTo open through
 * OpenByMode, which picks the access, and OpenHandle, which picks the sharing and waits out
 * sharing violations. Reads, writes and seeks share the handle's one position. Bytes given to
 * WriteBuffered wait in memory until the buffer overflows or Close is called, while Write goes
 * straight to the handle, so a caller that mixes the two must mind their order.
 */
#include "recfile/SFile.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "os/Error.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/RecordFormat.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kOpenAttempts = 5;
constexpr int kOpenPauseMs = 250;

constexpr int kMsgWrongMode = 0;
constexpr int kMsgFileMissing = 1;
constexpr int kMsgReplaceFile = 1; // asked as a question
constexpr int kMsgZeroLength = 9;
constexpr int kMsgReadFromNew = 17;
constexpr int kMsgWriteToReadOnly = 18;

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A function-local static is built on first use, so the pause is ready even for a file opened
// during static initialisation.
OpenRetryPause& RetryPause() {
    static OpenRetryPause pause = Sleep;
    return pause;
}

// Negative counts become 0; a bare cast would turn -1 into 4294967295 bytes.
uint32_t Count(int count) {
    return count < 0 ? 0 : static_cast<uint32_t>(count);
}

} // namespace

OpenRetryPause SetOpenRetryPause(OpenRetryPause pause) {
    OpenRetryPause previous = RetryPause();
    // Calling an empty std::function throws, so an empty one is replaced by Sleep here and
    // OpenHandle can call the pause unchecked.
    RetryPause() = pause ? std::move(pause) : OpenRetryPause(Sleep);
    return previous;
}

SFile::SFile(const std::string& fileName, int openMode) : name(ResolveAliasPath(fileName)), mode(openMode) {
    OpenByMode();
    if (!handle.IsOpen()) RaiseWinError(name);
}

void SFile::Close() {
    if (buf) {
        // Must come before the handle is closed. If the write raises, the buffer still holds its
        // bytes and the file stays open.
        WriteWaiting();
        buf.reset();
        bufSize = 0;
    }
    if (!handle.Close()) RaiseWinError(name);
}

// A failed open does not raise here: the callers test IsOpen and raise with the system error still
// set, so nothing that changes that error may come in between.
void SFile::OpenByMode() {
    if (mode < 1 || mode > 6) RaiseErrorByNumber(name, kMsgWrongMode);
    if (mode <= 4) {
        if (!os::FileExists(name)) RaiseErrorByNumber(name, kMsgFileMissing);
        OpenHandle(mode <= 2 ? os::Access::Read : os::Access::ReadWrite, os::Disposition::OpenExisting);
        return;
    }
    if (os::FileExists(name)) {
        if (mode == 5 && !CurrentUserPrompt().AskYesNoByNumber(name, kMsgReplaceFile))
            RaiseErrorByNumber(name, kMsgCancelled);
        // Not checked: creating the file replaces it in any case.
        os::DiscardFile(name);
    }
    OpenHandle(os::Access::Write, os::Disposition::CreateAlways);
}

bool SFile::OpenHandle(os::Access access, os::Disposition disposition) {
    os::Share share = mode == 2 ? os::Share::Read : mode == 4 ? os::Share::ReadWrite : os::Share::None;
    // Every failed attempt is followed by a pause, the fifth too, so a file that stays locked
    // costs 5 * 250 = 1250 ms before false.
    for (int pauses = 0; pauses < kOpenAttempts; ++pauses) {
        if (handle.Open(name, access, share, disposition)) return true;
        uint32_t error = os::LastError();
        if (error != os::kErrorSharingViolation) return false;
        RetryPause()(kOpenPauseMs);
        // The caller reports the open's own error, whatever the pause did.
        os::SetLastError(error);
    }
    return false;
}

void SFile::OpenAgain() {
    // Opening again in mode 5 or 6 would discard the file just written. Mode 3 keeps its content,
    // and from then on reading is allowed as well.
    if (mode == 5 || mode == 6) mode = 3;
    OpenByMode();
    if (!handle.IsOpen()) RaiseWinError(name);
}

void SFile::RefuseRead() const {
    if (mode == 5 || mode == 6) RaiseErrorByNumber(name, kMsgReadFromNew);
}

void SFile::RefuseWrite() const {
    if (mode == 1) RaiseErrorByNumber(name, kMsgWriteToReadOnly);
}

int SFile::Read(void* buffer, int count) {
    RefuseRead();
    uint32_t done = 0;
    if (!handle.Read(buffer, Count(count), done)) RaiseWinError(name);
    return static_cast<int>(done);
}

bool SFile::ReadExact(void* buffer, int count) {
    uint32_t done = 0;
    bool ok = handle.Read(buffer, Count(count), done);
    // With 40 bytes left, asking for 100 gives false and a lastRead of 40; a failed call gives
    // false and 0.
    lastRead = ok ? static_cast<int>(done) : 0;
    return ok && lastRead == count;
}

int SFile::Write(const void* buffer, int count) {
    RefuseWrite();
    if (!handle.Write(buffer, Count(count))) RaiseWinError(name);
    return static_cast<int>(Count(count));
}

void SFile::WriteLine(const std::string& text) {
    std::string line = text + "\r\n";
    Write(line.data(), static_cast<int>(line.size()));
}

int SFile::WriteAt(int pos, const void* buffer, int count) {
    RefuseWrite();
    // The unsigned comparison refuses a negative pos too: -1 counts as 4294967295.
    if (static_cast<uint32_t>(pos) > static_cast<uint32_t>(GetPos()))
        RaiseErrorByNumber(name, kMsgWriteToReadOnly);
    Seek(pos);
    int written = Write(buffer, count);
    SeekFrom(0, os::SeekFrom::End);
    return written;
}

void SFile::Seek(int pos) {
    SeekFrom(pos, os::SeekFrom::Begin);
}

void SFile::SeekFrom(int distance, os::SeekFrom method) {
    if (!handle.Seek(distance, method)) RaiseWinError(name);
}

int SFile::GetPos() {
    int64_t pos = 0;
    if (!handle.Seek(0, os::SeekFrom::Current, &pos)) RaiseWinError(name);
    return static_cast<int>(pos);
}

bool SFile::CutAt(int pos) noexcept {
    // Truncate cuts at the handle's current position, so it must not run when the seek failed.
    return handle.Seek(pos, os::SeekFrom::Begin) && handle.Truncate();
}

int SFile::Size() {
    int64_t size = 0;
    if (!handle.Size(size)) RaiseWinError(name);
    return static_cast<int>(size);
}

uint64_t SFile::CreationTime() {
    os::FileTimes times;
    if (!handle.GetTimes(times)) RaiseWinError(name);
    return times.Creation;
}

void SFile::FlushBuffers() {
    // Reaches only what was already written to the handle; bytes still waiting in the write buffer
    // stay there. A closed file is passed over.
    if (handle.IsOpen() && !handle.Flush()) RaiseWinError(name);
}

bool SFile::Reopen(os::Access access) {
    static_cast<void>(handle.Close()); // given up for the new open, which reports its own failure
    return OpenHandle(access, os::Disposition::OpenExisting);
}

int SFile::Suspend() {
    int pos = GetPos();
    static_cast<void>(handle.Close()); // Resume reopens it and reports a failure
    return pos;
}

void SFile::Resume(int pos) {
    OpenAgain();
    Seek(pos);
}

void SFile::CopyTo(const std::string& target) {
    std::string resolved = ResolveAliasPath(target);
    // Taken before the close, because the position belongs to the handle and is lost with it.
    int pos = GetPos();
    static_cast<void>(handle.Close()); // closed so the copy can read it; the copy reports a failure
    if (!os::CopyFileTo(name, resolved, false)) RaiseWinError(name + "=>" + resolved);
    OpenAgain();
    Seek(pos);
}

// Loops until it meets a live record. A deleted one is stepped over by its length when its link is
// NextFollows, otherwise its link is followed. rec's header fields are overwritten on the way, so
// after false they may describe a deleted or cut record.
bool SFile::ReadRec(WRec& rec) {
    int start = GetPos();
    // The records of one stream never overlap, so the bytes read along it cannot exceed the file's
    // size; more means a deleted record links back into the chain, which would be followed forever
    // (within this call or across calls that go on where the last one ended).
    uint64_t passed = start == streamPos ? streamPassed : 0;
    uint32_t size = static_cast<uint32_t>(Size());
    int64_t pos = start;
    for (;;) {
        uint8_t header[RecHeaderSize];
        if (Read(header, RecHeaderSize) < RecHeaderSize) return false;
        pos += RecHeaderSize;
        DecodeRecHeader(header, rec);
        if (rec.len == 0) RaiseErrorByNumber(name + "|( " + OffsetText(start), kMsgZeroLength);
        if (rec.len > MaxRecLen) RaiseRecordTooLong(name, rec.len, MaxRecLen, start);
        // A deleted record's data is not read, so its length need not fit the buffer; only a live
        // record is held to the capacity.
        if (rec.type >= 0 && rec.len > rec.Capacity())
            RaiseRecordTooLong(name, rec.len, rec.Capacity(), start);
        passed += RecHeaderSize + rec.len;
        if (rec.type < 0) {
            if (rec.link == NextFollows) {
                SeekFrom(rec.len, os::SeekFrom::Current);
                pos += rec.len;
                continue;
            }
            // The cast makes other negative links fail: -5 becomes 4294967291. A link equal to the
            // size passes, and the next header read then ends the stream. The passed bytes are
            // tested only at a jump, since stepping forward reaches the end of the file by itself.
            // In a file of 100 bytes, a 20-byte record linked to itself is refused on its sixth
            // pass, at 120.
            if (static_cast<uint32_t>(rec.link) > size || passed > size) RaiseBadAddress(name, rec.link);
            Seek(rec.link);
            pos = rec.link;
            continue;
        }
        if (Read(rec.data.data(), rec.len) < rec.len) return false;
        // pos has been counted along with the handle, so no further GetPos is needed. The next
        // call carries the count on only if it starts exactly here; after a Seek elsewhere it
        // starts from 0.
        streamPos = pos + rec.len;
        streamPassed = passed;
        return !IsEndRecord(rec);
    }
}

int SFile::WriteRec(const WRec& rec) {
    // Checked before the first byte goes out, so a refused record leaves nothing in the file.
    if (rec.len > rec.Capacity()) RaiseRecordTooLong(name, rec.len, rec.Capacity(), GetPos());
    uint8_t header[RecHeaderSize];
    EncodeRecHeader(rec, header);
    int written = Write(header, 1);
    written += Write(header + 1, 4);
    written += Write(header + 5, 2);
    written += Write(rec.data.data(), rec.len);
    return written;
}

void SFile::SetBuffer(int capacity) {
    if (buf) return;
    bufCount = 0;
    bufSize = static_cast<int>(Count(capacity));
    buf = std::make_unique<char[]>(Count(capacity));
}

void SFile::WriteBuffered(const void* buffer, int count) {
    int n = static_cast<int>(Count(count));
    if (n == 0) return;
    // With a buffer of 100 and 80 bytes waiting, 30 more send out the 80 and then wait themselves,
    // while 150 more send out the 80 and go directly to the file. Without a buffer bufSize is 0,
    // so everything is written directly.
    if (bufCount + n > bufSize) {
        WriteWaiting();
        if (n > bufSize) {
            Write(buffer, n);
            return;
        }
    }
    std::memcpy(buf.get() + bufCount, buffer, Count(n));
    bufCount += n;
}

void SFile::WriteWaiting() {
    if (bufCount == 0) return;
    Write(buf.get(), bufCount);
    // Reset only after the write succeeded: if Write raises, the bytes still count as waiting.
    bufCount = 0;
}
