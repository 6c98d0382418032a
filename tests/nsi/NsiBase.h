#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DictBlocks.h"
#include "structs/StructDict.h"

// A record of the normative base as the tests write it.
struct NsiRecord {
    std::string Text3;
    std::string Text4;
    uint32_t Number = 0;
    uint32_t Flags = 0;
    int8_t Type = 0;
};

// Every structure's dictionary, installed as the program's global one for the object's lifetime.
class GlobalDict {
public:
    GlobalDict();
    ~GlobalDict();
    GlobalDict(const GlobalDict&) = delete;
    GlobalDict& operator=(const GlobalDict&) = delete;
    const TStructDict& Dict() const { return dict_; }

private:
    DictBlocks blocks_;
    TStructDict dict_;
};

// A compound base file whose logical file n + 1 holds files[n], packed as structure 100; the first
// text field carries a filler that takes no part in names. Returns each record's offset.
std::vector<std::vector<int>> WriteNsiBase(const TStructDict& dict, const std::string& path,
                                           const std::vector<std::vector<NsiRecord>>& files);
