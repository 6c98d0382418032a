#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ScopeGuard.h"

namespace {

constexpr int kMaxDataLen = 0xFFFF;

// Runs the edit that takes back the first half of a chain operation whose second half failed: the
// first failure is the one reported, a failure of this edit too goes unsaid.
template <class Edit>
void Quietly(Edit edit) noexcept {
    try {
        edit();
    } catch (const std::exception&) {
    }
}

} // namespace

// The live record that pos leads to (past deleted ones); returns its position.
int WFile::ReadLiveAt(int pos, WRec& rec) {
    Seek(pos);
    if (!ReadRecLong(rec)) RaiseBadAddress(name, pos);
    return lastRecPos;
}

int WFile::MoveRecAfter(int n, int pos, int after, int link) {
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    WRec rec(kMaxDataLen);
    int at = ReadLiveAt(pos, rec);
    int moved = InsertAfter(n, rec, link, after);
    // The old place goes once the copy is linked in; when it cannot go, the copy goes again, so
    // that the record stays in the chain once, where it was.
    WRec none(0);
    const auto undo = OnScopeFail([&] { Quietly([&] { EditRec(kEditDelete, n, none, 0, moved); }); });
    EditRec(kEditDelete, n, none, 0, at);
    return moved;
}

void WFile::ExchangeRecs(int n, int pos1, int pos2) {
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    WRec first(kMaxDataLen);
    WRec second(kMaxDataLen);
    int at1 = ReadLiveAt(pos1, first);
    int at2 = ReadLiveAt(pos2, second);
    if (at1 == at2) return;
    const int moved = EditRec(kEditReplace, n, second, 0, at1);
    // When the second place cannot take the first record, the first place gets it back, so that
    // neither record is lost to a copy of the other.
    const auto undo = OnScopeFail([&] { Quietly([&] { EditRec(kEditReplace, n, first, 0, moved); }); });
    EditRec(kEditReplace, n, first, 0, at2);
}

void WFile::AppendLogFile(int n, WFile& src, int srcN) {
    int pos = 0;
    src.OpenLogFileAt(srcN, pos);
    AppendStream(n, src, pos);
}

void WFile::AppendSimpleFile(int n, const std::string& simpleName) {
    auto src = CreateMode(simpleName, 1);
    AppendStream(n, *src, 0);
    src->Close();
}

// The source stream is counted before anything is written, so that appending a logical file to
// itself copies what it held and stops.
void WFile::AppendStream(int n, WFile& src, int pos) {
    if (!compound) RaiseNotCompound();
    CheckLogFileNumber(n);
    WRec rec(kMaxDataLen);
    int records = 0;
    int64_t bytes = 0;
    src.Seek(pos);
    while (src.ReadRecLong(rec)) {
        ++records;
        bytes += RecHeaderSize + rec.len;
    }
    if (records == 0) return;

    // The copies go behind the last live record and link to what followed it, so that records the
    // readers step over stay in the chain their size is counted in.
    int last = -1;
    WRec head(1);
    OpenLogFile(n);
    int follows = readPos;
    while (ReadRecHead(head)) {
        last = lastRecPos;
        follows = head.link != NextFollows ? head.link : last + RecHeaderSize + head.len;
    }

    // The copies go behind the used data, each followed by the next and the last by what followed
    // the last live record, and are linked in at once: a failure part way leaves n as it was.
    const LineHead after = last == -1 ? LineHead{} : LineAt(last);
    CheckAppendAtEnd(bytes);
    const uint32_t start = hdr.end;
    written = static_cast<int>(start);
    int cursor = pos;
    for (int i = 0; i < records; ++i) {
        src.Seek(cursor);
        if (!src.ReadRecLong(rec)) RaiseBadAddress(src.name, cursor);
        cursor = src.readPos;
        rec.link = i + 1 < records ? NextFollows : follows;
        file->Seek(written);
        WriteRecRaw(rec);
    }
    Flush();
    MoveEnd(static_cast<uint32_t>(written));
    LinkIn(n, last, after, start, static_cast<uint32_t>(written) - start);
}
