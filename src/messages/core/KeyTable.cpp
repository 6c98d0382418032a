/*
 * Searches a table from the front; the first match wins. The table must contain the end key, as
 * nothing else stops the loop.
 */
#include "messages/core/KeyTable.h"

const KeyEntry* FindKeyEntry(const KeyEntry* Table, int Key, int EndKey) {
    for (const KeyEntry* e = Table; e->Key != EndKey; ++e)
        if (e->Key == Key) return e;
    return nullptr;
}

intptr_t LookupKeyValue(const KeyEntry* Table, int Key, int EndKey, int What) {
    const KeyEntry* e = FindKeyEntry(Table, Key, EndKey);
    if (!e) return 0;
    if (What == 0) return e->Value1;
    if (What == 1) return e->Value2;
    return reinterpret_cast<intptr_t>(e);
}
