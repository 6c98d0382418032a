#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "recfile/WFile.h"
#include "recfile/WRec.h"

// A record of the type holding data, with room for the longest record (or for data, when longer).
inline WRec Rec(int8_t type, const std::string& data) {
    WRec rec(std::max(MaxRecLen, static_cast<int>(data.size())));
    rec.type = type;
    rec.len = static_cast<uint16_t>(data.size());
    std::copy(data.begin(), data.end(), rec.data.begin());
    return rec;
}

// The data of every record of logical file n, in the order the reader reaches them.
inline std::vector<std::string> LogFile(WFile& file, int n) {
    std::vector<std::string> got;
    file.OpenLogFile(n);
    WRec rec;
    while (file.ReadRec(rec)) got.push_back(std::string(rec.data.data(), rec.len));
    return got;
}

// Where the records of logical file n lie, in reading order, its end record last.
inline std::vector<int> Positions(WFile& file, int n) {
    std::vector<int> at;
    file.OpenLogFile(n);
    WRec rec;
    while (file.ReadRec(rec)) at.push_back(file.LastRecPos());
    at.push_back(file.LastRecPos());
    return at;
}

// Logical file n written anew: a record of type 0 holding each text, kept.
inline void WriteTexts(WFile& file, int n, const std::vector<std::string>& texts) {
    file.OpenLogFileWrite(n);
    for (const std::string& t : texts) file.AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
    file.CloseLogFile(n, true);
}
