#pragma once

#include <cstdint>

// A table of entries {key, value1, value2} searched in order up to the entry whose key is the end key.
struct KeyEntry {
    int Key;
    int Value1;
    int Value2;
};

// The entry of Key before the one of EndKey, or null.
const KeyEntry* FindKeyEntry(const KeyEntry* Table, int Key, int EndKey);
// Of the entry of Key: value1 (What 0), value2 (What 1) or, for any other What, its address; 0 when
// Key is absent.
intptr_t LookupKeyValue(const KeyEntry* Table, int Key, int EndKey, int What);
