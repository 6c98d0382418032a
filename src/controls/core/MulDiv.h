#pragma once

#include <cstdint>

// a * b / c in 64 bits, rounded half away from zero as the system's MulDiv rounds; -1 when c is 0 or
// the result does not fit an int, as there.
constexpr int MulDivRound(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t p = static_cast<int64_t>(a) * b;
    const int64_t ac = c < 0 ? -static_cast<int64_t>(c) : c;
    const int64_t ap = p < 0 ? -p : p;
    int64_t q = (ap + ac / 2) / ac;
    if ((p < 0) != (c < 0)) q = -q;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int>(q);
}
