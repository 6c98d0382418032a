#pragma once

#include <cstdint>

// Searches over 8-bit buffers given as pointer and length, and big-endian integers. Positions are
// 1-based, 0 meaning not found; a null pointer or an empty buffer finds nothing.

// Forward over len bytes; a negative len searches backward over -len bytes from the last of them
// and still counts the position from data.
int FindByte(const char* data, int len, char c);
// Index (1-based) of key among the byteLen / 4 values.
int FindDWord(const int32_t* values, int byteLen, int key);
// A length of 0 means up to the NUL; 0 when sub is longer than data.
int FindSubstr(const char* data, const char* sub, int dataLen, int subLen);
// The first character of s that occurs in the NUL-terminated set; len 0 means up to the NUL, and a
// NUL in s ends the scan.
int FindAnyOf(const char* s, int len, const char* set);
// The number of characters before the first one in set (or before the NUL or len). *foundPos, when
// given, is 0, or that count + 1 when a set character was found. A null set counts to the end.
int SpanNotInSet(const char* s, int len, const char* set, int* foundPos);
// 0-based index of the first stop1 or stop2, or the number of characters up to the NUL or len.
int IndexOfEither(const char* s, int len, char stop1, char stop2);

uint16_t Swap16(uint16_t v);
uint32_t Swap32(uint32_t v);
uint16_t ReadBE16(const uint8_t* p);
uint32_t ReadBE32(const uint8_t* p);
void WriteBE64(uint8_t* p, uint64_t v);
