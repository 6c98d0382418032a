/*
 * Checks the checksum functions against fixed values and, for KSum64, also against a plain model
 * that follows the definition step by step. Small generators make the input bytes, and Sum64 and
 * Sum32 wrap the in-out calls so that a result can be compared as one Pair. The fixed values tie
 * the model down, and the model then covers lengths and start values that have no fixed value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "util/Checksums.h"

namespace {

// The two words that the sum functions take by reference: the start value going in, the result
// coming out.
struct Pair {
    uint32_t lo;
    uint32_t hi;
    bool operator==(const Pair&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Pair;
// failures then show hex words. The text takes 24 characters and a NUL, within the 32.
void PrintTo(const Pair& p, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "{0x%08X, 0x%08X}", p.lo, p.hi);
    *os << text;
}

// The start is taken by value, so the caller's pair stays as it was and can be passed to the model
// as well.
Pair Sum64(const std::vector<uint8_t>& bytes, Pair start = {0, 0}) {
    KSum64(bytes.data(), static_cast<int>(bytes.size()), start.lo, start.hi);
    return start;
}

Pair Sum32(const std::vector<uint8_t>& bytes, Pair start = {0, 0}) {
    // KSum32 takes the length before the data, the reverse of KSum64.
    KSum32(static_cast<int>(bytes.size()), bytes.data(), start.lo, start.hi);
    return start;
}

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<uint8_t> Letters() {
    std::vector<uint8_t> v;
    for (uint8_t c = 'a'; c <= 'z'; ++c) v.push_back(c);
    return v;
}

// The same bytes as the generator of the reference values: a 32-bit LCG, bits 16-23.
std::vector<uint8_t> LcgBytes(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 1;
    for (auto& b : v) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The first state is
        // 0x41C67EA6, so the first byte is C6.
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return v;
}

// 0B 30 55 7A 9F C4 E9 0E 33 58 7D A2 C7 EC 11 36: byte i = i * 37 + 11.
std::vector<uint8_t> Sequence(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

constexpr int kBlock = 0x100000;

// The sum step by step as it is defined: a low sum counting its wraps, a high sum, the two grids.
Pair ModelKSum64(const std::vector<uint8_t>& b, Pair start) {
    // Reads four bytes as a little-endian word. The top byte is widened to unsigned first, since
    // shifting it by 24 as an int could reach the sign bit.
    auto d = [&](size_t i) {
        return uint32_t{b[i]} | b[i + 1] << 8 | b[i + 2] << 16 | uint32_t{b[i + 3]} << 24;
    };
    uint32_t low = 0, carries = 0, high = 0;
    auto addLow = [&](uint32_t x) {
        low += x;
        // An unsigned sum is smaller than what was added exactly when it wrapped. For 16 x FF the
        // low sum takes FFFFFFFF four times (three wraps) and then the tail FFFF, which makes the
        // fourth wrap and leaves 0000FFFB.
        if (low < x) ++carries;
    };
    size_t n = b.size();
    for (size_t p = 0; p + 8 <= n; p += 8) {
        addLow(d(p));
        high += d(p + 4);
    }
    // The second grid starts again at byte 0, so bytes covered by both whole blocks and whole
    // groups are summed twice, at different shifts.
    for (size_t p = 0; p + 7 <= n; p += 7) {
        addLow(d(p));
        high += b[p + 4] | b[p + 5] << 8 | b[p + 6] << 16;
    }
    // Only the 7-byte grid has a tail; bytes left over after the last 8-byte block get no step of
    // their own. For n = 12 the tail starts at byte 7 and has length 5.
    size_t q = n / 7 * 7;
    switch (n % 7) {
    case 6:
        addLow(d(q));
        // The high sum takes the first two tail bytes a second time, not the last two. For
        // Sequence(13) these are bytes 7 and 8, 0E and 33, so it grows by 0x330E.
        high += d(q) & 0xFFFF;
        break;
    case 5:
        addLow(d(q));
        high += b[q];
        break;
    case 4:
        addLow(d(q));
        break;
    case 3:
        addLow(b[q] | b[q + 1] << 8 | b[q + 2] << 16);
        break;
    case 2:
        addLow(b[q] | b[q + 1] << 8);
        break;
    case 1:
        addLow(b[q]);
        break;
    }
    // Going through addLow, a wrap caused by the incoming low word is counted too; the incoming
    // high word is simply added modulo 2^32.
    addLow(start.lo);
    return {low, start.hi + high + carries};
}

struct SumCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Pair expected;
};

} // namespace

TEST(KSum64, WorkedValuesAndEveryTailLength) {
    const SumCase cases[] = {
        {"abc", Bytes("abc"), {0x00636261, 0}},
        {"a to z: 3 blocks, 3 groups, tail 5", Letters(), {0x00F9F2E9, 0x52999404}},
        {"16 x FF: 4 wraps of the low sum", std::vector<uint8_t>(16, 0xFF), {0x0000FFFB, 0x02000000}},
        {"len 7: one group, no block, no tail", Sequence(7), {0x7A55300B, 0x00E9C49F}},
        {"len 8: one block, one group, 1-byte tail", Sequence(8), {0xF4AA6024, 0x0FD3893E}},
        {"len 9: tail 2", Sequence(9), {0xF4AA9324, 0x0FD3893E}},
        {"len 10: tail 3", Sequence(10), {0xF5029324, 0x0FD3893E}},
        {"len 11: tail 4", Sequence(11), {0x72029324, 0x0FD3893F}},
        {"len 12: tail 5", Sequence(12), {0x72029324, 0x0FD3894D}},
        {"len 13: tail 6", Sequence(13), {0x72029324, 0x0FD3BC4D}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sum64(c.bytes), c.expected) << c.name;
        // Holding the model to the same fixed values is what lets the later tests use it as their
        // only reference.
        EXPECT_EQ(Sum64(c.bytes), ModelKSum64(c.bytes, {0, 0})) << c.name;
    }
}

TEST(KSum64, BytesOutsideBothGridsAndTheTailTakeNoPart) {
    // len 12 (tail 5 at byte 7): byte 11 is not summed; len 13 (tail 6): bytes 11 and 12 are not.
    for (size_t len : {12u, 13u}) {
        auto bytes = Sequence(len);
        Pair before = Sum64(bytes);
        for (size_t i = 11; i < len; ++i) bytes[i] ^= 0x5A;
        EXPECT_EQ(Sum64(bytes), before) << "len " << len;
        // Byte 10 is the last one the tail reads (7 to 10), so this change has to show; it proves
        // that the comparison above can fail.
        bytes[10] ^= 0x5A;
        EXPECT_NE(Sum64(bytes), before) << "len " << len;
    }
}

TEST(KSum64, IncomingLowWordAndEmptyInput) {
    // A carry out of the incoming low word reaches the high sum.
    EXPECT_EQ(Sum64({0x01}, {0xFFFFFFFF, 5}), (Pair{0, 6}));
    // The incoming low word causes a fifth wrap, and the incoming high word of 0xFFFFFFFF acts as
    // minus one, so the two cancel and the high sum stays 0x02000000.
    EXPECT_EQ(Sum64(std::vector<uint8_t>(16, 0xFF), {0xFFFFFFFF, 0xFFFFFFFF}),
              (Pair{0x0000FFFA, 0x02000000}));
    // Nothing to sum leaves both words as they were, also with a null pointer.
    for (int len : {0, -1, -1000}) {
        Pair p{0xFFFFFFFF, 7};
        KSum64(nullptr, len, p.lo, p.hi);
        EXPECT_EQ(p, (Pair{0xFFFFFFFF, 7})) << "len " << len;
    }
}

TEST(KSum64, EqualsTheStepwiseDefinitionForEveryLengthAndStart) {
    // The fixed seed gives the same start values on each run, so a failing length can be repeated.
    std::mt19937 rng(20031);
    auto data = LcgBytes(1500);
    for (size_t len = 0; len <= data.size(); ++len) {
        std::vector<uint8_t> bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(len));
        Pair start{static_cast<uint32_t>(rng()), static_cast<uint32_t>(rng())};
        ASSERT_EQ(Sum64(bytes, start), ModelKSum64(bytes, start)) << "len " << len;
    }
}

TEST(KSum64, AllOnesOverLongRunsEqualsTheStepwiseDefinition) {
    // Long runs of the largest bytes, ending on and around multiples of 28672 (256 x 112) bytes.
    for (size_t len : {28671u, 28672u, 28673u, 57344u + 111u, 86016u + 6u}) {
        // The last two lengths are two runs of 28672 plus 111 bytes and three runs plus 6.
        std::vector<uint8_t> ones(len, 0xFF);
        ASSERT_EQ(Sum64(ones, {0xFFFFFFFF, 1}), ModelKSum64(ones, {0xFFFFFFFF, 1})) << "len " << len;
    }
}

TEST(KSum64Block, ChainedMegabyteBlocksDifferFromOneCall) {
    auto data = LcgBytes(2 * kBlock);
    Pair first{0, 0};
    KSum64Block(kBlock, data.data(), first.lo, first.hi);
    EXPECT_EQ(first, (Pair{0x673A3E8E, 0xF9B1FD9F}));
    EXPECT_EQ(first, ModelKSum64({data.begin(), data.begin() + kBlock}, {0, 0}));

    Pair chained = first;
    KSum64Block(kBlock, data.data() + kBlock, chained.lo, chained.hi);
    EXPECT_EQ(chained, (Pair{0x3CBEE90C, 0x546A2B52}));

    // Chaining adds the per-block sums as 64-bit numbers.
    Pair second{0, 0};
    KSum64Block(kBlock, data.data() + kBlock, second.lo, second.hi);
    // The low word wraps in this addition (0x673A3E8E ends as 0x3CBEE90C), so the carry into the
    // high word is put to the test as well.
    uint64_t added = (uint64_t{first.hi} << 32 | first.lo) + (uint64_t{second.hi} << 32 | second.lo);
    EXPECT_EQ(chained, (Pair{static_cast<uint32_t>(added), static_cast<uint32_t>(added >> 32)}));

    // One block of 1048576 bytes leaves 4 over after its groups of 7. A second call starts that
    // grid afresh, while a single call carries it across the boundary, so the two results differ.
    Pair whole{0, 0};
    KSum64Block(2 * kBlock, data.data(), whole.lo, whole.hi);
    EXPECT_EQ(whole, (Pair{0x0F87D105, 0x01731E2C}));
    EXPECT_NE(whole, chained);
}

TEST(KSum64Text, SumsTheTextBytes) {
    Pair p{0, 0};
    KSum64Text("abcdefghijklmnopqrstuvwxyz", p.lo, p.hi);
    EXPECT_EQ(p, (Pair{0x00F9F2E9, 0x52999404}));
    // The explicit length keeps the NUL and the "c" after it in the string. The sum goes on from
    // the value already in p.
    KSum64Text(std::string("a\0c", 3), p.lo, p.hi);
    EXPECT_EQ(p, (Pair{0x00F9F2E9 + 0x00630061, 0x52999404}));
}

TEST(S_KSum, StartsAtZeroAccumulatesAndResets) {
    S_KSum sum;
    EXPECT_TRUE(sum.IsZero());
    // The last argument chooses between adding to the sum so far (false) and starting again from
    // zero (true).
    sum.Add("abc", 3, false);
    EXPECT_EQ((Pair{sum.Lo, sum.Hi}), (Pair{0x00636261, 0}));
    sum.AddText("abc", false);
    EXPECT_EQ((Pair{sum.Lo, sum.Hi}), (Pair{0x00C6C4C2, 0}));
    sum.AddText("abcdefghijklmnopqrstuvwxyz", true);
    EXPECT_EQ((Pair{sum.Lo, sum.Hi}), (Pair{0x00F9F2E9, 0x52999404}));
    EXPECT_FALSE(sum.IsZero());
    sum.Add("abc", 3, true);
    EXPECT_EQ((Pair{sum.Lo, sum.Hi}), (Pair{0x00636261, 0}));
    sum.Create();
    EXPECT_TRUE(sum.IsZero());
    // Lo is still zero here, so this shows that IsZero looks at the high word too.
    sum.Hi = 1;
    EXPECT_FALSE(sum.IsZero());
}

TEST(KSum32, WorkedValuesTailsAndCarries) {
    // The values follow from adding little-endian 32-bit words, then the tail, with hi counting
    // the wraps: "abc" is 0x6261 + 0x63 = 0x62C4, and four words of FFFFFFFF leave FFFFFFFC after
    // three wraps.
    const SumCase cases[] = {
        {"abc: a uint16 then a byte", Bytes("abc"), {0x000062C4, 0}},
        {"a to z", Letters(), {0x969104FB, 2}},
        {"16 x FF", std::vector<uint8_t>(16, 0xFF), {0xFFFFFFFC, 3}},
        {"5 bytes: a byte tail", {1, 2, 3, 4, 5}, {0x04030206, 0}},
        {"6 bytes: a uint16 tail", {1, 2, 3, 4, 5, 6}, {0x04030806, 0}},
        {"empty", {}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sum32(c.bytes), c.expected) << c.name;
        Pair viaBlock{0, 0};
        KSum32Block(static_cast<int>(c.bytes.size()), c.bytes.data(), viaBlock.lo, viaBlock.hi);
        EXPECT_EQ(viaBlock, c.expected) << c.name;
    }
}

TEST(KSum32, IncomingSumWrapsWithoutCountingAndCarriesAccumulate) {
    EXPECT_EQ(Sum32({0x01}, {0xFFFFFFFF, 0}), (Pair{0, 0}));
    // The bytes alone give 0xFFFFFFFC with three wraps. Adding the incoming 5 wraps to 1
    // uncounted, so hi is 10 + 3 = 13; KSum64 would count that wrap.
    EXPECT_EQ(Sum32(std::vector<uint8_t>(16, 0xFF), {5, 10}), (Pair{1, 13}));
    Pair p{0x1234, 9};
    KSum32(-4, nullptr, p.lo, p.hi);
    EXPECT_EQ(p, (Pair{0x1234, 9}));
}

TEST(Crc16, WorkedValuesNulAndLengthRules) {
    struct Case {
        const char* name;
        const char* text;
        int len;
        uint16_t crc;
    };
    // The start value comes from the length passed in, even where a NUL ends the bytes sooner:
    // both texts that begin with "ab" and have len 5 give the same result.
    const Case cases[] = {
        {"abc", "abc", 3, 0xD5B3},
        {"A", "A", 1, 0x0057},
        {"len 0", "abc", 0, 0},
        {"null text: the length", nullptr, 7, 7},
        {"a NUL inside the length stops the bytes, not the start value", "ab\0cd", 5, 0xA9DD},
        {"fewer bytes than len before the NUL", "ab", 5, 0xA9DD},
    };
    for (const auto& c : cases) EXPECT_EQ(Crc16(c.text, c.len), c.crc) << c.name;
}

TEST(TextKey, LayoutOfFirstByteCrcAndLength) {
    // From the low end the key holds the first byte (61), the CRC of the text (D5B3, as in the
    // Crc16 test) and the low byte of the length (03).
    EXPECT_EQ(TextKey("abc", 3), 0x03D5B361u);
    EXPECT_EQ(TextKey("abc", 0), 0x03D5B361u) << "len 0 runs to the NUL";
    uint32_t key = TextKey("abc", 3);
    uint8_t bytes[4];
    std::memcpy(bytes, &key, 4);
    // This order in memory holds on a little-endian machine.
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x61, 0xB3, 0xD5, 0x03}));

    // A null text, an empty text and a negative length each give the key 0.
    EXPECT_EQ(TextKey(nullptr, 3), 0u);
    EXPECT_EQ(TextKey("", 0), 0u);
    EXPECT_EQ(TextKey("abc", -1), 0u);

    std::string longText(300, 'x');
    EXPECT_EQ(TextKey(longText.c_str(), 300), 0x2C607E78u) << "length byte 300 AND 0xFF = 44";
    EXPECT_EQ(TextKey(longText.c_str(), 0), 0x2C607E78u);
    EXPECT_EQ(TextKey("\xC0\xC1", 2) & 0xFF, 0xC0u) << "the first byte is taken unsigned";
}
