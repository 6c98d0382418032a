#pragma once

#include <cstdint>

// The 64-bit Mersenne Twister (MT19937-64) with the reference parameters: 312 words of state, middle
// distance 156. Unseeded, it seeds itself with 5489 on the first draw, as the reference does.
class TRndTwist {
public:
    static constexpr int NN = 312;
    static constexpr int MM = 156;

    void InitGenRand(uint64_t Seed);
    void InitByArray(const uint64_t* Keys, int Length);

    // Uniform on [0, 2^64 - 1].
    uint64_t GenRandInt64();
    // Uniform on [0, 2^63 - 1].
    int64_t GenRandInt63();
    // On [0, 1], [0, 1) and (0, 1).
    double GenRandReal1();
    double GenRandReal2();
    double GenRandReal3();

private:
    void Generate();

    uint64_t mt_[NN] = {};
    int mti_ = NN + 1;
};
