/*
 * Converts record headers between their seven stored bytes and a WRec, and builds the errors that
 * tell where a bad record lies. Both directions shift single bytes, so the stored form is the same
 * on every host. Only the header passes through here; the data is left to the caller.
 */
#include "recfile/RecordFormat.h"

#include <cstdio>

#include "rtl/ErrorProtocol.h"

const uint8_t EndRecordBytes[EndRecordSize] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x40};

uint32_t GetU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void PutU32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void DecodeRecHeader(const uint8_t* bytes, WRec& rec) {
    // The signed cast matters: byte 0xFF becomes -1, and a negative type marks a record as
    // deleted.
    rec.type = static_cast<int8_t>(bytes[0]);
    rec.link = static_cast<int32_t>(GetU32(bytes + 1));
    rec.len = static_cast<uint16_t>(bytes[5] | bytes[6] << 8);
}

void EncodeRecHeader(const WRec& rec, uint8_t* bytes) {
    bytes[0] = static_cast<uint8_t>(rec.type);
    PutU32(bytes + 1, static_cast<uint32_t>(rec.link));
    bytes[5] = static_cast<uint8_t>(rec.len);
    bytes[6] = static_cast<uint8_t>(rec.len >> 8);
}

bool IsEndRecord(const WRec& rec) {
    return rec.type >= 0 && rec.len == 1 && !rec.data.empty() && rec.data[0] == '@';
}

std::string OffsetText(int pos) {
    char text[16];
    // The cast prints a negative offset as its 32-bit pattern, -1 as FFFFFFFF, so the text stays
    // at eight digits.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(pos));
    return text;
}

void RaiseBadAddress(const std::string& fileName, int pos) {
    RaiseErrorByNumber(fileName + "|" + std::to_string(pos), 10);
}

void RaiseRecordTooLong(const std::string& fileName, int len, int limit, int pos) {
    RaiseErrorByNumber(
        fileName + "|( " + std::to_string(len) + ")|" + std::to_string(limit) + "|" + OffsetText(pos), 11);
}
