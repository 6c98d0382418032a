/*
 * Appends records to a record file, overwrites them in place and keeps the end of the used data in
 * step. In a compound file the records of one logical file collect in a temporary file between
 * OpenLogFileWrite and CloseLogFile, and closing copies them behind the used data and enters them
 * in the directory. In a simple file they go straight into the file. Both ways share the counter
 * written, which is the position in the current stream that the append methods hand back.
 */
#include <algorithm>

#include "os/FileSystem.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"

namespace {

// The largest value that the 16-bit length field of a record can hold.
constexpr int kMaxDataLen = 0xFFFF;
constexpr int64_t kMaxPosition = 0x7FFFFFFF;
constexpr const char* kNotOpenForWriting = " не открыт для записи или дозаписи";

} // namespace

WFile::~WFile() {
    DiscardTemporary();
}

void WFile::RaiseMessage(const std::string& text) const {
    RaiseErrorByNumber(text, 0);
}

// Deleted records, whose type is negative, may hold "@", because ReadNext skips them before it
// tests for the end record. The length is tested before the data is touched, so an empty record
// needs no data pointer.
void WFile::RefuseEndRecord(int8_t type, uint16_t length, const void* data, int pos) const {
    if (type >= 0 && length == 1 && *static_cast<const char*>(data) == '@')
        RaiseMessage("Для файла " + name + " недопустима запись \"@\" по адресу " + OffsetText(pos) +
                     ": она читается как конец логического файла");
}

// A logical file that is not committed leaves nothing behind: its temporary file goes, the
// directory never saw it.
void WFile::DiscardTemporary() noexcept {
    if (tmp) {
        tmp.reset();
        os::DiscardFile(TemporaryName());
    }
    writeLogFile = -1;
}

void WFile::OpenLogFileWrite(int n) {
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    // A logical file that is still open is closed and kept, so its records are not lost. With warn
    // set the message is raised after that, and the new logical file is then not opened.
    if (writeLogFile >= 0) {
        int open = writeLogFile;
        CloseLogFile(open, true);
        if (warn) RaiseMessage("Для файла " + name + " не выполнено закрытие файла " + std::to_string(open));
    }
    // An old temporary file is replaced without asking.
    tmp = std::make_unique<SFile>(TemporaryName(), 6);
    written = tmpWritten = 0;
    writeLogFile = n;
    topLogFile = std::max(topLogFile, n);
}

int WFile::CloseLogFile(int n, bool keep) {
    if (!compound) RaiseNotCompound();
    if (!tmp) RaiseMessage("Закрытие файла невозможно для несуществующего файла TMP$");
    if (writeLogFile < 0)
        RaiseMessage("Для файла " + name + " не выполнено создание файла " + std::to_string(n));
    if (n != writeLogFile)
        RaiseMessage("Для файла " + name + " ошибочно задан номер файла " + std::to_string(n) + " вместо " +
                     std::to_string(writeLogFile));
    // Refused while the logical file can still be closed once the block is finished.
    if (keep) RefuseOpenBlock();
    // The end record goes directly to the temporary file, since CheckAppended would refuse it. It
    // is counted like the others, so the returned length includes it, even when the stream is
    // discarded.
    tmp->Write(EndRecordBytes, EndRecordSize);
    CountAppended(EndRecordSize);
    tmp->Close();
    tmp.reset();
    if (!keep) {
        writeLogFile = -1;
        os::DiscardFile(TemporaryName());
        return written;
    }
    // On a failure the temporary file stays for inspection; the directory still describes the old stream.
    const auto forget = OnScopeFail([this] { writeLogFile = -1; });
    MergeTemporary(n);
    return written;
}

// Copies the temporary stream record by record to the end of the used data. The directory entry
// and end change only once the copy is complete, and the temporary file is deleted only after.
void WFile::MergeTemporary(int n) {
    const uint32_t start = hdr.end;
    {
        SFile source(TemporaryName(), 1);
        const int size = source.Size();
        CheckAppendAtEnd(size);
        // WriteRecRaw counts the copied bytes in written again from zero, which both ends the loop
        // at size and restores the total that CloseLogFile returns.
        written = tmpWritten = 0;
        file->Seek(static_cast<int>(start));
        // The buffer takes the longest data a header can announce. The default capacity of 20000
        // would be too small for a record of, say, 60000 bytes.
        WRec rec(kMaxDataLen);
        while (written < size) {
            uint8_t header[RecHeaderSize];
            if (!source.ReadExact(header, RecHeaderSize)) RaiseMessage("Файл " + source.Name() + " оборван");
            DecodeRecHeader(header, rec);
            if (!source.ReadExact(rec.data.data(), rec.len))
                RaiseMessage("Файл " + source.Name() + " оборван");
            WriteRecRaw(rec);
        }
        source.Close();
    }
    // WriteRecRaw leaves hdr.end alone in a compound file, so the end moves here in one step. With
    // start 5000 and 300 bytes copied, the end becomes 5300 and the directory entry {5000, 300}.
    MoveEnd(start + static_cast<uint32_t>(written));
    SetDirEntry(n, {start, static_cast<uint32_t>(written)});
    writeLogFile = -1;
    os::DiscardFile(TemporaryName());
    Flush();
}

// The length and the open block are checked before anything is opened, so a refusal leaves no
// temporary file behind. The length check also keeps the cast to 16 bits from cutting the size.
void WFile::WriteTextLogFile(int n, const std::string& text) {
    if (text.size() > kMaxDataLen) RaiseRecordTooLong(name, static_cast<int>(text.size()), kMaxDataLen, 0);
    RefuseOpenBlock();
    OpenLogFileWrite(n);
    {
        // The guard covers the append alone. A failure in CloseLogFile must not run it, because
        // the temporary file is then meant to stay.
        const auto abandon = OnScopeFail([this] { AbandonLogFile(); });
        AppendRec(0, static_cast<uint16_t>(text.size()), text.data());
    }
    CloseLogFile(n, true);
}

// Picks the file that takes new records: the temporary file of a compound file, which must be
// open, or the file itself in modes 5, 6 and 7. The refusal is the tail of the message for a wrong
// mode.
SFile& WFile::AppendTarget(const char* refusal) {
    if (compound) {
        if (!tmp) RaiseMessage("Невозможна запись в несуществующий файл TMP");
        return *tmp;
    }
    if (mode != 5 && mode != 6 && mode != 7) RaiseMessage("Файл " + name + refusal);
    return *file;
}

// Positions are int, so a record may end at 2147483647 at most. The sum is formed in 64 bits and
// cannot overflow before it is compared.
void WFile::CheckRoom(int64_t from, int64_t size) const {
    if (from + size > kMaxPosition)
        RaiseMessage("Файл " + name + " превысил бы наибольший размер " + std::to_string(kMaxPosition) +
                     " байт: запись " + std::to_string(size) + " байт по адресу " + std::to_string(from));
}

void WFile::CheckAppended(int8_t type, uint16_t length, const void* data) const {
    RefuseEndRecord(type, length, data, written);
    // In a simple file opened for appending, hdr.end lies beyond written, so the larger of the two
    // is where the record really lands.
    CheckRoom(compound ? written : std::max<int64_t>(written, hdr.end), RecHeaderSize + length);
}

// Called after the bytes are written, so a failed write leaves the counters as they were. The end
// of a compound file waits for MergeTemporary.
void WFile::CountAppended(int size) {
    if (!compound) hdr.end += static_cast<uint32_t>(size);
    written += size;
    if (tmp) tmpWritten += size;
}

// Returns the start of the record within the current stream, the same kind of position that
// WriteRecAt takes. The caller's record has its link reset as well.
int WFile::WriteRec(WRec& rec) {
    SFile& target = AppendTarget(kNotOpenForWriting);
    CheckAppended(rec.type, rec.len, rec.data.data());
    rec.link = NextFollows;
    int at = written;
    CountAppended(target.WriteRec(rec));
    return at;
}

int WFile::AppendRec(int8_t type, uint16_t length, const void* data) {
    return AppendFields(" не открыт только для записи или дозаписи", type, length, data);
}

int WFile::AppendFields(const char* refusal, int8_t type, uint16_t length, const void* data) {
    SFile& target = AppendTarget(refusal);
    CheckAppended(type, length, data);
    // A record without a buffer serves for the header alone, and the data goes out from the
    // caller's memory without a copy. Its link keeps the default NextFollows.
    WRec head(0);
    head.type = type;
    head.len = length;
    uint8_t header[RecHeaderSize];
    EncodeRecHeader(head, header);
    int at = written;
    target.Write(header, 1);
    target.Write(header + 1, 4);
    target.Write(header + 5, 2);
    target.Write(data, length);
    CountAppended(RecHeaderSize + length);
    return at;
}

int WFile::WriteStringRec(const std::string& text) {
    AppendTarget(kNotOpenForWriting); // the mode is refused before the length is looked at
    // Two bytes of the record are taken by the length prefix, so the text may have 65533 bytes at
    // most.
    if (text.size() + 2 > kMaxDataLen)
        RaiseRecordTooLong(name, static_cast<int>(text.size() + 2), kMaxDataLen, written);
    std::string data(2, '\0');
    // The low byte comes first: a text of 300 bytes gets the prefix 0x2C 0x01. With the prefix the
    // record is at least two bytes long and can never be mistaken for the one-byte end record.
    data[0] = static_cast<char>(text.size() & 0xFF);
    data[1] = static_cast<char>(text.size() >> 8);
    data += text;
    return AppendFields(kNotOpenForWriting, 0, static_cast<uint16_t>(data.size()), data.data());
}

// Overwrites a record at a position in the current stream; a k between 1 and rec.len - 1 limits
// the data bytes written, while the header still carries the full length. In a simple file with
// hdr.end 1000 and written 200, the stream starts at 800, so pos 50 lands at 850.
void WFile::WriteRecAt(int pos, WRec& rec, int k) {
    SFile& target = AppendTarget(kNotOpenForWriting);
    int count = k > 0 && k < rec.len ? k : rec.len;
    if (count > rec.Capacity()) RaiseRecordTooLong(name, rec.len, rec.Capacity(), pos);
    // Only records already written may be overwritten: nothing lands behind the stream.
    if (pos < 0 || int64_t{pos} + RecHeaderSize + count > written) RaiseBadAddress(name, pos);
    RefuseEndRecord(rec.type, rec.len, rec.data.data(), pos);
    // A simple file opened for appending starts its new records where its end record was.
    int base = compound ? 0 : static_cast<int>(hdr.end) - written;
    rec.link = NextFollows;
    uint8_t header[RecHeaderSize];
    EncodeRecHeader(rec, header);
    // Appending relies on the handle standing at the end of the stream, so its place is remembered
    // and restored after the overwrite.
    int back = target.GetPos();
    target.Seek(base + pos);
    target.Write(header, RecHeaderSize);
    target.Write(rec.data.data(), count);
    target.Seek(back);
}

int WFile::AppendRecAtEnd(const WRec& rec) {
    if (compound) RaiseMessage("Файл " + name + " должен быть простым");
    CheckLineRecord(rec, static_cast<int>(hdr.end));
    // The header is built from a copy, so it is stored with the link NextFollows whatever link the
    // caller's record carries.
    WRec copy(0);
    copy.type = rec.type;
    copy.len = rec.len;
    if (rec.len > rec.Capacity())
        RaiseRecordTooLong(name, rec.len, rec.Capacity(), static_cast<int>(hdr.end));
    uint8_t header[RecHeaderSize];
    EncodeRecHeader(copy, header);
    file->SeekFrom(0, os::SeekFrom::End);
    const int at = file->GetPos();
    CheckRoom(at, RecHeaderSize + rec.len);
    {
        // A record written in part is cut off again: the next one starts where this one did.
        const auto cut = OnScopeFail([this, at] { file->CutAt(at); });
        file->Write(header, RecHeaderSize);
        file->Write(rec.data.data(), rec.len);
    }
    // The counters move only after both writes have succeeded, to match the cut that undoes a
    // partial record.
    hdr.end += RecHeaderSize + rec.len;
    written += RecHeaderSize + rec.len;
    return at;
}

// Writes the record with the type and link it has and without the end record check, which lets
// MergeTemporary copy deleted records and the end record too. It needs mode 3 or 4, unlike
// AppendTarget.
int WFile::WriteRecRaw(const WRec& rec) {
    if (mode != 3 && mode != 4) RaiseMessage("Файл " + name + " не открыт только для записи");
    int at = written;
    int size = file->WriteRec(rec);
    if (!compound) hdr.end += static_cast<uint32_t>(size);
    written += size;
    return at;
}
