#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"

namespace {

bool SteppedOver(const WRec& rec, int longest = MaxRecLen) {
    return rec.len == 0 || rec.len > longest;
}

} // namespace

// The records of one stream never overlap, so the bytes of the records passed since the stream was
// positioned cannot exceed the file's size; more than that means a link cycle. The counter starts
// again whenever a caller positions the stream somewhere else than where it stands.
void WFile::MoveTo(int pos) {
    if (pos != readPos) passed = 0;
    file->Seek(pos);
    readPos = pos;
}

// The open block's records lie behind end until its finish links them in; its starter reads them
// as lines meanwhile.
void WFile::Seek(int pos) {
    const uint32_t readable = hdr.end + (blockLogFile >= 0 ? static_cast<uint32_t>(blockSize) : 0);
    if (static_cast<uint32_t>(pos) > readable) RaiseBadAddress(name, pos);
    MoveTo(pos);
}

void WFile::SeekRaw(int pos) {
    MoveTo(pos);
}

void WFile::SetReadPos(int pos) {
    if (pos != readPos) passed = 0;
    readPos = pos;
}

void WFile::StepOver(uint32_t size) {
    passed += size;
    readPos = static_cast<int>(static_cast<uint32_t>(readPos) + size);
    file->Seek(readPos);
}

void WFile::CheckLink(int32_t link, uint32_t size, uint64_t& counter) {
    counter += size;
    if (static_cast<uint32_t>(link) > hdr.end || counter > static_cast<uint32_t>(file->Size()))
        RaiseBadAddress(name, link);
}

bool WFile::ReadNext(WRec& rec, bool headOnly, int longest) {
    // A head read or an in-place change may have moved the handle away from the stream.
    file->Seek(readPos);
    for (;;) {
        lastRecPos = readPos;
        uint8_t header[RecHeaderSize];
        // No record read leaves none behind: a caller that looks at the buffer anyway finds it empty,
        // never the length of a record stepped over on the way, longer than the buffer.
        if (!file->ReadExact(header, RecHeaderSize)) {
            rec.len = 0;
            return false;
        }
        DecodeRecHeader(header, rec);
        uint32_t size = RecHeaderSize + rec.len;
        if (SteppedOver(rec, longest)) {
            StepOver(size);
            continue;
        }
        if (rec.type < 0) {
            if (rec.link == NextFollows) {
                StepOver(size);
                continue;
            }
            CheckLink(rec.link, size, passed);
            file->Seek(rec.link);
            readPos = rec.link;
            continue;
        }
        int wanted = headOnly ? 1 : rec.len;
        if (wanted > rec.Capacity()) RaiseRecordTooLong(name, rec.len, rec.Capacity(), lastRecPos);
        if (!file->ReadExact(rec.data.data(), wanted)) {
            rec.len = 0;
            return false;
        }
        if (IsEndRecord(rec)) return false;
        if (rec.link == NextFollows) {
            passed += size;
            readPos = static_cast<int>(static_cast<uint32_t>(readPos) + size);
        } else {
            CheckLink(rec.link, size, passed);
            readPos = rec.link;
        }
        file->Seek(readPos);
        return true;
    }
}

int WFile::ReadBytesAt(int pos, void* buffer, int count) {
    file->Seek(pos); // ReadNext positions the handle itself before it reads
    return file->Read(buffer, count);
}

bool WFile::ReadRec(WRec& rec) {
    return ReadNext(rec, false, MaxRecLen);
}

bool WFile::ReadRecLong(WRec& rec) {
    return ReadNext(rec, false, rec.Capacity());
}

bool WFile::ReadRecHead(WRec& rec) {
    return ReadNext(rec, true, MaxRecLen);
}

bool WFile::ReadRecAt(int pos, WRec& rec) {
    Seek(pos);
    return ReadRec(rec);
}

bool WFile::ReadRecNext(WRec& rec, int& pos) {
    Seek(pos);
    bool found = ReadRec(rec);
    pos = readPos;
    return found;
}

bool WFile::ReadRecHeadAt(int& pos, WRec& rec) {
    Seek(pos);
    bool found = ReadRecHead(rec);
    pos = lastRecPos;
    return found;
}

int WFile::NextRecOffset() {
    uint32_t pos = static_cast<uint32_t>(readPos);
    uint64_t counter = 0;
    WRec rec(0);
    for (;;) {
        file->Seek(static_cast<int>(pos));
        uint8_t header[RecHeaderSize];
        if (!file->ReadExact(header, RecHeaderSize)) return NextFollows;
        DecodeRecHeader(header, rec);
        uint32_t size = RecHeaderSize + rec.len;
        if (SteppedOver(rec) || (rec.type < 0 && rec.link == NextFollows)) {
            pos += size;
        } else if (rec.type < 0) {
            CheckLink(rec.link, size, counter);
            pos = static_cast<uint32_t>(rec.link);
        } else {
            return rec.link != NextFollows ? rec.link : static_cast<int>(size);
        }
    }
}
