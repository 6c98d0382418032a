/*
 * Hands out index items from fixed-size blocks and key bytes from an arena. A new item takes a
 * freed slot first, then the next unused one; live_ marks the slots in use, and blockAt_ turns a
 * bare pointer back into its slot. Clear ends every pointer given out.
 */
#include "grid/ItemStore.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kKeyBlock = 64 * 1024;
}

char* KeyArena::Alloc(int len) {
    if (len <= 0) return nullptr;
    // A key never spans two blocks: with 65530 bytes used, a key of 10 opens a new block and the
    // last 6 stay unused. A key longer than kKeyBlock gets a block of its own size.
    if (blocks_.empty() || used_ + len > size_) {
        size_ = std::max(len, kKeyBlock);
        blocks_.push_back(std::make_unique<char[]>(static_cast<size_t>(size_)));
        used_ = 0;
    }
    char* key = blocks_.back().get() + used_;
    used_ += len;
    std::memset(key, 0, static_cast<size_t>(len));
    return key;
}

void KeyArena::Clear() {
    blocks_.clear();
    used_ = 0;
    size_ = 0;
}

TZTabIndex* ItemStore::NewItem() {
    TZTabIndex* item;
    if (free_.empty()) {
        // used_ counts slots ever handed out, freed ones included, so it reaches the capacity only
        // when the last block is full.
        if (used_ == static_cast<int>(blocks_.size()) * kBlockItems) {
            blocks_.push_back(std::make_unique<Slot[]>(kBlockItems));
            blockAt_.emplace(reinterpret_cast<uintptr_t>(blocks_.back().get()),
                             static_cast<int>(blocks_.size()) - 1);
            live_.resize(blocks_.size() * kBlockItems);
        }
        item = &blocks_[static_cast<size_t>(used_ / kBlockItems)][used_ % kBlockItems].Item;
        ++used_;
    } else {
        item = free_.back();
        free_.pop_back();
    }
    live_[static_cast<size_t>(SlotOf(item))] = true;
    std::memset(static_cast<void*>(item), 0, sizeof(TZTabIndex));
    return item;
}

void ItemStore::FreeItem(TZTabIndex* item) {
    live_[static_cast<size_t>(SlotOf(item))] = false;
    free_.push_back(item);
}

int ItemStore::SlotOf(const TZTabIndex* item) const {
    const auto address = reinterpret_cast<uintptr_t>(item);
    // upper_bound finds the first block past the address, so only the block before it can hold the
    // item.
    auto at = blockAt_.upper_bound(address);
    if (at == blockAt_.begin()) return -1;
    --at;
    const uintptr_t offset = address - at->first;
    if (offset % sizeof(Slot) != 0 || offset / sizeof(Slot) >= kBlockItems) return -1;
    return at->second * kBlockItems + static_cast<int>(offset / sizeof(Slot));
}

bool ItemStore::IsLive(const TZTabIndex* item) const {
    const int slot = SlotOf(item);
    return slot >= 0 && live_[static_cast<size_t>(slot)];
}

std::vector<const TZTabIndex*> ItemStore::LiveItems() const {
    std::vector<const TZTabIndex*> live;
    for (int slot = 0; slot < used_; ++slot)
        if (live_[static_cast<size_t>(slot)])
            live.push_back(&blocks_[static_cast<size_t>(slot / kBlockItems)][slot % kBlockItems].Item);
    // Blocks are numbered in order of allocation, not of address, so slot order is not sorted yet.
    std::sort(live.begin(), live.end());
    return live;
}

TZTabDIndex* ItemStore::NewSecondaryItem() {
    // A deque keeps the addresses of earlier elements when it grows at the end, which the pointers
    // handed out rely on.
    secondaryItems_.emplace_back();
    TZTabDIndex* item = &secondaryItems_.back();
    std::memset(static_cast<void*>(item), 0, sizeof(TZTabDIndex));
    return item;
}

void ItemStore::Clear() {
    blocks_.clear();
    blockAt_.clear();
    live_.clear();
    used_ = 0;
    free_.clear();
    MainKeys.Clear();
    ClearSecondary();
}

void ItemStore::ClearSecondary() {
    secondaryItems_.clear();
    SecondaryKeys.Clear();
}
