/*
 * Turns field lists into a descriptor block and a table of offsets into it, then cuts both into
 * records. MakeStruct derives the storage groups, BuildDictBlocks lays the structures one after
 * another, and the functions after it make and append the records. Numbers in both blocks are
 * stored low byte first.
 */
#include "DictBlocks.h"

#include <algorithm>
#include <stdexcept>

#include "recfile/WFile.h"
#include "structs/StructDict.h"

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

} // namespace

std::vector<DictGroup> GroupsOfFields(const std::vector<DictField>& fields) {
    std::vector<DictGroup> groups;
    const auto add = [&groups](uint8_t kind, int count) {
        if (count == 0) return;
        // Only the last group may grow, which keeps the groups in field order. A sum above 0xFFFF
        // would not fit the count, so it starts another group of the same kind.
        if (!groups.empty() && groups.back().Kind == kind && groups.back().Count + count <= 0xFFFF)
            groups.back().Count = static_cast<uint16_t>(groups.back().Count + count);
        else
            groups.push_back({kind, static_cast<uint16_t>(count)});
    };
    for (const DictField& f : fields) {
        // A Dim of 0 counts as one element.
        const int elems = std::max<int>(f.Dim, 1);
        switch (f.Type) {
        case dft_Str16:
            add(sgk_Str16, elems);
            break;
        case dft_Str8A:
            add(sgk_Str8A, elems);
            break;
        case dft_Str8B:
            add(sgk_Str8B, elems);
            break;
        default:
            // Raw groups count bytes, while the string groups count elements: three elements of 4
            // bytes add 12.
            add(sgk_Raw, elems * TStructDict::FieldByteSize(f.Type, false, nullptr));
            break;
        }
    }
    return groups;
}

DictStruct MakeStruct(int no, std::vector<DictField> fields) {
    // The groups are taken before fields is moved into the result, which would leave nothing to
    // read.
    std::vector<DictGroup> groups = GroupsOfFields(fields);
    return {no, std::move(fields), std::move(groups)};
}

DictBlocks BuildDictBlocks(const std::vector<DictStruct>& structs) {
    DictBlocks blocks;
    int top = -1;
    for (const DictStruct& s : structs) top = std::max(top, s.No);
    // Filling with 0xFF makes each entry 0xFFFF until a structure claims it. A highest number of 5
    // gives 12 bytes; no structures give an empty table.
    blocks.Offsets.assign(2 * static_cast<size_t>(top + 1), 0xFF);
    for (const DictStruct& s : structs) {
        if (blocks.Descr.size() >= kNoStructure) throw std::length_error("descriptor block beyond 64K");
        // If a number is given twice, both descriptors stay in the block and the table points at
        // the later one.
        Put16(blocks.Offsets, 2 * static_cast<size_t>(s.No), static_cast<uint16_t>(blocks.Descr.size()));
        Append16(blocks.Descr, static_cast<uint16_t>(s.No));
        Append16(blocks.Descr, static_cast<uint16_t>(s.Fields.size()));
        Append16(blocks.Descr, static_cast<uint16_t>(s.Groups.size()));
        // Six zero bytes bring the header to 12 bytes, ahead of the first field.
        blocks.Descr.insert(blocks.Descr.end(), 6, 0);
        for (const DictField& f : s.Fields) {
            blocks.Descr.push_back(f.Type);
            Append16(blocks.Descr, f.Dim);
            Append16(blocks.Descr, f.Aux);
        }
        for (const DictGroup& g : s.Groups) {
            blocks.Descr.push_back(g.Kind);
            Append16(blocks.Descr, g.Count);
        }
    }
    return blocks;
}

BoibLogFile DictRecords(const DictBlocks& blocks, int chunk) {
    BoibLogFile records;
    records.push_back(RecordBytes()
                          .U32(static_cast<uint32_t>(blocks.Descr.size()))
                          .U32(static_cast<uint32_t>(blocks.Offsets.size()))
                          .Record());
    // Each block is cut separately, so its last record may be short: 2500 bytes with a chunk of
    // 1000 give 1000, 1000 and 500. chunk must be above 0.
    for (const std::vector<uint8_t>* block : {&blocks.Descr, &blocks.Offsets})
        for (size_t at = 0; at < block->size(); at += chunk) {
            const size_t len = std::min(block->size() - at, static_cast<size_t>(chunk));
            records.push_back({0, std::string(block->begin() + at, block->begin() + at + len)});
        }
    return records;
}

void AppendDictRecords(WFile& file, const DictBlocks& blocks, int chunk) {
    // The record length is 16 bits, so chunk may be at most 65535.
    for (const BoibRecord& r : DictRecords(blocks, chunk))
        file.AppendRec(r.Type, static_cast<uint16_t>(r.Data.size()), r.Data.data());
}

void WriteDictLogFile(WFile& file, int n, const DictBlocks& blocks, int chunk) {
    file.OpenLogFileWrite(n);
    AppendDictRecords(file, blocks, chunk);
    file.CloseLogFile(n, true);
}

uint16_t FieldDescrOffset(const DictBlocks& blocks, int no, int k) {
    // no must have a structure and k must be one of its fields; a number past the table makes at()
    // throw.
    const size_t at = 2 * static_cast<size_t>(no);
    const int descr = blocks.Offsets.at(at) | blocks.Offsets.at(at + 1) << 8;
    return static_cast<uint16_t>(descr + kDescrHeaderSize + k * kFieldDescrSize);
}
