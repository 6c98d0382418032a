/*
 * Produces 64-bit pseudo-random numbers in blocks of NN words. Seeding fills mt_ and leaves mti_
 * at NN, so the next draw calls Generate, which renews the whole block and sets mti_ to 0. Each
 * draw then mixes one word, and the other draw methods derive their ranges from GenRandInt64.
 * Equal seeds give equal sequences, provided the draws are made in the same order.
 */
#include "util/RndTwist.h"

#include <algorithm>

namespace {

constexpr uint64_t MatrixA = 0xB5026F5AA96619E9ULL;
constexpr uint64_t UpperMask = 0xFFFFFFFF80000000ULL;
constexpr uint64_t LowerMask = 0x7FFFFFFFULL;

uint64_t Twist(uint64_t upper, uint64_t lower) {
    const uint64_t x = (upper & UpperMask) | (lower & LowerMask);
    return (x >> 1) ^ ((x & 1) ? MatrixA : 0);
}

} // namespace

void TRndTwist::InitGenRand(uint64_t Seed) {
    mt_[0] = Seed;
    for (mti_ = 1; mti_ < NN; ++mti_)
        mt_[mti_] =
            6364136223846793005ULL * (mt_[mti_ - 1] ^ (mt_[mti_ - 1] >> 62)) + static_cast<uint64_t>(mti_);
}

// Length must be at least 1, since Keys[0] is read before j is checked. The first loop runs
// max(NN, Length) times, so each key is used even when there are more keys than state words.
void TRndTwist::InitByArray(const uint64_t* Keys, int Length) {
    InitGenRand(19650218ULL);
    int i = 1, j = 0;
    for (int k = std::max(NN, Length); k > 0; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 62)) * 3935559000370003845ULL)) + Keys[j] +
                 static_cast<uint64_t>(j);
        ++i;
        ++j;
        if (i >= NN) {
            // Word 0 takes the last word's value so that mt_[i - 1] continues the chain when i
            // restarts at 1.
            mt_[0] = mt_[NN - 1];
            i = 1;
        }
        if (j >= Length) j = 0;
    }
    for (int k = NN - 1; k > 0; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 62)) * 2862933555777941757ULL)) -
                 static_cast<uint64_t>(i);
        ++i;
        if (i >= NN) {
            mt_[0] = mt_[NN - 1];
            i = 1;
        }
    }
    // Guarantees a state that is not all zeros; from such a state the generator would yield only
    // zeros.
    mt_[0] = 1ULL << 63;
}

void TRndTwist::Generate() {
    if (mti_ == NN + 1) InitGenRand(5489ULL);
    int i = 0;
    for (; i < NN - MM; ++i) mt_[i] = mt_[i + MM] ^ Twist(mt_[i], mt_[i + 1]);
    // From here on the middle word wraps round to one already renewed in this pass, so the loops
    // must run in ascending order.
    for (; i < NN - 1; ++i) mt_[i] = mt_[i + (MM - NN)] ^ Twist(mt_[i], mt_[i + 1]);
    mt_[NN - 1] = mt_[MM - 1] ^ Twist(mt_[NN - 1], mt_[0]);
    mti_ = 0;
}

uint64_t TRndTwist::GenRandInt64() {
    if (mti_ >= NN) Generate();
    uint64_t x = mt_[mti_++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= (x >> 43);
    return x;
}

int64_t TRndTwist::GenRandInt63() {
    return static_cast<int64_t>(GenRandInt64() >> 1);
}

double TRndTwist::GenRandReal1() {
    return static_cast<double>(GenRandInt64() >> 11) * (1.0 / 9007199254740991.0);
}

double TRndTwist::GenRandReal2() {
    return static_cast<double>(GenRandInt64() >> 11) * (1.0 / 9007199254740992.0);
}

// The added half keeps both ends out: the smallest result is 2^-53, the largest 1 - 2^-53.
double TRndTwist::GenRandReal3() {
    return (static_cast<double>(GenRandInt64() >> 12) + 0.5) * (1.0 / 4503599627370496.0);
}
