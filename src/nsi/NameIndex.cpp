/*
 * Looks up base records by name in two stages: a text key narrows the search to a run of index
 * entries, and each candidate record is then read, unpacked and compared, since different names
 * can share a key. FindName goes through the index file, from the top entries to a block, while
 * FindText uses the entries held in memory. Open must come before FindName can find anything,
 * because it opens the file and loads the top entries. The searches share rec_, record_ and
 * current_, so a result lasts only until the next search.
 */
#include "nsi/NameIndex.h"

#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/FileServices.h"
#include "recfile/NormBase.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Trim.h"
#include "structs/StructDict.h"
#include "util/NormCode.h"
#include "util/SortedLists.h"
#include "util/UkrCase.h"
#include "util/Version.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kStructNsi = 100;

// Works because a NameEntry is exactly 11 bytes without padding, so the vector is one flat byte
// array.
const char* EntryBytes(const std::vector<NameEntry>& entries) {
    return reinterpret_cast<const char*>(entries.data());
}

// Appends the whole entries of a record's data.
void AppendEntries(std::vector<NameEntry>& entries, const WRec& rec) {
    const size_t n = rec.len / kNameEntrySize;
    if (n == 0) return;
    const size_t old = entries.size();
    entries.resize(old + n);
    std::memcpy(reinterpret_cast<char*>(entries.data() + old), rec.data.data(), n * kNameEntrySize);
}

int FindEntry(const std::vector<NameEntry>& entries, const NameEntry& key, bool* found) {
    return FindInSortedArray(EntryBytes(entries), key.Bytes, static_cast<int>(entries.size()), found, 0,
                             kNameKeySize, kNameEntrySize);
}

// A position of the index within the files' 32-bit offsets; one beyond them is refused by Seek.
int FilePos(int64_t pos) {
    return static_cast<int>(std::clamp<int64_t>(pos, 0, INT_MAX));
}

const TStructDict& Dictionary() {
    if (!StructDict) RaiseErrorByNumber("Словарь структур не загружен", 0);
    return *StructDict;
}

// The index is written and compacted under a name of its own and moved over the old index only when
// it is complete, so that a failed build leaves the old index as it was.
void WriteIndexFile(const std::string& name, const std::vector<NameEntry>& entries) {
    const std::string target = ResolveAliasPath(name);
    const std::string work = target + "~";
    os::DiscardFile(work);
    // From here on a failure removes the half-made work file.
    const auto removeWork = OnScopeFail([&work] { os::DiscardFile(work); });
    CreateCompoundFile(work, 4, RunningVersionText().c_str());
    {
        // The inner block ends the file object before the work file is compacted and moved.
        auto index = WFile::Create(work);
        WriteNameIndex(*index, entries);
        index->Close();
    }
    CompactCompoundFile(work, 0);
    if (!os::MoveFileTo(work, target, true)) RaiseWinError(target);
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

} // namespace

TCrFndNameNsi::TCrFndNameNsi() {
    std::fill(std::begin(record_.Raw0), std::end(record_.Raw0), uint8_t{0});
}

void TCrFndNameNsi::Open() {
    file_ = WFile::Create(fileName_);
    top_.clear();
    file_->OpenLogFile(1);
    while (file_->ReadRec(rec_)) AppendEntries(top_, rec_);
    file_->OpenLogFileAt(2, blocksOffset_);
    BuildIndexFile(true, false);
}

// With keepFile only base_ is refreshed. Otherwise the open file and the top entries are dropped,
// so Open has to run again before FindName can use the new index.
void TCrFndNameNsi::BuildIndexFile(bool keepFile, bool demo) {
    if (keepFile) {
        base_ = CollectNameEntries(NormBaseSecond());
        return;
    }
    auto base = WFile::CreateReadOnly(demo ? "CBD#demostd1" : "CBD#std1");
    std::vector<NameEntry> entries = CollectNameEntries(*base);
    base->Close();
    base.reset();
    // The index being replaced may be the one held open here.
    file_.reset();
    top_.clear();
    current_ = nullptr;
    const std::string name = demo ? "CBD#DemoStd8" : "CBD#Std8";
    WriteIndexFile(name, entries);
    fileName_ = name;
    base_ = std::move(entries);
}

void TCrFndNameNsi::Rebuild() {
    base_.clear();
    // current_ may point into base_, whose entries are gone now.
    current_ = nullptr;
    BuildIndexFile(true, false);
}

bool TCrFndNameNsi::ReadBlock(int i) {
    // Top positions count from the start of logical file 2, so its offset in the index file is
    // added; the sum is made in 64 bits to keep it from wrapping.
    file_->Seek(FilePos(int64_t{top_[i].Pos()} + blocksOffset_));
    return ReadNextBlock();
}

bool TCrFndNameNsi::ReadNextBlock() {
    block_.clear();
    if (!file_->ReadRec(rec_)) return false;
    AppendEntries(block_, rec_);
    return !block_.empty();
}

void TCrFndNameNsi::ReadCandidate(WFile& base, const NameEntry& entry) {
    // A record that cannot be read is unpacked as empty data, so the previous candidate's bytes
    // are not taken for this one.
    if (!base.ReadRecAt(FilePos(entry.Pos()), rec_)) rec_.len = 0;
    Dictionary().UnpackRec(kStructNsi, &rec_, &record_);
}

bool TCrFndNameNsi::FindName(const std::string& name) {
    WFile& base = NormBaseFirst();
    Dictionary();
    const NameEntry key = SearchKey(name);
    record_.SetText(1, "");
    current_ = nullptr;
    bool found = false;
    int i = FindEntry(top_, key, &found);
    if (!found) {
        // When the key is not found, i is the place where it would go, so the block before may
        // hold it: with top entries 10, 20, 30 in sort order and key 25, i is 2 and block 1 is
        // read. At 0 the key sorts before every block.
        if (i == 0) return false;
        --i;
    } else {
        // The run began in an earlier block: back to the block that holds its first entry, which may
        // lie more than one block back when the run is longer than a block.
        while (i > 0 && (top_[i].Run() & enr_Later) && top_[i].Key() == key.Key()) --i;
    }
    if (i < 0 || !ReadBlock(i)) return false;
    size_t j = static_cast<size_t>(FindEntry(block_, key, &found));
    if (!found) return false;
    for (;;) {
        const NameEntry& entry = block_[j];
        if (entry.Key() != key.Key()) return false;
        ReadCandidate(base, entry);
        if (ComposeName(record_.Flags(), std::string(record_.Text(2)), std::string(record_.Text(3)),
                        record_.Number()) == name) {
            current_ = &entry;
            return true;
        }
        if (entry.Run() == enr_Unique) return false;
        // A run can go on in the next block, which follows at the read position; base records are
        // read through the base's own file object and leave that position alone.
        if (++j >= block_.size()) {
            if (!ReadNextBlock()) return false;
            j = 0;
        }
    }
}

bool TCrFndNameNsi::FindText(const std::string& text) {
    WFile& base = NormBaseSecond();
    Dictionary();
    const NameEntry key = SearchKey(text);
    current_ = nullptr;
    bool found = false;
    for (size_t j = static_cast<size_t>(FindEntry(base_, key, &found)); found && j < base_.size(); ++j) {
        const NameEntry& entry = base_[j];
        if (entry.Key() != key.Key()) return false;
        ReadCandidate(base, entry);
        std::string candidate = Trim(std::string(record_.Text(2))) + Trim(std::string(record_.Text(3)));
        UpperCaseUkr(&candidate, true);
        // Only the candidate loses its blanks, so text must already be upper-cased and without
        // blanks to match.
        if (WithoutBlanks(candidate) == text) {
            current_ = &entry;
            return true;
        }
        if (entry.Run() == enr_Unique) return false;
    }
    return false;
}

bool TCrFndNameNsi::Find(const std::string& name, int* how) {
    int by = 0;
    if (!FindName(name)) {
        // *how is left alone when both searches fail.
        if (!FindText(name)) return false;
        by = 1;
    }
    if (how) *how = by;
    return true;
}

bool TCrFndNameNsi::FindCode(const std::string& text) {
    std::string code = text;
    CheckAndNormalizeCode(&code, 0, false);
    return FindName(code);
}

// The text is tried as given first, and only on failure in its normalized form.
bool TCrFndNameNsi::FindCodeOrName(const std::string& text) {
    return FindName(text) || FindCode(text);
}
