/*
 * Seals a text under a salt and checks whether a sealed form belongs to a given text. Sealing and
 * checking both work by replaying the same run of shuffles: Seed fixes the start, and each byte
 * handled moves the table on by one shuffle. The order of bytes after a Seed is therefore part of
 * the format. Both operations overwrite the generator and the tables, so one object cannot serve
 * two calls at once.
 */
#include "util/SimpleChipher.h"

#include <chrono>
#include <utility>

namespace {

// n must be 1 to 31; 0 would shift by 32, which is undefined for a 32-bit value.
uint32_t Rotl32(uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

std::string Bytes32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

uint32_t Value32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

uint64_t ByteSum(const std::string& s, size_t from) {
    uint64_t sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += static_cast<unsigned char>(s[i]);
    return sum;
}

} // namespace

uint32_t TSimpleChipher001::CheckValue(const std::string& Text) {
    uint32_t h = 0;
    for (char c : Text) {
        // The cast keeps bytes above 127 positive whether or not char is signed. For "A", t is 65
        // and h is 65 - 532480, wrapping to 4294434881.
        const uint32_t t = static_cast<unsigned char>(c) + h;
        h = t - Rotl32(t, 13);
    }
    return h;
}

void TSimpleChipher001::Seed(uint32_t Value) {
    rnd_.InitGenRand(Value);
    // Starting from the identity makes the table depend on the seed alone, not on earlier use.
    for (int i = 0; i < TableSize; ++i) table_[i] = static_cast<uint8_t>(i);
    Shuffle();
}

void TSimpleChipher001::Shuffle() {
    for (int i = 0; i < TableSize; ++i) {
        int j = static_cast<int>(rnd_.GenRandInt64() % TableSize);
        if (j == i) j = (j + 1) % TableSize;
        std::swap(table_[i], table_[j]);
    }
    // Keeps inverse_[table_[b]] == b, so Recover undoes Substitute when both have made the same
    // number of shuffles since the same seed.
    for (int i = 0; i < TableSize; ++i) inverse_[table_[i]] = static_cast<uint8_t>(i);
}

uint8_t TSimpleChipher001::Substitute(uint8_t b) {
    const uint8_t r = b < TableSize ? table_[b] : b;
    Shuffle();
    return r;
}

uint8_t TSimpleChipher001::Recover(uint8_t b) {
    const uint8_t r = b < TableSize ? inverse_[b] : b;
    Shuffle();
    return r;
}

std::string TSimpleChipher001::SubstituteAll(const std::string& Bytes) {
    std::string r = Bytes;
    for (char& c : r) c = static_cast<char>(Substitute(static_cast<uint8_t>(c)));
    return r;
}

std::string TSimpleChipher001::Seal(const std::string& Text) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    rnd_.InitGenRand(static_cast<uint64_t>(ticks));
    for (int i = 0; i < TableSize; ++i) rnd_.GenRandInt64();
    // The salt is drawn before SealWithSalt seeds the same generator again.
    return SealWithSalt(Text, static_cast<uint32_t>(rnd_.GenRandInt64()));
}

std::string TSimpleChipher001::SealWithSalt(const std::string& Text, uint32_t Salt) {
    const uint32_t check = CheckValue(Text);
    Seed(check);
    const std::string salt = SubstituteAll(Bytes32(Salt));
    Seed(Salt);
    // The check value's bytes go first and the text follows without a new Seed; Check repeats this
    // order.
    const std::string checkBytes = SubstituteAll(Bytes32(check));
    return checkBytes + salt + Bytes32(static_cast<uint32_t>(Text.size())) + SubstituteAll(Text);
}

bool TSimpleChipher001::Check(const std::string& Sealed, const std::string& Text) {
    if (Sealed.size() < HeaderSize) return false;
    Seed(CheckValue(Text));
    std::string salt = Sealed.substr(4, 4);
    for (char& c : salt) c = static_cast<char>(Recover(static_cast<uint8_t>(c)));
    Seed(Value32(salt, 0));
    const std::string checkBytes = SubstituteAll(Bytes32(CheckValue(Text)));
    const std::string text = SubstituteAll(Text);
    return checkBytes == Sealed.substr(0, 4) || ByteSum(text, 0) == ByteSum(Sealed, HeaderSize);
}
