#pragma once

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
