#pragma once

#include <cstdint>
#include <string>

#include "recfile/WRec.h"

// Writers that store little-endian values into a record's data at a moving cursor, the
// counterparts of the Fetch readers: each returns the cursor behind the value and adds the bytes
// stored to rec->len. A value that would not fit in the record's buffer, or that would take its
// length past 65535, is refused with an error and nothing is stored.
char* PutU8(WRec* rec, char* cursor, uint8_t value);
char* PutU16(WRec* rec, char* cursor, uint16_t value);
char* PutU32(WRec* rec, char* cursor, uint32_t value);
char* PutI32(WRec* rec, char* cursor, int32_t value);
char* PutDouble(WRec* rec, char* cursor, double value);
// A uint16 byte count, then the bytes; a text longer than 65535 bytes is refused.
char* PutCountedStr(WRec* rec, char* cursor, const std::string& value);
