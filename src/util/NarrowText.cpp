/*
 * Scans byte buffers in a straight line and converts integers between byte orders. The Find
 * functions stop at the first match and add 1 to its index, which frees 0 to mean no match, while
 * IndexOfEither returns a plain offset. The integer helpers work by shifts and arithmetic, so the
 * big-endian ones give the same result on every machine.
 */
#include "util/NarrowText.h"

#include <cstring>

namespace {

// The length to scan: len, or up to the NUL when len is 0 (a NUL within len ends it too).
int ScanLength(const char* s, int len) {
    int n = 0;
    while ((len == 0 || n < len) && s[n]) ++n;
    return n;
}

bool InSet(const char* set, char c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

} // namespace

int FindByte(const char* data, int len, char c) {
    if (!data) return 0;
    if (len >= 0) {
        for (int i = 0; i < len; ++i)
            if (data[i] == c) return i + 1;
    } else {
        // A len of -5 starts at index 4 and goes down, so 'a' in "abcab" is found at position 4.
        for (int i = -len - 1; i >= 0; --i)
            if (data[i] == c) return i + 1;
    }
    return 0;
}

int FindDWord(const int32_t* values, int byteLen, int key) {
    if (!values) return 0;
    // The division drops one to three bytes left over at the end.
    for (int i = 0; i < byteLen / 4; ++i)
        if (values[i] == key) return i + 1;
    return 0;
}

int FindSubstr(const char* data, const char* sub, int dataLen, int subLen) {
    if (!data || !sub) return 0;
    if (dataLen == 0) dataLen = static_cast<int>(std::strlen(data));
    if (subLen == 0) subLen = static_cast<int>(std::strlen(sub));
    if (subLen <= 0 || subLen > dataLen) return 0;
    // The bytes are compared as they are, so with explicit lengths a NUL is matched like any other
    // byte.
    for (int i = 0; i + subLen <= dataLen; ++i)
        if (std::memcmp(data + i, sub, subLen) == 0) return i + 1;
    return 0;
}

int FindAnyOf(const char* s, int len, const char* set) {
    if (!s || !set) return 0;
    for (int i = 0; (len == 0 || i < len) && s[i]; ++i)
        if (InSet(set, s[i])) return i + 1;
    return 0;
}

int SpanNotInSet(const char* s, int len, const char* set, int* foundPos) {
    if (foundPos) *foundPos = 0;
    if (!s) return 0;
    int i = 0;
    for (; (len == 0 || i < len) && s[i]; ++i) {
        if (set && InSet(set, s[i])) {
            if (foundPos) *foundPos = i + 1;
            return i;
        }
    }
    return i;
}

int IndexOfEither(const char* s, int len, char stop1, char stop2) {
    if (!s) return 0;
    const int n = ScanLength(s, len);
    for (int i = 0; i < n; ++i)
        if (s[i] == stop1 || s[i] == stop2) return i;
    return n;
}

uint16_t Swap16(uint16_t v) {
    // The shift is done in int and leaves a third byte, which the cast drops: 0x1234 gives 0x3412.
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

uint32_t Swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

uint16_t ReadBE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] * 256 + p[1]);
}

uint32_t ReadBE32(const uint8_t* p) {
    // The bytes are widened first, since shifting 0x80 or more by 24 would not fit an int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void WriteBE64(uint8_t* p, uint64_t v) {
    for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<uint8_t>(v);
}
