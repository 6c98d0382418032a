/*
 * Builds the entries of the name index and writes them to an index file. CollectNameEntries walks
 * the base records, composes each one's name and keeps its text key and record offset;
 * SortAndMarkRuns then orders the entries and numbers those with equal keys. WriteNameIndex cuts
 * the entries into blocks and adds a top level with one entry per block, so a search can read the
 * top first and then a single block. It does not sort, so its input must already be in the order
 * SortAndMarkRuns gives.
 */
#include "nsi/NameEntries.h"

#include "recfile/WFile.h"
#include "rtl/Trim.h"
#include "util/Checksums.h"
#include "util/SortedLists.h"
#include "util/UkrCase.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFlagLeadingOne = 0x800;
constexpr int kFlagsOffset = 0;
constexpr int kNumberOffset = 33;
constexpr int kTextsOffset = 38;
constexpr int kLastBaseLogFile = 250;

uint32_t GetLE(const uint8_t* p, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

void PutLE(uint8_t* p, int size, uint32_t v) {
    for (int i = 0; i < size; ++i, v >>= 8) p[i] = static_cast<uint8_t>(v);
}

// A number of size bytes in the record data; bytes past its end read as zero.
uint32_t DataLE(const char* data, int len, int at, int size) {
    uint8_t bytes[4] = {};
    for (int i = 0; i < size && at + i < len; ++i) bytes[i] = static_cast<uint8_t>(data[at + i]);
    return GetLE(bytes, size);
}

// The bytes are compared, not the numbers: key 0x100 is stored as 00 01 00 00 and sorts before key
// 1, stored as 01 00 00 00. A search must use the same byte order.
int CompareKey6(void*, void* item, void* key, int) {
    return std::memcmp(static_cast<NameEntry*>(item)->Bytes, static_cast<NameEntry*>(key)->Bytes,
                       kNameKeySize);
}

// One record of type 0 holding count entries; returns its offset within the logical file.
int WriteEntries(WFile& index, const NameEntry* entries, int count) {
    WRec rec(kNameEntrySize * kEntriesPerBlock);
    rec.type = 0;
    // A full block is 11 * 1280 = 14080 bytes, which fits the 16-bit length.
    rec.len = static_cast<uint16_t>(kNameEntrySize * count);
    std::memcpy(rec.data.data(), entries, static_cast<size_t>(rec.len));
    return index.WriteRec(rec);
}

} // namespace

uint32_t NameEntry::Key() const {
    return GetLE(Bytes, 4);
}
void NameEntry::SetKey(uint32_t key) {
    PutLE(Bytes, 4, key);
}
uint16_t NameEntry::Seq() const {
    return static_cast<uint16_t>(GetLE(Bytes + 4, 2));
}
void NameEntry::SetSeq(uint16_t seq) {
    PutLE(Bytes + 4, 2, seq);
}
uint32_t NameEntry::Pos() const {
    return GetLE(Bytes + 7, 4);
}
void NameEntry::SetPos(uint32_t pos) {
    PutLE(Bytes + 7, 4, pos);
}

NameEntry SearchKey(const std::string& name) {
    NameEntry key;
    // The other bytes stay zero, and sequence number 0 makes the key equal to the first entry of a
    // run.
    key.SetKey(TextKey(name.c_str(), static_cast<int>(name.size())));
    return key;
}

std::string ComposeName(uint32_t flags, const std::string& text3, const std::string& text4, uint32_t number) {
    std::string name = Trim(text3) + Trim(text4) + std::to_string(number);
    UpperCaseUkr(&name, true);
    if (flags & kFlagLeadingOne) name.insert(name.begin(), '\x01');
    return name;
}

std::string ComposedNameOfData(const char* data, int len) {
    std::string texts[4];
    int pos = kTextsOffset;
    // As the structure dictionary unpacks: a text that does not fit ends the texts.
    for (std::string& text : texts) {
        if (pos + 2 > len) break;
        const int n = static_cast<int>(DataLE(data, len, pos, 2));
        if (pos + 2 + n > len) break;
        text.assign(data + pos + 2, static_cast<size_t>(n));
        // A text of 5 bytes at 38 takes 2 + 5 bytes, so the next count is read at 45.
        pos += 2 + n;
    }
    return ComposeName(DataLE(data, len, kFlagsOffset, 4), texts[2], texts[3],
                       DataLE(data, len, kNumberOffset, 4));
}

std::vector<NameEntry> CollectNameEntries(WFile& base) {
    std::vector<NameEntry> entries;
    WRec rec;
    const int last = std::min(kLastBaseLogFile, base.LogFileCount() - 1);
    for (int n = 1; n <= last; ++n) {
        base.OpenLogFile(n);
        while (base.ReadRec(rec)) {
            if (rec.type != 0) continue;
            const std::string name = ComposedNameOfData(rec.data.data(), rec.len);
            NameEntry entry;
            entry.SetKey(TextKey(name.c_str(), static_cast<int>(name.size())));
            entry.SetPos(static_cast<uint32_t>(base.LastRecPos()));
            entries.push_back(entry);
        }
    }
    SortAndMarkRuns(entries);
    return entries;
}

void SortAndMarkRuns(std::vector<NameEntry>& entries) {
    TList list;
    // The list holds pointers into entries, so the sorted copy is made before entries is replaced.
    for (NameEntry& entry : entries) list.Add(&entry);
    SortListFn(&list, 0, CompareKey6, nullptr);
    std::vector<NameEntry> sorted;
    sorted.reserve(entries.size());
    for (int i = 0; i < list.Count(); ++i) sorted.push_back(*static_cast<NameEntry*>(list[i]));
    for (size_t i = 1; i < sorted.size(); ++i) {
        NameEntry& first = sorted[i - 1];
        NameEntry& second = sorted[i];
        if (first.Key() != second.Key()) continue;
        // Three equal keys end up with sequence numbers 0, 1, 2 and flags first, later, later; an
        // entry already marked as later keeps that flag when it leads the next pair.
        if (first.Run() == enr_Unique) first.SetRun(enr_First);
        second.SetSeq(static_cast<uint16_t>(first.Seq() + 1));
        second.SetRun(enr_Later);
    }
    entries = std::move(sorted);
}

void WriteNameIndex(WFile& index, const std::vector<NameEntry>& entries) {
    const int count = static_cast<int>(entries.size());
    std::vector<NameEntry> top;
    // Logical file 2 is written first because the top entries need the positions its blocks were
    // given. 3000 entries make blocks of 1280, 1280 and 440 and three top entries.
    index.OpenLogFileWrite(2);
    for (int start = 0; start < count; start += kEntriesPerBlock) {
        NameEntry first = entries[start];
        // The run flag is kept: "later" on a top entry tells FindName that the run began in an
        // earlier block.
        first.SetSeq(0);
        first.SetPos(static_cast<uint32_t>(
            WriteEntries(index, &entries[start], std::min(kEntriesPerBlock, count - start))));
        top.push_back(first);
    }
    index.CloseLogFile(2, true);
    index.OpenLogFileWrite(1);
    for (size_t start = 0; start < top.size(); start += kEntriesPerBlock)
        WriteEntries(index, &top[start],
                     static_cast<int>(std::min<size_t>(kEntriesPerBlock, top.size() - start)));
    index.CloseLogFile(1, true);
}
