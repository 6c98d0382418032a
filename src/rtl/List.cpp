/*
 * Each bounds test runs ahead of the change it guards, so a refused index leaves the list
 * untouched. Deleting drops the pointer and does not free what it points to.
 */
#include "rtl/List.h"

#include "rtl/ErrorProtocol.h"

#include <algorithm>
#include <string>
#include <utility>

void TList::Check(int index) const {
    if (index < 0 || index >= Count())
        RaiseErrorByNumber("List index out of bounds (" + std::to_string(index) + ")", kMsgOwnText);
}

void* TList::Items(int index) const {
    Check(index);
    return items_[index];
}

void TList::SetItems(int index, void* item) {
    Check(index);
    items_[index] = item;
}

int TList::Add(void* item) {
    items_.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    // Check would refuse Count itself, which is the place for appending: with 3 items, index 3 is
    // valid and 4 is not.
    if (index != Count()) Check(index);
    items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
}

void TList::Exchange(int index1, int index2) {
    Check(index1);
    Check(index2);
    std::swap(items_[index1], items_[index2]);
}

// Compares addresses, not what they point to; the first match wins.
int TList::IndexOf(const void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}
