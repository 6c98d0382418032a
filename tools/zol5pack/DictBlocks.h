#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BoibBuilder.h"

class WFile;

// Builds the two blocks of a structure dictionary from structures described field by field.
struct DictField {
    uint8_t Type;
    uint16_t Dim = 0;
    uint16_t Aux = 0;
};

struct DictGroup {
    uint8_t Kind;
    uint16_t Count;
};

struct DictStruct {
    int No;
    std::vector<DictField> Fields;
    std::vector<DictGroup> Groups;
};

struct DictBlocks {
    std::vector<uint8_t> Descr;
    std::vector<uint8_t> Offsets; // uint16 entries; numbers without a structure hold 0xFFFF
};

// The storage groups that pack the fields: '<' for type 1 strings, '=' for type 33, '>' for type 34, '?'
// for each run of fixed-size fields.
std::vector<DictGroup> GroupsOfFields(const std::vector<DictField>& fields);
// A structure whose groups are those of its fields.
DictStruct MakeStruct(int no, std::vector<DictField> fields);

// The offset table covers the numbers 0 to the highest one given.
DictBlocks BuildDictBlocks(const std::vector<DictStruct>& structs);

// The records of the dictionary's logical file: a record of the two sizes, then the descriptor block
// and the offset table in records of at most chunk bytes, no record holding bytes of both.
BoibLogFile DictRecords(const DictBlocks& blocks, int chunk);
// Appends those records to the logical file being written.
void AppendDictRecords(WFile& file, const DictBlocks& blocks, int chunk);
// The blocks as logical file n of a compound file.
void WriteDictLogFile(WFile& file, int n, const DictBlocks& blocks, int chunk);

// The byte offset of field k's descriptor of structure no within the descriptor block.
uint16_t FieldDescrOffset(const DictBlocks& blocks, int no, int k);
