/*
 * Searches, inserts into and sorts lists of pointers and flat arrays of fixed-size records. One
 * group compares keys found at an offset, the other calls the caller's compare function. The
 * searches rely on the data already being in the order they compare by. Inserts first search for
 * the position and then shift the later entries, which keeps that order.
 */
#include "util/SortedLists.h"

#include "rtl/ErrorProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A negative keyLen means the key lies inside the item at keyOffset. Otherwise the item holds an
// address there, relative to base; with a null base it is a plain pointer. It is read with memcpy
// because the field may be unaligned.
const char* ListKey(const TList* list, int index, int keyLen, const char* base, int keyOffset) {
    const char* item = static_cast<const char*>(list->Items(index));
    if (keyLen < 0) return item + keyOffset;
    uintptr_t value;
    std::memcpy(&value, item + keyOffset, sizeof value);
    return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(base) + value);
}

void QuickSort(TList* list, int left, int right, int* tracked, int extra, TListCompare compare,
               void* context) {
    int i = left;
    int j = right;
    // The pivot is kept as an item pointer, not an index, so exchanges cannot change what is
    // compared against. Equal items may change their order.
    void* pivot = list->Items((left + right) / 2);
    while (i <= j) {
        while (compare(context, list->Items(i), pivot, extra) < 0) ++i;
        while (compare(context, list->Items(j), pivot, extra) > 0) --j;
        if (i <= j) {
            // Keeps *tracked on the same item as it moves. The second test must be an else, or it
            // would undo the first.
            if (tracked) {
                if (*tracked == i)
                    *tracked = j;
                else if (*tracked == j)
                    *tracked = i;
            }
            list->Exchange(i, j);
            ++i;
            --j;
        }
    }
    if (left < j) QuickSort(list, left, j, tracked, extra, compare, context);
    if (i < right) QuickSort(list, i, right, tracked, extra, compare, context);
}

} // namespace

int FindInSortedList(const TList* list, const void* key, int keyLen, bool* found, const char* base,
                     int keyOffset) {
    const int count = list ? list->Count() : 0;
    const int len = keyLen < 0 ? -keyLen : keyLen;
    return FindInSortedKeys(key, count, len, found,
                            [&](int i) { return ListKey(list, i, keyLen, base, keyOffset); });
}

int InsertSorted(TList* list, const void* key, void* item, bool* found, int keyOffset, int keyLen) {
    const int index = FindInSortedList(list, key, keyLen, found, nullptr, keyOffset);
    // An item whose key is present is not added, and the index of the existing one is returned.
    // Unlike the search, this needs a list that is not null.
    if (*found) return index;
    if (index == list->Count())
        list->Add(item);
    else
        list->Insert(index, item);
    return index;
}

int FindInSortedArray(const char* data, const void* key, int count, bool* found, int keyOffset, int keyLen,
                      int recSize) {
    if (!data) count = 0;
    return sorted_lists_detail::FindSorted(key, count, keyLen, count, found, [&](int i) {
        // The offset is computed in ptrdiff_t, as 100000 records of 30000 bytes would already
        // overflow an int.
        return data + static_cast<std::ptrdiff_t>(recSize) * i + keyOffset;
    });
}

int InsertSortedArray(char* data, const void* key, const void* rec, bool* found, int* count, int capacity,
                      int keyOffset, int keyLen, int recSize) {
    const int index = FindInSortedArray(data, key, *count, found, keyOffset, keyLen, recSize);
    // Comes before the capacity check, so a key already present is found even in a full array.
    if (*found) return index;
    if (!data || *count >= capacity)
        RaiseErrorByNumber("Массив заполнен: нет места для " + std::to_string(*count + 1) + "-й записи", 0);
    char* at = data + static_cast<std::ptrdiff_t>(recSize) * index;
    // Moves the tail up one record; the ranges overlap, hence memmove. rec must not point into the
    // part being moved.
    std::memmove(at + recSize, at, static_cast<size_t>(recSize) * (*count - index));
    std::memcpy(at, rec, recSize);
    ++*count;
    return index;
}

// Returns true when nothing was removed. With 5 records and index 2, the count drops to 4, two
// records move down and slot 4 is zeroed.
bool RemoveFromArray(char* data, int index, int recSize, int* count) {
    if (!data || index < 0 || index >= *count) return true;
    --*count;
    char* at = data + static_cast<std::ptrdiff_t>(recSize) * index;
    std::memmove(at, at + recSize, static_cast<size_t>(recSize) * (*count - index));
    std::memset(data + static_cast<std::ptrdiff_t>(recSize) * *count, 0, recSize);
    return false;
}

bool FindInListFn(const TList* list, void* key, int* index, int extra, TListCompare compare, void* context) {
    const int count = list->Count();
    if (count == 0) {
        *index = -1;
        return false;
    }
    bool found = false;
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = compare(context, list->Items(mid), key, extra);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // Goes on to the left after a match, so the index ends on the first equal item: 20 in
            // 10, 20, 20, 30 gives 1. Without a match it is the place to insert.
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    *index = lo;
    return found;
}

bool FindNextInListFn(const TList* list, void* key, int* index, int extra, TListCompare compare,
                      void* context) {
    const int count = list->Count();
    if (count == 0 || *index < 0) {
        *index = -1;
        return false;
    }
    // The lower bound is already the first of the equal items.
    if (*index == count) return FindInListFn(list, key, index, extra, compare, context);
    ++*index;
    return *index < count && compare(context, list->Items(*index), key, extra) == 0;
}

int InsertInListFn(TList* list, void* item, int extra, TListCompare compare, void* context) {
    int index = 0;
    FindInListFn(list, item, &index, extra, compare, context);
    // An empty list reports -1, which becomes position 0. A new item goes before those equal to
    // it.
    if (index < 0) index = 0;
    list->Insert(index, item);
    return index;
}

void SortListFn(TList* list, int extra, TListCompare compare, void* context) {
    SortListTracked(list, nullptr, extra, compare, context);
}

void SortListTracked(TList* list, int* tracked, int extra, TListCompare compare, void* context) {
    if (list->Count() > 1) QuickSort(list, 0, list->Count() - 1, tracked, extra, compare, context);
}
