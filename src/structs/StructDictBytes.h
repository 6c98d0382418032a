#pragma once

#include <cstdint>
#include <cstring>

// Little-endian values at any address of the dictionary's blocks and of packed records.
inline uint16_t GetU16(const void* p) {
    uint8_t b[2];
    std::memcpy(b, p, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

inline uint32_t GetU32(const void* p) {
    uint8_t b[4];
    std::memcpy(b, p, 4);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

inline void PutU16(void* p, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::memcpy(p, b, 2);
}

inline bool IsStringType(int type) {
    return type == 1 || type == 33 || type == 34;
}
