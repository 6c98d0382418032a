/*
 * Gives access to a dictionary of record structures held as two byte blocks: descriptors, and a
 * table of 16-bit offsets that leads from a structure number to its descriptor. The constructors
 * either read the blocks from a file or borrow them from memory, and then run Check over the whole
 * dictionary. The accessors rely on that: they test only the structure and field numbers they are
 * given and then read the packed bytes directly. Numbers without a descriptor raise an Exception.
 */
#include "structs/StructDict.h"

#include <algorithm>

#include "recfile/BoibFile.h"
#include "rtl/Exception.h"
#include "structs/StructDictBytes.h"

TStructDict* StructDict = nullptr;

namespace {

// What a run of members is, for comparing the fields of a structure with its groups.
enum class Run : uint8_t { Bytes, Str16, Str8 };

// A stretch of neighbouring members of one kind; Count is in bytes for Bytes and in strings for
// the other two.
struct RunCount {
    Run Kind;
    uint64_t Count;
};

// Neighbours of one kind merge, so fields of 2, 4 and 1 bytes compare equal to a single raw group
// of 7. A zero count is dropped, as it would otherwise stand as a run with no counterpart on the
// other side.
void AddRun(std::vector<RunCount>& runs, Run kind, uint64_t count) {
    if (count == 0) return;
    if (!runs.empty() && runs.back().Kind == kind)
        runs.back().Count += count;
    else
        runs.push_back({kind, count});
}

// A record's length is a uint16, so a structure whose empty record is longer cannot be stored.
constexpr uint64_t kLongestEmptyRec = 0xFFFF;

// Raised with number 0, so the text is shown as it is and not taken as parameters.
[[noreturn]] void RaiseDamaged(const std::string& where, const std::string& what) {
    throw Exception("Словарь структур " + where + " повреждён: " + what, 0);
}

} // namespace

TStructDict::TStructDict() {
    // BoibFile has to be set before a dictionary is made this way.
    if (BoibFile == nullptr) throw Exception(std::string("Файл ") + kBoibFileName + " не открыт", 0);
    Load(*BoibFile);
}

TStructDict::TStructDict(WFile& file) {
    Load(file);
}

// The blocks are borrowed, not copied, so the caller must keep them alive as long as the
// dictionary. A negative size counts as 0, and an odd last byte of the offset table is ignored: 7
// bytes hold 3 structures.
TStructDict::TStructDict(const void* descr, int descrSize, const void* offsets, int offsetsSize)
    : Descr(static_cast<const uint8_t*>(descr)), Offsets(static_cast<const uint8_t*>(offsets)),
      DescrSize_(std::max(descrSize, 0)), StructCount_(std::max(offsetsSize, 0) / 2) {
    if (Descr == nullptr) DescrSize_ = 0;
    if (Offsets == nullptr) StructCount_ = 0;
    Check("в памяти");
}

// The first record gives the sizes of the two blocks; the records after it fill the descriptor
// block and then the offset table, each record wholly within one block. The blocks grow as records
// arrive, so a size announced by a damaged file costs no memory the file does not hold.
void TStructDict::Load(WFile& file) {
    const std::string where = "в файле " + file.Name();
    WRec rec;
    file.OpenLogFile(kStructDictLogFile);
    if (!file.ReadRec(rec)) RaiseDamaged(where, "нет ни одной записи");
    if (rec.len < 8) RaiseDamaged(where, "первая запись короче 8 байт");
    const uint32_t sizes[2] = {GetU32(rec.data.data()), GetU32(rec.data.data() + 4)};
    // Each offset takes two bytes, so an odd size cannot be a whole table.
    if (sizes[1] % 2 != 0) RaiseDamaged(where, "нечётный размер таблицы смещений");
    std::vector<uint8_t>* blocks[2] = {&DescrBlock, &OffsetsBlock};
    for (int b = 0; b < 2; ++b) {
        std::vector<uint8_t>& block = *blocks[b];
        // A block of size 0 takes no record at all.
        while (block.size() < sizes[b]) {
            if (!file.ReadRec(rec)) RaiseDamaged(where, "файл кончается раньше блока");
            // Tested before the bytes are added, so a block can only end exactly at its size: with
            // 100 announced and 60 read, a record of 40 completes it and one of 50 is refused.
            if (block.size() + rec.len > sizes[b]) RaiseDamaged(where, "запись выходит за пределы блока");
            block.insert(block.end(), rec.data.begin(), rec.data.begin() + rec.len);
        }
    }
    // Taken only now that both blocks are full, since a growing vector moves its bytes and would
    // leave these pointers dangling.
    Descr = DescrBlock.data();
    Offsets = OffsetsBlock.data();
    DescrSize_ = static_cast<int>(DescrBlock.size());
    StructCount_ = static_cast<int>(OffsetsBlock.size() / 2);
    OwnsBlocks_ = true;
    Check(where);
}

// Tests three things for each defined structure: its descriptor lies within the block, its fields
// and groups describe the same sequence of members, and its empty record fits the 16-bit record
// length.
void TStructDict::Check(const std::string& where) const {
    for (int n = 0; n < StructCount_; ++n) {
        const uint16_t off = GetU16(Offsets + 2 * n);
        if (off == kNoStructure) continue;
        const std::string name = "структура " + std::to_string(n);
        // The header must lie inside the block before the two counts are read from it; the counts
        // then give the full length for the second test.
        if (off + kDescrHeaderSize > DescrSize_) RaiseDamaged(where, name + " выходит за пределы блока");
        const uint8_t* d = Descr + off;
        const int f = GetU16(d + 2);
        const int g = GetU16(d + 4);
        if (off + kDescrHeaderSize + f * kFieldDescrSize + g * kGroupDescrSize > DescrSize_)
            RaiseDamaged(where, name + " выходит за пределы блока");

        std::vector<RunCount> byFields;
        for (int k = 0; k < f; ++k) {
            const uint8_t* fd = d + kDescrHeaderSize + k * kFieldDescrSize;
            // A dimension of 0 stands for a single element.
            const uint64_t elems = std::max<uint16_t>(GetU16(fd + 1), 1);
            if (fd[0] == dft_Str16)
                AddRun(byFields, Run::Str16, elems);
            else if (IsStringType(fd[0]))
                AddRun(byFields, Run::Str8, elems);
            else
                AddRun(byFields, Run::Bytes, elems * FieldByteSize(fd[0], false, nullptr));
        }
        std::vector<RunCount> byGroups;
        uint64_t emptyLen = 0;
        for (int i = 0; i < g; ++i) {
            const uint8_t* gd = d + kDescrHeaderSize + f * kFieldDescrSize + i * kGroupDescrSize;
            const uint16_t count = GetU16(gd + 1);
            switch (gd[0]) {
            case sgk_Str16:
                AddRun(byGroups, Run::Str16, count);
                break;
            case sgk_Str8A:
            case sgk_Str8B:
                AddRun(byGroups, Run::Str8, count);
                break;
            case sgk_Raw:
                AddRun(byGroups, Run::Bytes, count);
                break;
            default:
                // Goes on to the next group, so a group of any other kind adds neither a run nor
                // any length.
                continue;
            }
            // In an empty record a string still takes 2 bytes and a raw byte takes 1: 10 raw bytes
            // and 3 strings make 16.
            emptyLen += gd[0] == sgk_Raw ? count : 2ull * count;
        }
        // Both lists are already merged, so it does not matter how members were divided into
        // fields or groups; their kinds, amounts and order must agree.
        const bool same =
            byFields.size() == byGroups.size() &&
            std::equal(byFields.begin(), byFields.end(), byGroups.begin(),
                       [](RunCount a, RunCount b) { return a.Kind == b.Kind && a.Count == b.Count; });
        if (!same) RaiseDamaged(where, name + ": поля не совпадают с группами");
        if (emptyLen > kLongestEmptyRec) RaiseDamaged(where, name + " длиннее записи");
    }
}

// The range tests come first because they guard the read from the offset table.
bool TStructDict::IsDefined(int N) const {
    return N >= 0 && N < StructCount_ && GetU16(Offsets + 2 * N) != kNoStructure;
}

void TStructDict::RaiseUndefined(int N) const {
    throw Exception("Структура " + std::to_string(N) + " не описана в словаре структур", 0);
}

// The accessors below reach a descriptor through here, so an undefined number raises before any of
// its bytes are read.
int TStructDict::DescrOffset(int N) const {
    if (!IsDefined(N)) RaiseUndefined(N);
    return GetU16(Offsets + 2 * N);
}

const uint8_t* TStructDict::Descriptor(int N) const {
    return Descr + DescrOffset(N);
}

uint16_t TStructDict::FieldCount(int N) const {
    return GetU16(Descriptor(N) + 2);
}

uint16_t TStructDict::GroupCount(int N) const {
    return GetU16(Descriptor(N) + 4);
}

// Field descriptors follow the header at a fixed size: the type at byte 0, the dimension at byte 1
// and the value for GetFieldAux at byte 3.
const uint8_t* TStructDict::FieldDescr(int N, int k) const {
    const uint8_t* d = Descriptor(N);
    if (k < 0 || k >= GetU16(d + 2))
        throw Exception("Структура " + std::to_string(N) + " не имеет поля " + std::to_string(k), 0);
    return d + kDescrHeaderSize + k * kFieldDescrSize;
}

uint8_t TStructDict::FieldType(int N, int k) const {
    return FieldDescr(N, k)[0];
}

// The dimension as stored: it may be 0, which Check counts as one element.
uint16_t TStructDict::FieldDim(int N, int k) const {
    return GetU16(FieldDescr(N, k) + 1);
}

// The caller provides room for FieldCount(N) values; nothing here tests the size of out.
void TStructDict::GetFieldAux(int N, int* out) const {
    const uint8_t* d = Descriptor(N);
    const int f = GetU16(d + 2);
    for (int k = 0; k < f; ++k) out[k] = GetU16(d + kDescrHeaderSize + k * kFieldDescrSize + 3);
}

// The groups start right after the last field descriptor. The pointer leads into the dictionary's
// own block, and count includes groups of the kinds that Check passes over.
const uint8_t* TStructDict::Groups(int N, int* count) const {
    const uint8_t* d = Descriptor(N);
    *count = GetU16(d + 4);
    return d + kDescrHeaderSize + GetU16(d + 2) * kFieldDescrSize;
}
