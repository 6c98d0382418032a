#include "grid/ItemStore.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kKeyBlock = 64 * 1024;
}

char* KeyArena::Alloc(int len) {
    if (len <= 0) return nullptr;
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
        items_.emplace_back();
        item = &items_.back();
    } else {
        item = free_.back();
        free_.pop_back();
    }
    std::memset(static_cast<void*>(item), 0, sizeof(TZTabIndex));
    return item;
}

void ItemStore::FreeItem(TZTabIndex* item) {
    free_.push_back(item);
}

bool ItemStore::IsLive(const TZTabIndex* item) const {
    const bool own =
        std::any_of(items_.begin(), items_.end(), [item](const TZTabIndex& i) { return &i == item; });
    return own && std::find(free_.begin(), free_.end(), item) == free_.end();
}

std::vector<const TZTabIndex*> ItemStore::LiveItems() const {
    std::vector<const TZTabIndex*> gone(free_.begin(), free_.end());
    std::sort(gone.begin(), gone.end());
    std::vector<const TZTabIndex*> live;
    for (const TZTabIndex& item : items_)
        if (!std::binary_search(gone.begin(), gone.end(), &item)) live.push_back(&item);
    std::sort(live.begin(), live.end());
    return live;
}

TZTabDIndex* ItemStore::NewSecondaryItem() {
    secondaryItems_.emplace_back();
    TZTabDIndex* item = &secondaryItems_.back();
    std::memset(static_cast<void*>(item), 0, sizeof(TZTabDIndex));
    return item;
}

void ItemStore::Clear() {
    items_.clear();
    free_.clear();
    MainKeys.Clear();
    ClearSecondary();
}

void ItemStore::ClearSecondary() {
    secondaryItems_.clear();
    SecondaryKeys.Clear();
}
