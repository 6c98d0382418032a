/*
 * Stores integers and length-prefixed text as explicit little-endian bytes, built by shifts so
 * that the layout does not depend on the machine.
 */
#include "util/NarrowTypes.h"

#include <cstring>

uint32_t S_DW32::Value() const {
    return bytes_[0] | (uint32_t{bytes_[1]} << 8) | (uint32_t{bytes_[2]} << 16) | (uint32_t{bytes_[3]} << 24);
}

void S_DW32::SetValue(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t S_Str::Set(const char* src, uint16_t length) {
    if (!src) length = 0;
    // The record is resized before Text() is called, because resizing can move the buffer.
    SetLength(length);
    if (length) std::memcpy(Text(), src, length);
    return length;
}

uint16_t S_Str::Get(char* dst) const {
    if (!dst) return 0;
    const uint16_t length = Length();
    if (length) std::memcpy(dst, Text(), length);
    return length;
}

uint16_t S_Str::Length() const {
    // Through unsigned char, as a plain char of 0x80 or more could turn negative and spoil the
    // length.
    return static_cast<uint16_t>(static_cast<unsigned char>(record_[0]) |
                                 (static_cast<unsigned char>(record_[1]) << 8));
}

void S_Str::SetLength(uint16_t length) {
    record_.resize(2 + size_t{length}, '\0');
    record_[0] = static_cast<char>(length & 0xFF);
    record_[1] = static_cast<char>(length >> 8);
}
