/*
 * Turns a structure's field descriptors into byte positions in a packed record, and reads or
 * replaces one element there. FieldOffsets walks the data once. Its result is handed back through
 * S_FieldRef::FieldOffs, from which Locate finds an element, checking it against the record's
 * length. GetFieldValue and SetFieldValue both rest on Locate. After a string changes length, the
 * offsets of later fields are stale, so FieldOffsets has to run again before they are used.
 */
#include <algorithm>
#include <cstring>

#include "rtl/Exception.h"
#include "structs/StructDict.h"
#include "structs/StructDictBytes.h"

// Without s, a string counts as its 4-byte reference in object form or as its bare 2-byte prefix
// in packed form. With s, the text length is added to that prefix: "abc" gives 5 packed and 3 in
// object form.
int TStructDict::FieldByteSize(int type, bool objectForm, const std::string* s) {
    switch (type) {
    case 1:
    case 33:
    case 34:
        if (s != nullptr) return static_cast<int>(s->size()) + (objectForm ? 0 : 2);
        return objectForm ? 4 : 2;
    case 2:
    case 3:
        return 1;
    case 5:
    case 11:
        return 2;
    case 7:
    case 8:
    case 9:
    case 16:
        return 4;
    case 10:
    case 14:
        return 8;
    default:
        return 0;
    }
}

// The walk stops where the data end: the offsets of the fields it does not reach lie past len.
void TStructDict::FieldOffsets(int N, const void* data, int len, int* offsets) const {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* d = Descriptor(N);
    const int f = GetU16(d + 2);
    // The position is 64-bit because 65535 elements of 8 bytes can be added to a position already
    // near the int limit. Example: a Word, a Str16 "abc" and a Byte give offsets 0, 4 and 7, since
    // the string's offset skips its two prefix bytes.
    int64_t pos = 0;
    for (int i = 0; i < f; ++i) {
        if (pos > len) {
            offsets[i] = len + 1;
            continue;
        }
        const uint8_t* fd = d + kDescrHeaderSize + i * kFieldDescrSize;
        // A dimension of 0 marks a single value and counts as one element.
        const int elems = std::max<int>(GetU16(fd + 1), 1);
        if (IsStringType(fd[0])) {
            offsets[i] = static_cast<int>(pos) + 2;
            for (int e = 0; e < elems && pos <= len; ++e) {
                // Fewer than two bytes are left, so the prefix cannot be read. Moving pos past len
                // makes the following fields take the "not reached" branch.
                if (pos + 2 > len) {
                    pos = len + 1;
                    break;
                }
                // The one-byte length forms also occupy two bytes before the text; the second is
                // the marker, which is skipped unread.
                pos += 2 + (fd[0] == dft_Str16 ? GetU16(bytes + pos) : bytes[pos]);
            }
        } else {
            offsets[i] = static_cast<int>(pos);
            pos += static_cast<int64_t>(elems) * FieldByteSize(fd[0], false, nullptr);
        }
    }
}

bool TStructDict::Locate(const S_FieldRef& ref, int* pos, int* len) const {
    if (ref.Rec == nullptr || ref.FieldOffs == nullptr) return false;
    const uint8_t* d = Descriptor(ref.StructNo);
    if (ref.FieldNo < 0 || ref.FieldNo >= GetU16(d + 2)) return false;
    const uint8_t* fd = d + kDescrHeaderSize + ref.FieldNo * kFieldDescrSize;
    const int dim = GetU16(fd + 1);
    if (ref.ElemNo < 0 || ref.ElemNo >= std::max(dim, 1)) return false;

    // The smaller of length and capacity bounds the reads, so an overlong len cannot lead them
    // outside the buffer.
    const int recLen = std::min<int>(ref.Rec->len, ref.Rec->Capacity());
    const auto* bytes = reinterpret_cast<const uint8_t*>(ref.Rec->data.data());
    int64_t p = ref.FieldOffs[ref.FieldNo];
    if (IsStringType(fd[0])) {
        // String elements vary in length, so the walk goes from the first one through each prefix.
        // With "ab" and "c" at offset 2, element 1 has its text at 2 + 2 + 2 = 6.
        for (int e = 0;; ++e) {
            // Below 2 there would be no room for the prefix at p - 2. Offsets past the data, as
            // FieldOffsets gives them for unreached fields, fail here too.
            if (p < 2 || p > recLen) return false;
            const int l = fd[0] == dft_Str16 ? GetU16(bytes + p - 2) : bytes[p - 2];
            if (p + l > recLen) return false;
            if (e == ref.ElemNo) {
                *pos = static_cast<int>(p);
                *len = l;
                return true;
            }
            p += l + 2;
        }
    }
    const int size = FieldByteSize(fd[0], false, nullptr);
    p += static_cast<int64_t>(ref.ElemNo) * size;
    if (p < 0 || p + size > recLen) return false;
    *pos = static_cast<int>(p);
    *len = size;
    return true;
}

bool TStructDict::GetFieldValue(S_FieldRef* ref) const {
    int pos = 0, len = 0;
    if (ref == nullptr || !Locate(*ref, &pos, &len)) return false;
    ref->Type = FieldType(ref->StructNo, ref->FieldNo);
    ref->Len = len;
    // An empty string is reported as null with Len 0; the call still succeeds.
    ref->Value = IsStringType(ref->Type) && len == 0 ? nullptr : ref->Rec->data.data() + pos;
    return true;
}

bool TStructDict::SetFieldValue(S_FieldRef* ref) const {
    // This call checks the reference and fills Type. The position is then taken from Locate again,
    // because Value is null for an empty string.
    if (!GetFieldValue(ref)) return false;
    WRec& rec = *ref->Rec;
    int pos = 0, oldLen = 0;
    Locate(*ref, &pos, &oldLen);
    char* data = rec.data.data();
    if (!IsStringType(ref->Type)) {
        // The caller's NewLen is replaced by the type's size. A null NewValue leaves the bytes
        // alone and still returns true.
        ref->NewLen = FieldByteSize(ref->Type, false, nullptr);
        if (ref->NewValue != nullptr) std::memcpy(data + pos, ref->NewValue, ref->NewLen);
        return true;
    }
    const int limit = ref->Type == dft_Str16 ? 0xFFFF : 0xFF;
    if (ref->NewLen < 0 || ref->NewLen > limit)
        throw Exception("Строка длиной " + std::to_string(ref->NewLen) + " не помещается в поле " +
                            std::to_string(ref->FieldNo) + " структуры " + std::to_string(ref->StructNo),
                        0);
    if (ref->NewLen > 0 && ref->NewValue == nullptr) return false;
    const int recLen = std::min<int>(rec.len, rec.Capacity());
    // Only the length difference counts: a 20-byte record whose text goes from 3 to 5 bytes grows
    // to 22. The checks come before the first write, so a refusal leaves the record intact.
    const int grown = recLen + ref->NewLen - oldLen;
    if (grown > rec.Capacity() || grown > 0xFFFF)
        throw Exception("Запись структуры " + std::to_string(ref->StructNo) + " длиной " +
                            std::to_string(grown) + " не помещается в буфер записи (" +
                            std::to_string(rec.Capacity()) + ")",
                        0);
    if (ref->Type == dft_Str16)
        PutU16(data + pos - 2, static_cast<uint16_t>(ref->NewLen));
    else
        data[pos - 2] = static_cast<char>(ref->NewLen);
    // The tail must move before the new text is copied, or a longer text would overwrite it.
    // NewValue must therefore not point into this record's data.
    std::memmove(data + pos + ref->NewLen, data + pos + oldLen, recLen - (pos + oldLen));
    if (ref->NewLen > 0) std::memcpy(data + pos, ref->NewValue, ref->NewLen);
    rec.len = static_cast<uint16_t>(grown);
    return true;
}
