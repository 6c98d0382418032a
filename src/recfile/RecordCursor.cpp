/*
 * Decodes little-endian numbers, counted strings and delimited tokens from record data through a
 * cursor the caller owns. The numeric readers share one loop that assembles bytes, so neither the
 * host's byte order nor the data's alignment matters, and the floating-point ones copy the
 * assembled bits into a value of their type.
 */
#include "recfile/RecordCursor.h"

#include <cstring>

namespace {

uint64_t FetchLE(const char** cursor, int size) {
    const auto* p = reinterpret_cast<const unsigned char*>(*cursor);
    uint64_t v = 0;
    // Runs from the last byte down, so the first one ends up lowest: bytes 34 12 give 0x12, then
    // 0x1234.
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
    *cursor += size;
    return v;
}

} // namespace

uint8_t FetchU8(const char** cursor) {
    return static_cast<uint8_t>(FetchLE(cursor, 1));
}

uint16_t FetchU16(const char** cursor) {
    return static_cast<uint16_t>(FetchLE(cursor, 2));
}

uint32_t FetchU32(const char** cursor) {
    return static_cast<uint32_t>(FetchLE(cursor, 4));
}

int32_t FetchI32(const char** cursor) {
    return static_cast<int32_t>(FetchU32(cursor));
}

double FetchDouble(const char** cursor) {
    uint64_t bits = FetchLE(cursor, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double FetchFloat(const char** cursor) {
    uint32_t bits = FetchU32(cursor);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void FetchCountedStr(const char** cursor, std::string* result) {
    uint16_t length = FetchU16(cursor);
    result->assign(*cursor, length);
    *cursor += length;
}

void NextToken(const char** cursor, char stop1, char stop2, std::string* result, uint8_t flags) {
    const char* p = *cursor;
    const char* start = p;
    while (*p && *p != stop1 && *p != stop2) ++p;
    result->assign(start, p);
    // Testing *p first keeps the cursor on the terminating NUL even when stop1 is itself NUL.
    if (*p && *p == stop1 && (flags & kSkipStop)) ++p;
    *cursor = p;
}
