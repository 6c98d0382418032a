#pragma once

#include <cstdint>
#include <vector>

// The longest record data that the readers accept, and the default capacity of a record buffer.
constexpr int MaxRecLen = 20000;
// The link of a record that the next record follows directly.
constexpr int32_t NextFollows = -1;

// One record of a record file in memory: the three header fields and the data buffer. The buffer's
// size is the record's capacity, fixed at construction; readers refuse longer data rather than
// overrun it.
struct WRec {
    WRec() : WRec(MaxRecLen) {}
    explicit WRec(int capacity) : data(capacity > 0 ? static_cast<size_t>(capacity) : 0) {}

    int Capacity() const { return static_cast<int>(data.size()); }

    int8_t type = 0; // bit 7 set (negative): deleted
    int32_t link = NextFollows;
    uint16_t len = 0;
    std::vector<char> data;
};
