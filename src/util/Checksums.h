#pragma once

#include <cstdint>
#include <string>

// Additive checksums of the distribution package and of data files, and the short key of a name.
// The package builder computes the same sums; every rule here is exact to the bit.

// Adds the 64-bit sum of len bytes to the pair (lo, hi), read as the number hi * 2^32 + lo:
// the 8-byte blocks as little-endian uint64, then, from the start again, the 7-byte groups as
// 56-bit numbers, then a tail term for the len mod 7 bytes after the last group. Modulo 2^64.
// A len of 0 or less adds nothing.
void KSum64(const void* data, int len, uint32_t& lo, uint32_t& hi);
void KSum64Block(int len, const void* data, uint32_t& lo, uint32_t& hi);
void KSum64Text(const std::string& text, uint32_t& lo, uint32_t& hi);

// A KSum64 accumulator: the low sum, then the high sum.
struct S_KSum {
    uint32_t Lo = 0;
    uint32_t Hi = 0;

    void Create() { Lo = Hi = 0; }
    void Add(const void* data, int len, bool reset);
    void AddText(const std::string& text, bool reset);
    bool IsZero() const { return Lo == 0 && Hi == 0; }
};

// Adds the wrapped 32-bit sum of the bytes (4-byte values, then a 2-byte and a 1-byte tail) to sum
// and the number of times that sum wrapped past 2^32 to carries.
void KSum32(int len, const void* data, uint32_t& sum, uint32_t& carries);
void KSum32Block(int len, const void* data, uint32_t& sum, uint32_t& carries);

// CRC with the polynomial 0x4003, most significant bit first, over at most len bytes up to a NUL;
// the register starts from the length.
uint16_t Crc16(const char* text, int len);

// The 4-byte key of a name: first byte | Crc16 << 8 | (length AND 0xFF) << 24; len 0 means up to
// the NUL. 0 for a null or empty text.
uint32_t TextKey(const char* text, int len);
