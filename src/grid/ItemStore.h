#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "grid/GridTypes.h"

// Where a grid keeps its index items and their keys: items in blocks (a freed one is reused), keys
// in an arena freed as a whole. A line then costs its item, its key bytes and its list slot, nothing
// per allocation, so that an index over many lines stays small.
class KeyArena {
public:
    // len zero-filled bytes, valid until Clear.
    char* Alloc(int len);
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    int used_ = 0;
    int size_ = 0;
};

class ItemStore {
public:
    // A zero-filled item.
    TZTabIndex* NewItem();
    // The item's place is reused; its key stays in the arena until Clear.
    void FreeItem(TZTabIndex* item);
    // Whether item is one of this store's and not let go.
    bool IsLive(const TZTabIndex* item) const;
    // The live items, sorted by address: what the checked build looks items up in.
    std::vector<const TZTabIndex*> LiveItems() const;
    TZTabDIndex* NewSecondaryItem();
    // Every item and main key gone.
    void Clear();
    // Every secondary item and key gone.
    void ClearSecondary();

    KeyArena MainKeys;
    KeyArena SecondaryKeys;

private:
    std::deque<TZTabIndex> items_;
    std::vector<TZTabIndex*> free_;
    std::deque<TZTabDIndex> secondaryItems_;
};
