#pragma once

#include <cstdint>
#include <string>

// Readers that take little-endian values out of record data at a moving cursor. They trust the
// data: the caller guarantees that the bytes read are there.
uint8_t FetchU8(const char** cursor);
uint16_t FetchU16(const char** cursor);
uint32_t FetchU32(const char** cursor);
int32_t FetchI32(const char** cursor);
double FetchDouble(const char** cursor);
// An IEEE single, widened.
double FetchFloat(const char** cursor);
// A uint16 length, then that many bytes; the cursor ends 2 + length bytes further on.
void FetchCountedStr(const char** cursor, std::string* result);

// The characters from the cursor up to the first NUL, stop1 or stop2. The cursor is left on that
// character, or just past it when it is stop1 and bit 0 of flags is set.
constexpr uint8_t kSkipStop = 1;
void NextToken(const char** cursor, char stop1, char stop2, std::string* result, uint8_t flags);
