#pragma once

#include <cstdint>
#include <cstring>

#include "structs/StrHandle.h"

// Helpers of the record classes: fixed-size fields read and written at any byte of a packed
// object, and strings released from the last to the first.
template <typename T>
T GetRaw(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void SetRaw(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

inline void ReleaseStrings(StrHandle* first, int count) noexcept {
    for (int i = count - 1; i >= 0; --i) StrRelease(&first[i]);
}
