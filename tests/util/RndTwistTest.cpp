/*
 * Compares a 64-bit twister with known outputs and with the standard library's generator, then
 * checks the ranges of its derived forms. Draws come in order from one state, so an expected value
 * holds only at its position in the sequence.
 */
#include <gtest/gtest.h>

#include <random>

#include "util/RndTwist.h"

TEST(RndTwist, ReproducesTheReferenceSequence) {
    const uint64_t keys[] = {0x12345, 0x23456, 0x34567, 0x45678};
    TRndTwist r;
    r.InitByArray(keys, 4);
    EXPECT_EQ(r.GenRandInt64(), 7266447313870364031ULL);
    EXPECT_EQ(r.GenRandInt64(), 4946485549665804864ULL);
    EXPECT_EQ(r.GenRandInt64(), 16945909448695747420ULL);
}

TEST(RndTwist, RealFormsStayInTheirRanges) {
    TRndTwist r;
    r.InitGenRand(42);
    for (int i = 0; i < 1000; ++i) {
        const double a = r.GenRandReal1(), b = r.GenRandReal2(), c = r.GenRandReal3();
        EXPECT_TRUE(a >= 0 && a <= 1);
        EXPECT_TRUE(b >= 0 && b < 1);
        EXPECT_TRUE(c > 0 && c < 1);
        EXPECT_GE(r.GenRandInt63(), 0);
    }
}

// The standard library's mt19937_64 is the same generator seeded by one value.
TEST(RndTwist, SeededByOneValueAsTheStandardGenerator) {
    for (uint64_t seed : {5489ULL, 0ULL, 0xFEDCBA9876543210ULL}) {
        TRndTwist r;
        r.InitGenRand(seed);
        std::mt19937_64 std(seed);
        // 2000 draws run past the generator's 312-word state six times, so its refill is compared
        // as well as its seeding.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.GenRandInt64(), std()) << seed << " at " << i;
    }
}

TEST(RndTwist, UnseededStartsFromTheDefaultSeed) {
    TRndTwist r;
    // Discards 9999 values, so that the next is the 10000th.
    for (int i = 1; i < 10000; ++i) r.GenRandInt64();
    EXPECT_EQ(r.GenRandInt64(), 9981545732273789042ULL);
}
