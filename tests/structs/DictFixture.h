/*
 * Helpers that let the dictionary tests run without a file: one builds a dictionary over blocks in
 * memory, the other holds a raw object whose strings are released with it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DictBlocks.h"
#include "structs/StrHandle.h"
#include "structs/StructDict.h"

// A dictionary over blocks built in memory, kept alive with it.
class MemoryDict {
public:
    explicit MemoryDict(const std::vector<DictStruct>& structs)
        : blocks_(BuildDictBlocks(structs)),
          dict_(blocks_.Descr.data(), static_cast<int>(blocks_.Descr.size()), blocks_.Offsets.data(),
                static_cast<int>(blocks_.Offsets.size())) {}
    TStructDict& operator*() { return dict_; }
    TStructDict* operator->() { return &dict_; }

private:
    // Must stay declared before dict_: members are built in this order and destroyed in reverse,
    // so the dictionary never sees unfinished or freed blocks.
    DictBlocks blocks_;
    TStructDict dict_;
};

// A record object of structure n as raw bytes; its strings are released at the end.
class ObjectBuf {
public:
    // The vector starts zeroed, and a zero handle is an empty string, so the destructor may clear
    // an object that was never filled. The dictionary is held by reference and must outlive the
    // buffer.
    ObjectBuf(const TStructDict& dict, int n) : dict_(dict), n_(n), bytes_(dict.ObjectSize(n)) {}
    ~ObjectBuf() { dict_.ClearObject(n_, bytes_.data()); }
    // A copy would hold the same handles and release them a second time.
    ObjectBuf(const ObjectBuf&) = delete;
    ObjectBuf& operator=(const ObjectBuf&) = delete;

    uint8_t* Data() { return bytes_.data(); }
    int Size() const { return static_cast<int>(bytes_.size()); }
    void SetStr(int at, const std::string& text) { StrAssign(bytes_.data() + at, text); }
    std::string Str(int at) const { return std::string(StrView(bytes_.data() + at)); }

private:
    const TStructDict& dict_;
    int n_;
    std::vector<uint8_t> bytes_;
};

// Objects hold a handle in place of each string, so the tests count offsets in this unit.
constexpr int kH = sizeof(StrHandle);

inline std::string Bytes(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}
