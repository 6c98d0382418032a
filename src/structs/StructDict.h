#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recfile/WFile.h"
#include "recfile/WRec.h"

// Type codes of field descriptors; codes not listed have no value (0 bytes, no text).
enum EDictFieldType : uint8_t {
    dft_Str16 = 1,   // uint16 length + text
    dft_Char = 2,    // one character
    dft_Byte = 3,    // uint8
    dft_Word = 5,    // uint16
    dft_Integer = 7, // int32
    dft_Longint = 8, // int32
    dft_Single = 9,  // 32-bit float
    dft_Double = 10, // 64-bit float
    dft_Date = 11,   // uint16 packed date
    dft_Raw8 = 14,   // 8 bytes without a text
    dft_Raw4 = 16,   // 4 bytes without a text
    dft_Str8A = 33,  // uint8 length, marker byte, text
    dft_Str8B = 34,
};

// Kinds of storage groups: how a run of members is packed.
enum EStorageGroupKind : uint8_t {
    sgk_Str16 = '<', // strings: uint16 length + text
    sgk_Str8A = '=', // strings: uint8 length, 0x81, text
    sgk_Str8B = '>', // strings: uint8 length, 0x82, text
    sgk_Raw = '?',   // bytes as they are
};

constexpr uint16_t kNoStructure = 0xFFFF; // offset-table entry of a number the dictionary does not define
constexpr int kDescrHeaderSize = 12;
constexpr int kFieldDescrSize = 5;
constexpr int kGroupDescrSize = 3;

// The reference through which one element of one field of a packed record is read or replaced.
// The unnamed members belong to the caller.
struct S_FieldRef {
    int32_t Own1 = 0;
    int32_t StructNo = 0; // in
    WRec* Rec = nullptr;  // in; SetFieldValue updates its length
    int32_t Own2 = 0;
    int32_t FieldNo = 0; // in, from 0
    uint8_t Type = 0;    // out
    uint8_t Own3[4] = {};
    int32_t ElemNo = 0;                 // in, from 0
    const int32_t* FieldOffs = nullptr; // in: as FieldOffsets computed them for Rec
    char* Value = nullptr; // out: the element in Rec's data (strings: first text byte, null when empty)
    int32_t Len = 0;       // out: text length, or the type's size
    const void* NewValue = nullptr; // in
    int32_t NewLen = 0;             // in/out
};

// The structure dictionary: for each structure number the field descriptors and storage groups of
// its records. Every structure is checked when the dictionary is made, so that a damaged dictionary
// is refused whole; afterwards a number the dictionary does not define is refused wherever it is
// passed, and every walk over packed data stays within the record's length.
class TStructDict {
public:
    // Loads logical file 1426 of BoibFile.
    TStructDict();
    // Loads logical file 1426 of file.
    explicit TStructDict(WFile& file);
    // Uses the caller's blocks, which must outlive the dictionary.
    TStructDict(const void* descr, int descrSize, const void* offsets, int offsetsSize);
    TStructDict(const TStructDict&) = delete;
    TStructDict& operator=(const TStructDict&) = delete;

    bool OwnsBlocks() const { return OwnsBlocks_; }
    int DescrSize() const { return DescrSize_; }
    // Numbers 0 .. StructCount() - 1 can be looked up.
    int StructCount() const { return StructCount_; }
    bool IsDefined(int N) const;
    // The byte offset of structure N's descriptor within the descriptor block.
    int DescrOffset(int N) const;
    // The type code of the field descriptor at byte Offset of the descriptor block; 0 outside it.
    uint8_t TypeCodeAt(int Offset) const {
        return Offset >= 0 && Offset < DescrSize_ ? Descr[Offset] : uint8_t{0};
    }

    uint16_t FieldCount(int N) const;
    uint16_t GroupCount(int N) const;
    uint8_t FieldType(int N, int k) const;
    uint16_t FieldDim(int N, int k) const;
    void GetFieldAux(int N, int* out) const;

    // offsets[0..F-1]: where each field begins in the packed data (strings: at the first text
    // byte). A field the data does not reach gets an offset past len.
    void FieldOffsets(int N, const void* data, int len, int* offsets) const;
    void FieldOffsets(int N, const WRec& rec, int* offsets) const {
        FieldOffsets(N, rec.data.data(), rec.len, offsets);
    }
    bool GetFieldValue(S_FieldRef* ref) const;
    // Raises, changing nothing, when the new text does not fit its length prefix or the record
    // would outgrow its buffer.
    bool SetFieldValue(S_FieldRef* ref) const;

    // spare is not read.
    std::string& ValueToText(uint8_t type, const void* value, std::string* result, int decimals, int len,
                             int spare = 0) const;
    // Strings: the text's own bytes (*len := its length); fixed-size types: ValueBuf, valid until the
    // next call; types without a value: null. Text that is not a number raises.
    const void* TextToValue(uint8_t type, const std::string& text, int* len);

    // The packed size of obj, checked against every length prefix; raises when a string is too long.
    int PackedSize(int N, const void* obj) const;
    // Writes the packed form of obj into dest (capacity bytes); raises before writing when it does
    // not fit. Returns the bytes written.
    int PackData(int N, const void* obj, void* dest, int capacity) const;
    int PackRec(int N, const void* obj, uint8_t type, WRec* rec) const;
    // Fills obj from packed data of len bytes: a string beyond the data reads as empty, bytes
    // beyond it as zero.
    void UnpackData(int N, const void* data, int len, void* obj) const;
    void UnpackRec(int N, const WRec* rec, void* obj) const {
        UnpackData(N, rec->data.data(), rec->len, obj);
    }
    void EmptyRec(int N, WRec* rec) const;

    int ClearObject(int N, void* obj) const;
    void CopyObject(int N, const void* src, void* dst) const;
    bool ObjectsEqual(int N, const void* a, const void* b) const;
    bool MergeFields(int N, const void* base, void* target, const void* source) const;
    int ObjectSize(int N) const;

    static int FieldByteSize(int type, bool objectForm, const std::string* s);

private:
    void Load(WFile& file);
    // Refuses blocks whose offsets or descriptors reach outside them, or whose fields and groups
    // describe different records; where names the blocks in the message.
    void Check(const std::string& where) const;
    const uint8_t* Descriptor(int N) const;
    const uint8_t* FieldDescr(int N, int k) const;
    // The first storage group of N; *count := the number of groups.
    const uint8_t* Groups(int N, int* count) const;
    // Where element ElemNo of the referenced field lies: *pos at its value (strings: text), *len its
    // length. False when the reference or the record's data do not reach it.
    bool Locate(const S_FieldRef& ref, int* pos, int* len) const;
    [[noreturn]] void RaiseUndefined(int N) const;

    uint8_t ValueBuf[12] = {};
    const uint8_t* Descr = nullptr;
    const uint8_t* Offsets = nullptr; // uint16 entries, little-endian, any alignment
    bool OwnsBlocks_ = false;
    int DescrSize_ = 0;
    int StructCount_ = 0;
    std::vector<uint8_t> DescrBlock;
    std::vector<uint8_t> OffsetsBlock;
};

// The one dictionary of the program while the settings form is shown; null otherwise. Its creator
// owns it.
extern TStructDict* StructDict;
