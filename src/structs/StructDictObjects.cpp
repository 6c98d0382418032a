/*
 * Converts a structure between its object form, where strings are handles, and its packed form,
 * where they are length-prefixed text, and also clears, copies, compares and merges objects.
 * Nearly all of it walks the storage groups, moving one pointer through the object and, where
 * needed, another through the packed bytes. MergeFields walks the fields instead, as it decides
 * element by element. Packing measures first and writes second, so an object that does not fit
 * leaves the destination untouched.
 */
#include <algorithm>
#include <cstring>

#include "rtl/Exception.h"
#include "structs/StrHandle.h"
#include "structs/StructDict.h"
#include "structs/StructDictBytes.h"

namespace {

// The step from one string member to the next in an object. Object sizes depend on it, packed
// sizes do not.
constexpr int kHandle = sizeof(StrHandle);

// Meant for the two kinds with a one-byte length; what is not sgk_Str8A gets 0x82.
uint8_t MarkerOf(uint8_t kind) {
    return kind == sgk_Str8A ? 0x81 : 0x82;
}

// Groups of other kinds are passed over by the walks below and take no space in either form.
bool IsGroupKind(uint8_t kind) {
    return kind == sgk_Str16 || kind == sgk_Str8A || kind == sgk_Str8B || kind == sgk_Raw;
}

} // namespace

// A group's count means bytes for sgk_Raw and handles for the string kinds. Two strings and 6 raw
// bytes give 2 * kHandle + 6.
int TStructDict::ObjectSize(int N) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    int size = 0;
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        if (gd[0] == sgk_Raw)
            size += GetU16(gd + 1);
        else if (IsGroupKind(gd[0]))
            size += GetU16(gd + 1) * kHandle;
    }
    return size;
}

int TStructDict::PackedSize(int N, const void* obj) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    const auto* o = static_cast<const uint8_t*>(obj);
    // Summed in 64 bits, as long texts could overflow an int. Example: strings "ab" and "" plus 4
    // raw bytes need 4 + 2 + 4 = 10.
    int64_t size = 0;
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            size += count;
            o += count;
        } else if (IsGroupKind(gd[0])) {
            // The limit is the largest length the prefix can hold. PackData relies on this check
            // when it narrows text sizes to one or two bytes.
            const size_t limit = gd[0] == sgk_Str16 ? 0xFFFF : 0xFF;
            for (int s = 0; s < count; ++s, o += kHandle) {
                const size_t len = StrView(o).size();
                if (len > limit)
                    throw Exception("Строка длиной " + std::to_string(len) +
                                        " не помещается в запись структуры " + std::to_string(N),
                                    0);
                size += 2 + static_cast<int64_t>(len);
            }
        }
    }
    // An oversized sum is held at the int maximum instead of wrapping to a small or negative
    // number that would pass PackData's capacity test.
    return static_cast<int>(std::min<int64_t>(size, 0x7FFFFFFF));
}

int TStructDict::PackData(int N, const void* obj, void* dest, int capacity) const {
    // This call throws for a string that is too long, so both reasons for refusal are dealt with
    // before dest is touched.
    const int size = PackedSize(N, obj);
    if (size > capacity)
        throw Exception("Запись структуры " + std::to_string(N) + " длиной " + std::to_string(size) +
                            " не помещается в буфер записи (" + std::to_string(capacity) + ")",
                        0);
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    const auto* o = static_cast<const uint8_t*>(obj);
    auto* out = static_cast<uint8_t*>(dest);
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            std::memcpy(out, o, count);
            out += count;
            o += count;
            continue;
        }
        if (!IsGroupKind(gd[0])) continue;
        for (int s = 0; s < count; ++s, o += kHandle) {
            const std::string_view text = StrView(o);
            if (gd[0] == sgk_Str16) {
                PutU16(out, static_cast<uint16_t>(text.size()));
            } else {
                out[0] = static_cast<uint8_t>(text.size());
                out[1] = MarkerOf(gd[0]);
            }
            // The two prefix bytes are followed directly by the text, with no terminator. An empty
            // text has nothing to copy, and its view may hold a null pointer.
            if (!text.empty()) std::memcpy(out + 2, text.data(), text.size());
            out += 2 + text.size();
        }
    }
    return size;
}

int TStructDict::PackRec(int N, const void* obj, uint8_t type, WRec* rec) const {
    // Capacity is cut to 0xFFFF because the record's length is stored in 16 bits. Type and length
    // are set only after packing has succeeded, so an exception leaves both as they were.
    const int count = PackData(N, obj, rec->data.data(), std::min(rec->Capacity(), 0xFFFF));
    rec->type = static_cast<int8_t>(type);
    rec->len = static_cast<uint16_t>(count);
    return count;
}

// A string the data do not hold whole reads as empty, and so does every one after it; raw bytes
// beyond the data read as zero.
void TStructDict::UnpackData(int N, const void* data, int len, void* obj) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    const auto* in = static_cast<const uint8_t*>(data);
    auto* o = static_cast<uint8_t*>(obj);
    int64_t pos = 0;
    len = std::max(len, 0);
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            // The part of the group the data still cover. With len 10, pos 8 and count 5, two
            // bytes are copied and three are zeroed. Once pos is past len this is 0.
            const int have = static_cast<int>(std::clamp<int64_t>(len - pos, 0, count));
            if (have > 0) std::memcpy(o, in + std::min<int64_t>(pos, len), have);
            std::memset(o + have, 0, count - have);
            pos += count;
            o += count;
            continue;
        }
        if (!IsGroupKind(gd[0])) continue;
        for (int s = 0; s < count; ++s, o += kHandle) {
            // -1 stands for a prefix that does not lie wholly within the data. For the one-byte
            // forms only the length is read; the marker is not compared.
            int64_t l = -1;
            if (pos + 2 <= len) l = gd[0] == sgk_Str16 ? GetU16(in + pos) : in[pos];
            if (l < 0 || pos + 2 + l > len) {
                StrRelease(o);
                // Past the end, so later strings fail the prefix test and later raw groups are
                // filled with zeros. Without it, bytes of the broken string could be taken for the
                // next prefix.
                pos = len + 1;
                continue;
            }
            StrAssign(o, reinterpret_cast<const char*>(in + pos + 2), static_cast<size_t>(l));
            pos += 2 + l;
        }
    }
}

// Writes the packed form of an object with empty strings and zero bytes, without needing such an
// object. The record's type is not changed.
void TStructDict::EmptyRec(int N, WRec* rec) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    int size = 0;
    // An empty string still costs its two prefix bytes, a raw byte costs one: 3 strings and 10 raw
    // bytes make 16. The sum is needed first so that nothing is written when it exceeds the
    // buffer.
    for (int i = 0; i < g; ++i)
        if (IsGroupKind(gd[i * kGroupDescrSize]))
            size += GetU16(gd + i * kGroupDescrSize + 1) * (gd[i * kGroupDescrSize] == sgk_Raw ? 1 : 2);
    if (size > rec->Capacity())
        throw Exception("Запись структуры " + std::to_string(N) + " длиной " + std::to_string(size) +
                            " не помещается в буфер записи (" + std::to_string(rec->Capacity()) + ")",
                        0);
    auto* out = reinterpret_cast<uint8_t*>(rec->data.data());
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        // An empty Str16 is just a zero uint16, so it can be zeroed along with raw bytes. The
        // one-byte forms need their marker even when empty, as PackData writes it.
        if (gd[0] == sgk_Raw || gd[0] == sgk_Str16) {
            const int bytes = gd[0] == sgk_Raw ? count : 2 * count;
            std::memset(out, 0, bytes);
            out += bytes;
        } else if (IsGroupKind(gd[0])) {
            for (int s = 0; s < count; ++s, out += 2) {
                out[0] = 0;
                out[1] = MarkerOf(gd[0]);
            }
        }
    }
    rec->len = static_cast<uint16_t>(size);
}

// Strings go through StrRelease rather than being zeroed, since they are handles. The result is
// the number of object bytes walked, the same as ObjectSize(N).
int TStructDict::ClearObject(int N, void* obj) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    auto* o = static_cast<uint8_t*>(obj);
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            std::memset(o, 0, count);
            o += count;
        } else if (IsGroupKind(gd[0])) {
            for (int s = 0; s < count; ++s, o += kHandle) StrRelease(o);
        }
    }
    return static_cast<int>(o - static_cast<uint8_t*>(obj));
}

// Strings are assigned through StrAssign, not copied as handle bytes. Both objects must have
// structure N's layout, because the pointers advance in step.
void TStructDict::CopyObject(int N, const void* src, void* dst) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    const auto* s = static_cast<const uint8_t*>(src);
    auto* d = static_cast<uint8_t*>(dst);
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            std::memmove(d, s, count);
            s += count;
            d += count;
        } else if (IsGroupKind(gd[0])) {
            for (int k = 0; k < count; ++k, s += kHandle, d += kHandle) StrAssign(d, StrView(s));
        }
    }
}

// Strings compare by text, so different handles with the same text are equal. Raw members compare
// by bytes, so a floating-point 0.0 and -0.0 count as different.
bool TStructDict::ObjectsEqual(int N, const void* a, const void* b) const {
    int g = 0;
    const uint8_t* gd = Groups(N, &g);
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    for (int i = 0; i < g; ++i, gd += kGroupDescrSize) {
        const int count = GetU16(gd + 1);
        if (gd[0] == sgk_Raw) {
            if (std::memcmp(x, y, count) != 0) return false;
            x += count;
            y += count;
        } else if (IsGroupKind(gd[0])) {
            for (int k = 0; k < count; ++k, x += kHandle, y += kHandle)
                if (StrView(x) != StrView(y)) return false;
        }
    }
    return true;
}

// The fields walk the same members as the groups (the dictionary was checked for it when made).
bool TStructDict::MergeFields(int N, const void* base, void* target, const void* source) const {
    const uint8_t* d = Descriptor(N);
    const int f = GetU16(d + 2);
    const auto* b = static_cast<const uint8_t*>(base);
    auto* t = static_cast<uint8_t*>(target);
    const auto* s = static_cast<const uint8_t*>(source);
    bool copied = false;
    for (int i = 0; i < f; ++i) {
        const uint8_t* fd = d + kDescrHeaderSize + i * kFieldDescrSize;
        const int elems = std::max<int>(GetU16(fd + 1), 1);
        const int size = IsStringType(fd[0]) ? kHandle : FieldByteSize(fd[0], false, nullptr);
        // Types without a value have size 0 and are skipped, so the three pointers stay in step
        // with the object layout.
        for (int e = 0; e < elems && size > 0; ++e, b += size, t += size, s += size) {
            if (IsStringType(fd[0])) {
                if (StrView(b) != StrView(t)) continue;
                StrAssign(t, StrView(s));
            } else {
                if (std::memcmp(b, t, size) != 0) continue;
                std::memmove(t, s, size);
            }
            copied = true;
        }
    }
    return copied;
}
