#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "recfile/WRec.h"

// A record of the type holding data, with room for the longest record (or for data, when longer).
inline WRec Rec(int8_t type, const std::string& data) {
    WRec rec(std::max(MaxRecLen, static_cast<int>(data.size())));
    rec.type = type;
    rec.len = static_cast<uint16_t>(data.size());
    std::copy(data.begin(), data.end(), rec.data.begin());
    return rec;
}
