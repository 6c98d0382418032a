#pragma once

#include <cstdint>
#include <deque>
#include <map>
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

// Items live in blocks whose addresses the store knows, with a mark per place, so that whether an
// item is the store's own and live is answered in the log of the blocks: cheap enough for every
// build to ask of each item put in.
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
    static constexpr int kBlockItems = 256;
    // An item on an even address: the item is packed, and its 16-bit fields are read in place.
    struct alignas(2) Slot {
        TZTabIndex Item;
    };
    // The place of an item in the store, -1 when it is none of the store's.
    int SlotOf(const TZTabIndex* item) const;

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    // Each block's address, with the block's number.
    std::map<uintptr_t, int> blockAt_;
    std::vector<bool> live_;
    int used_ = 0;
    std::vector<TZTabIndex*> free_;
    std::deque<TZTabDIndex> secondaryItems_;
};
