// Drives a compound record file through a sequence of the library's writes that the input chooses,
// each with the arguments a caller such as the grid passes: positions of live records of the logical
// file and their successors; the input may make one write of a step fail with an I/O error. A
// refusal (the library's Exception) is an answer; after every step the file must pass its integrity
// check (the object's memory against the disk included), and a single edit that raised must have left
// every logical file as it was. Anything else (a finding, a crash, a sanitizer report, a hang) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FailingWrite.h"
#include "FuzzFile.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/Records.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"

namespace {

constexpr int kLogFiles = 3;
constexpr size_t kLongestText = 40;
// A failing write is the k-th of a step, k below this.
constexpr int kFailingWrites = 16;

// The input read byte by byte; zeros once it is used up.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(size_t n) { return n == 0 ? 0 : static_cast<int>(Byte() % n); }
    std::string Text() {
        std::string text(static_cast<size_t>(Below(kLongestText + 1)), '\0');
        for (char& c : text) c = static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// What follows the record at pos in the file, as a caller links a new record in after it: the
// record's link, or the record right behind it (records the readers step over included); for -1 the
// first record of logical file n.
int Successor(WFile& f, int n, int pos) {
    if (pos < 0) {
        int first = 0;
        f.OpenLogFileAt(n, first);
        return first;
    }
    int32_t link = NextFollows;
    uint16_t len = 0;
    f.PeekAt(pos, 1, &link, sizeof link);
    f.PeekAt(pos, 5, &len, sizeof len);
    return link != NextFollows ? link : pos + RecHeaderSize + len;
}

// The kinds of step that are one edit: raising, they change no logical file. Writing a logical file
// is one only when none was left open for writing (a close refused while a block was open): opening
// the next first commits that one, then warns.
bool SingleEdit(int kind, const WFile& f) {
    return kind <= 8 || (kind == 10 && f.WriteLogFile() < 0) || (kind >= 11 && kind <= 13);
}

using Contents = std::vector<std::vector<std::string>>;

Contents Read(WFile& f) {
    Contents all;
    for (int n = 0; n < kLogFiles; ++n) all.push_back(LogFile(f, n));
    return all;
}

void Step(std::unique_ptr<WFile>& f, const std::string& name, Input& in, int kind) {
    const int n = in.Below(kLogFiles);
    const std::vector<int> at = Positions(*f, n);
    const size_t live = at.size() - 1;
    // A live record and, for an insert, the live record it goes after (-1: first) with its successor.
    const int k = in.Below(live);
    const int after = in.Below(live + 1) - 1;
    const int prev = after < 0 ? -1 : at[static_cast<size_t>(after)];
    const int next = Successor(*f, n, prev);
    WRec rec = Rec(1, in.Text());
    if (live == 0 && kind <= 4) return;
    const int pos = at[static_cast<size_t>(k)];
    switch (kind) {
    case 0: {
        WRec none(0);
        f->EditRec(kEditDelete, n, none, 0, pos);
        break;
    }
    case 1:
        f->EditRec(kEditReplaceAtEnd, n, rec, Successor(*f, n, pos), pos);
        break;
    case 2:
        f->EditRec(kEditRewrite, n, rec, 0, pos);
        break;
    case 3:
        f->EditRec(kEditReplace, n, rec, 0, pos);
        break;
    case 4:
        f->MoveRecAfter(n, pos, prev, next);
        break;
    case 5:
        f->EditRec(kEditInsertAfter, n, rec, next, prev);
        break;
    case 6:
        f->EditRec(kEditBlockStart, n, rec, 0, 0);
        break;
    case 7:
        f->EditRec(kEditBlockNext, n, rec, 0, 0);
        break;
    case 8:
        f->EditRec(kEditBlockFinish, n, rec, next, prev);
        break;
    case 9:
        f->AbandonBlock();
        break;
    case 10: {
        const bool keep = in.Byte() % 2 == 0;
        f->OpenLogFileWrite(n);
        try {
            for (int i = in.Below(4); i > 0; --i) {
                const std::string text = in.Text();
                f->AppendRec(1, static_cast<uint16_t>(text.size()), text.data());
            }
        } catch (const Exception&) {
            f->AbandonLogFile();
            throw;
        }
        f->CloseLogFile(n, keep);
        break;
    }
    case 11:
        f->ClearLogFile(n);
        break;
    case 12:
        if (live > 0) f->ExchangeRecs(n, pos, at[static_cast<size_t>(in.Below(live))]);
        break;
    case 13:
        f->AppendLogFile(n, *f, in.Below(kLogFiles));
        break;
    default:
        f->Close();
        f = WFile::Create(name);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("wfile_edit");
    const std::string& name = file.Name();
    os::DiscardFile(name); // the last input's file: a new one is never written over an old one
    CreateCompoundFile(name, kLogFiles, nullptr);
    auto f = WFile::Create(name);
    Input in(data, size);
    while (in.More()) {
        const int kind = in.Below(15);
        const uint8_t failingByte = in.Byte();
        const Contents before = Read(*f);
        const bool singleEdit = SingleEdit(kind, *f);
        bool raised = false;
        try {
            const FailingWrite failing(failingByte, kFailingWrites);
            Step(f, name, in, kind);
        } catch (const Exception&) {
            raised = true;
        }
        for (const std::string& finding : f->CheckIntegrity()) {
            std::fprintf(stderr, "%s\n", finding.c_str());
            __builtin_trap();
        }
        if (raised && singleEdit && Read(*f) != before) {
            std::fprintf(stderr, "step %d raised with its logical files changed\n", kind);
            __builtin_trap();
        }
    }
    f->Close();
    return 0;
}
