#pragma once

#include <cstdint>
#include <string>

#include "recfile/WRec.h"

// The bytes of a stored record: type (1), link (4), length (2), all little-endian, then the data.
constexpr int RecHeaderSize = 7;

// The record that ends every record stream: type 0, link -1, length 1, data "@".
constexpr int EndRecordSize = 8;
extern const uint8_t EndRecordBytes[EndRecordSize];

void DecodeRecHeader(const uint8_t* bytes, WRec& rec);
void EncodeRecHeader(const WRec& rec, uint8_t* bytes);

// A live record whose only data byte is "@" ends the stream, whatever its type code.
bool IsEndRecord(const WRec& rec);

uint32_t GetU32(const uint8_t* bytes);
void PutU32(uint8_t* bytes, uint32_t value);

// Error 11, a record too long for the reader: the file name, "( " + the length + ")", the limit and
// the record's offset in 8 hex digits, as '|'-separated parameters.
[[noreturn]] void RaiseRecordTooLong(const std::string& fileName, int len, int limit, int pos);
// Error 10, a record address that leads to no record: the file name and the address, '|'-separated.
[[noreturn]] void RaiseBadAddress(const std::string& fileName, int pos);
// The offset of a record in messages: 8 upper-case hex digits.
std::string OffsetText(int pos);
