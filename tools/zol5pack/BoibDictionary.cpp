#include "BoibDictionary.h"

#include <cstdlib>
#include <map>

#include "BoibBuilder.h"
#include "BoibLayouts.h"
#include "recfile/BoibFile.h"
#include "structs/StructDict.h"

namespace {

using Fields = std::vector<DictField>;

// A field of n elements: dimension 0 for one.
DictField Array(uint8_t type, int n) {
    return {type, static_cast<uint16_t>(n > 1 ? n : 0)};
}

// n bytes of fixed-size fields: a double, an array of int32, then a word and a byte as needed.
void AddBytes(Fields& fields, int n) {
    if (n >= 8) {
        fields.push_back({dft_Double});
        n -= 8;
    }
    if (n >= 4) fields.push_back(Array(dft_Longint, n / 4));
    if (n % 4 >= 2) fields.push_back({dft_Word});
    if (n % 2 == 1) fields.push_back({dft_Byte});
}

void AddStrings(Fields& fields, int n) {
    if (n > 4) {
        fields.push_back(Array(dft_Str16, n));
        return;
    }
    for (int i = 0; i < n; ++i) fields.push_back({dft_Str16});
}

// The fields of a layout such as "38B 10S".
Fields FieldsOf(const char* runs) {
    Fields fields;
    for (const char* p = runs; *p != '\0';) {
        char* end = nullptr;
        const int n = static_cast<int>(std::strtol(p, &end, 10));
        if (*end == 'B')
            AddBytes(fields, n);
        else
            AddStrings(fields, n);
        p = end + 1;
        while (*p == ' ') ++p;
    }
    return fields;
}

// The structures whose fields code reads, typed as it reads them.
const std::map<int, Fields>& TypedStructures() {
    static const std::map<int, Fields> typed = [] {
        std::map<int, Fields> m;
        Fields f100 = {{dft_Longint}};
        AddBytes(f100, 29);
        f100.push_back({dft_Longint});
        f100.push_back({dft_Byte});
        AddStrings(f100, 10);
        m[100] = f100;

        Fields f181;
        AddBytes(f181, 77);
        f181.push_back({dft_Byte}); // saving state
        f181.push_back({dft_Str16});
        m[181] = f181;

        Fields f899 = {{dft_Integer}, {dft_Str16}, {dft_Byte}};
        for (int i = 0; i < 15; ++i) f899.push_back({dft_Str16});
        m[899] = f899;

        Fields f1454 = {{dft_Longint}, {dft_Word}, {dft_Double}};
        AddBytes(f1454, 33);
        AddStrings(f1454, 19);
        m[1454] = f1454;
        return m;
    }();
    return typed;
}

} // namespace

std::vector<DictStruct> BoibStructures() {
    std::vector<DictStruct> structs;
    for (const BoibLayout& layout : BoibLayouts) {
        const auto typed = TypedStructures().find(layout.No);
        structs.push_back(
            MakeStruct(layout.No, typed != TypedStructures().end() ? typed->second : FieldsOf(layout.Runs)));
    }
    // Named by a screen's record kind, with no record class: the lines of a work list.
    structs.push_back(MakeStruct(125, FieldsOf("20B 1S 8B 1S")));
    return structs;
}

void AddStructDict(BoibBuilder& boib) {
    boib.LogFile(kStructDictLogFile) = DictRecords(BuildDictBlocks(BoibStructures()), kDictChunk);
}
