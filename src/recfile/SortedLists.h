#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rtl/List.h"

// Binary search, sorted insertion, removal and quick sort over lists of item pointers and arrays of
// fixed-size records.
//
// Byte keys are keyLen bytes compared with memcmp. A list item's key is inline when keyLen is
// negative (its -keyLen bytes lie in the item at keyOffset; base is not used) or indirect when keyLen
// is positive: the item holds at keyOffset a pointer-sized value, unaligned, and the key lies at base
// + that value, so that with a null base the value is the key's address. Array record i has its key
// at data + recSize * i + keyOffset.
//
// The searches answer the index of an item whose key equals key (*found true; among equal keys the
// first one the halving meets), else the index where key would go (*found false).

int FindInSortedList(const TList* list, const void* key, int keyLen, bool* found, const char* base,
                     int keyOffset);

// The sign of memcmp(a, b, len), worked out eight bytes at a time: the comparison of byte keys that
// the searches here, and the sorts of indexes kept by them, run most.
inline int CompareKeyBytes(const void* a, const void* b, int len) {
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    auto bigEndian = [](const unsigned char* x) {
        return uint64_t{x[0]} << 56 | uint64_t{x[1]} << 48 | uint64_t{x[2]} << 40 | uint64_t{x[3]} << 32 |
               uint64_t{x[4]} << 24 | uint64_t{x[5]} << 16 | uint64_t{x[6]} << 8 | uint64_t{x[7]};
    };
    for (; len >= 8; len -= 8, p += 8, q += 8) {
        const uint64_t x = bigEndian(p), y = bigEndian(q);
        if (x != y) return x < y ? -1 : 1;
    }
    for (; len > 0; --len, ++p, ++q)
        if (*p != *q) return *p < *q ? -1 : 1;
    return 0;
}

namespace sorted_lists_detail {

// The first eight bytes of a key of len bytes as a number that orders as the bytes do (zeros past the
// key's end).
inline uint64_t KeyHead(const char* key, int len) {
    uint64_t head = 0;
    for (int i = 0; i < 8; ++i) head = head << 8 | (i < len ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// The halving shared by lists, arrays and other sequences: keyAt(i) is the key of item i, and the last
// item is count - 1; the array search starts its upper bound at count, which the list search does not.
// That difference decides which of several equal keys is found, so both are kept.
template <class KeyAt>
int FindSorted(const void* key, int count, int len, int hi, bool* found, KeyAt keyAt) {
    *found = false;
    if (count <= 0) return 0;
    if (CompareKeyBytes(key, keyAt(0), len) < 0) return 0;
    if (CompareKeyBytes(key, keyAt(count - 1), len) > 0) return count;
    int lo = 0;
    // The key does not sort after the last item, whatever the order of the others, so lo never
    // passes count - 1 and no mid reaches count, even when hi starts there.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareKeyBytes(key, keyAt(mid), len);
        if (c == 0) {
            *found = true;
            return mid;
        }
        if (lo == hi) return c > 0 ? lo + 1 : lo;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace sorted_lists_detail

// FindInSortedList over any sequence of count items sorted by their keys of keyLen bytes, keyAt(i)
// giving the address of item i's key: for indexes kept in other containers than a TList.
template <class KeyAt>
int FindInSortedKeys(const void* key, int count, int keyLen, bool* found, KeyAt keyAt) {
    return sorted_lists_detail::FindSorted(key, count, keyLen, count - 1, found, keyAt);
}
// Finds with a null base; inserts item where key would go unless found. Returns the index.
int InsertSorted(TList* list, const void* key, void* item, bool* found, int keyOffset, int keyLen);
int FindInSortedArray(const char* data, const void* key, int count, bool* found, int keyOffset, int keyLen,
                      int recSize);
// Unless found, moves the records from the index on up by one and copies rec (recSize bytes) into the
// gap; *count grows by one. capacity is the number of records the array has room for: an insert into a
// full array raises before anything moves. Returns the index.
int InsertSortedArray(char* data, const void* key, const void* rec, bool* found, int* count, int capacity,
                      int keyOffset, int keyLen, int recSize);
// True, changing nothing, for a null array or an index outside 0 .. *count - 1; otherwise the
// following records move down, the freed last record is zero-filled, *count shrinks and the result
// is false.
bool RemoveFromArray(char* data, int index, int recSize, int* count);

// A comparison of the second family: negative when item sorts before key, 0 when equal, positive
// after. context and extra are passed through unchanged.
using TListCompare = int (*)(void* context, void* item, void* key, int extra);

// Lower bound: *index := the first position whose item does not sort before key (Count when all do).
// Returns whether an equal item was met. An empty list gives *index = -1 and false.
bool FindInListFn(const TList* list, void* key, int* index, int extra, TListCompare compare, void* context);
// A cursor over the items equal to key. Called with *index = Count it searches and stops on the
// first equal item (the result says whether there is one); every further call advances *index by
// one and says whether that item exists and equals key. An empty list or a negative *index gives -1 and
// false.
bool FindNextInListFn(const TList* list, void* key, int* index, int extra, TListCompare compare,
                      void* context);
// Inserts item before any equal items; returns its index.
int InsertInListFn(TList* list, void* item, int extra, TListCompare compare, void* context);
// Quick sort in place (middle pivot; equal items may change their order).
void SortListFn(TList* list, int extra, TListCompare compare, void* context);
// The same, and *tracked, an item index, follows its item through every exchange.
void SortListTracked(TList* list, int* tracked, int extra, TListCompare compare, void* context);

// Sorts items by the len bytes at keyOf(item) as std::stable_sort does with the comparison
// CompareKeyBytes(keyOf(a), keyOf(b), len) < 0, so that items with equal keys keep their order, but
// with each key's first eight bytes beside its item, so that most comparisons stay in one array
// instead of following two pointers.
template <class Item, class KeyOf>
void SortByKeyBytes(std::vector<Item>& items, int len, KeyOf keyOf) {
    struct Entry {
        uint64_t head;
        Item item;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Item& item : items) entries.push_back({sorted_lists_detail::KeyHead(keyOf(item), len), item});
    const int rest = len - 8;
    std::stable_sort(entries.begin(), entries.end(), [&keyOf, rest](const Entry& a, const Entry& b) {
        if (a.head != b.head) return a.head < b.head;
        return rest > 0 && CompareKeyBytes(keyOf(a.item) + 8, keyOf(b.item) + 8, rest) < 0;
    });
    for (size_t i = 0; i < items.size(); ++i) items[i] = entries[i].item;
}
