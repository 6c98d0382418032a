#pragma once

// The input of fuzz_struct_dict: a uint16 count of record bytes, the records of the dictionary's
// logical file as uint16 length + data each, a uint16 structure number from which the structures
// are walked, then the packed record walked under each of them.
#include <cstdint>
#include <string>
#include <vector>

struct StructDictInput {
    std::vector<std::string> Records;
    uint16_t Start = 0;
    std::string Packed;
};

inline std::string EncodeStructDictInput(const StructDictInput& in) {
    std::string recs;
    for (const std::string& r : in.Records) {
        recs += static_cast<char>(r.size() & 0xFF);
        recs += static_cast<char>(r.size() >> 8);
        recs += r;
    }
    return std::string{static_cast<char>(recs.size() & 0xFF), static_cast<char>(recs.size() >> 8)} + recs +
           std::string{static_cast<char>(in.Start & 0xFF), static_cast<char>(in.Start >> 8)} + in.Packed;
}

inline StructDictInput DecodeStructDictInput(const uint8_t* data, size_t size) {
    StructDictInput in;
    if (size < 2) return in;
    size_t recs = data[0] | data[1] << 8;
    recs = recs < size - 2 ? recs : size - 2;
    for (size_t p = 2; p + 2 <= 2 + recs;) {
        size_t len = data[p] | data[p + 1] << 8;
        p += 2;
        len = len < 2 + recs - p ? len : 2 + recs - p;
        in.Records.emplace_back(reinterpret_cast<const char*>(data + p), len);
        p += len;
    }
    size_t p = 2 + recs;
    if (p + 2 <= size) {
        in.Start = static_cast<uint16_t>(data[p] | data[p + 1] << 8);
        p += 2;
    }
    in.Packed.assign(reinterpret_cast<const char*>(data + p), size - p);
    return in;
}
