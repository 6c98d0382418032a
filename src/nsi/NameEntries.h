#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WFile;

// An entry of the name index, 11 bytes in memory and in the index file alike: the 4-byte text key of
// a composed name (little-endian), a uint16 sequence number within a run of equal keys, the run
// flag and a uint32 position. Entries sort by their first 6 bytes with memcmp.
constexpr int kNameEntrySize = 11;
constexpr int kNameKeySize = 6;
constexpr int kEntriesPerBlock = 1280;
// A full block record: its 7-byte header and 1280 entries.
constexpr int kNameBlockRecordSize = 7 + kNameEntrySize * kEntriesPerBlock;

enum ENameRun : uint8_t {
    enr_Unique = 0, // the key is unique
    enr_First = 1,  // the first of a run of equal keys
    enr_Later = 2,  // a later member of a run
};

struct NameEntry {
    uint8_t Bytes[kNameEntrySize] = {};

    uint32_t Key() const;
    void SetKey(uint32_t key);
    uint16_t Seq() const;
    void SetSeq(uint16_t seq);
    uint8_t Run() const { return Bytes[6]; }
    void SetRun(uint8_t run) { Bytes[6] = run; }
    // Base entry: the record's offset in the base file; top entry: its block record's offset within
    // logical file 2 of the index file.
    uint32_t Pos() const;
    void SetPos(uint32_t pos);
};
static_assert(sizeof(NameEntry) == kNameEntrySize);

// The search key of a name: its text key followed by sequence number 0.
NameEntry SearchKey(const std::string& name);

// The composed name of a base record: the third text field trimmed, the fourth trimmed, the number
// in decimal, upper-cased with the Latin look-alikes as Cyrillic; the byte 1 in front when bit
// 0x800 of the flags is set.
std::string ComposeName(uint32_t flags, const std::string& text3, const std::string& text4, uint32_t number);
// The same from a record's packed data (flags at 0, number at 33, from 38 uint16-counted texts).
// Data that end early read as zero bytes and empty texts.
std::string ComposedNameOfData(const char* data, int len);

// The entries of every record of type 0 in logical files 1 to 250 of the base (as far as its
// directory goes), sorted, with their runs marked.
std::vector<NameEntry> CollectNameEntries(WFile& base);
// Sorts by the first 6 bytes with the list quick sort, then gives each run of equal keys its
// sequence numbers and flags.
void SortAndMarkRuns(std::vector<NameEntry>& entries);
// Logical file 2 receives the entries in block records of up to 1280, logical file 1 the top entries
// (each block's first entry with sequence number 0 and the block's position), up to 1280 a record.
void WriteNameIndex(WFile& index, const std::vector<NameEntry>& entries);
