/*
 * Stores values into a record's buffer low byte first and adds their size to rec->len. Each writer
 * has its room checked before it touches the buffer, so a refused value changes neither data nor
 * length. The length is only added to, not worked out from the cursor, so a caller that rewrites a
 * record must reset len itself.
 */
#include "recfile/RecordPut.h"

#include <cstring>
#include <functional>
#include <limits>

#include "rtl/ErrorProtocol.h"

namespace {

// Checks that size bytes fit at the cursor within rec's buffer and its 16-bit length.
void CheckRoom(const WRec* rec, const char* cursor, size_t size) {
    const char* begin = rec->data.data();
    const char* end = begin + rec->data.size();
    // std::less_equal orders any two pointers, while a plain <= is unspecified for a cursor
    // outside the buffer.
    std::less_equal<const char*> le;
    bool inside = le(begin, cursor) && le(cursor, end) && size <= static_cast<size_t>(end - cursor);
    if (!inside || rec->len + size > std::numeric_limits<uint16_t>::max())
        RaiseErrorByNumber("Запись длиннее " + std::to_string(rec->Capacity()) + " байт", 0);
}

char* PutLE(WRec* rec, char* cursor, uint64_t value, size_t size) {
    CheckRoom(rec, cursor, size);
    for (size_t i = 0; i < size; ++i) cursor[i] = static_cast<char>(value >> 8 * i);
    rec->len = static_cast<uint16_t>(rec->len + size);
    return cursor + size;
}

} // namespace

char* PutU8(WRec* rec, char* cursor, uint8_t value) {
    return PutLE(rec, cursor, value, 1);
}

char* PutU16(WRec* rec, char* cursor, uint16_t value) {
    return PutLE(rec, cursor, value, 2);
}

char* PutU32(WRec* rec, char* cursor, uint32_t value) {
    return PutLE(rec, cursor, value, 4);
}

char* PutI32(WRec* rec, char* cursor, int32_t value) {
    return PutU32(rec, cursor, static_cast<uint32_t>(value));
}

char* PutDouble(WRec* rec, char* cursor, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutLE(rec, cursor, bits, 8);
}

char* PutCountedStr(WRec* rec, char* cursor, const std::string& value) {
    if (value.size() > std::numeric_limits<uint16_t>::max())
        RaiseErrorByNumber("Строка длиннее 65535 байт", 0);
    // Checks count and text together; otherwise a text that does not fit would leave its two count
    // bytes behind.
    CheckRoom(rec, cursor, 2 + value.size());
    cursor = PutU16(rec, cursor, static_cast<uint16_t>(value.size()));
    if (!value.empty()) std::memcpy(cursor, value.data(), value.size());
    // PutU16 has already added the count's 2 bytes; for "abc" this adds 3, making 5.
    rec->len = static_cast<uint16_t>(rec->len + value.size());
    return cursor + value.size();
}
