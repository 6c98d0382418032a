#pragma once

#include <algorithm>
#include <vector>

// The items in ascending order: for comparing what comes in an order of no interest.
template <class T>
std::vector<T> Sorted(std::vector<T> items) {
    std::sort(items.begin(), items.end());
    return items;
}
