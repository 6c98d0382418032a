#include "util/Checksums.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "checksums read words in the machine's order");

namespace {

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The little-endian value of n bytes (n <= 8).
uint64_t LoadN(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;) v = v << 8 | p[i];
    return v;
}

// The KSum64 terms of n bytes, modulo 2^64, read grid by grid.
uint64_t GridTerms(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i + 8 <= n; i += 8) v += Load64(p + i);
    for (size_t i = 0; i + 7 <= n; i += 7) v += LoadN(p + i, 7);
    size_t q = n - n % 7;
    switch (n % 7) {
    case 6: // bytes q+4 and q+5 take no part, bytes q and q+1 count twice
        v += Load32(p + q) + (LoadN(p + q, 2) << 32);
        break;
    case 5:
        v += Load32(p + q) + (uint64_t{p[q]} << 32);
        break;
    default:
        v += LoadN(p + q, n % 7);
        break;
    }
    return v;
}

// Both grids repeat every 112 bytes, a multiple of 7, of 8 and of the vector width. Over whole
// periods the sum is linear in the bytes: byte k of a period weighs 256^(k mod 8) + 256^(k mod 7).
// So the bulk sums each byte column of the period in 16-bit lanes and weighs the columns once per
// batch, which reads the data at the speed of a plain word sum.
constexpr size_t kPeriod = 112;
constexpr size_t kVectorBytes = 16;
constexpr size_t kVectors = kPeriod / kVectorBytes;
constexpr size_t kBatch = 256; // periods: a column of 256 bytes sums to at most 65280

using U16x8 = uint16_t __attribute__((vector_size(kVectorBytes)));

constexpr std::array<uint64_t, kPeriod> kColumnWeights = [] {
    std::array<uint64_t, kPeriod> w{};
    for (size_t k = 0; k < kPeriod; ++k) w[k] = (uint64_t{1} << 8 * (k % 8)) + (uint64_t{1} << 8 * (k % 7));
    return w;
}();

uint64_t PeriodTerms(const uint8_t* p, size_t periods) {
    uint64_t v = 0;
    while (periods > 0) {
        size_t batch = std::min(periods, kBatch);
        periods -= batch;
        // Per 16-bit lane: the wrapped sum of the little-endian words, and the sum of their high
        // bytes; the sum of the low bytes is their difference.
        U16x8 words[kVectors] = {};
        U16x8 highBytes[kVectors] = {};
        for (; batch > 0; --batch, p += kPeriod) {
            for (size_t s = 0; s < kVectors; ++s) {
                U16x8 x;
                std::memcpy(&x, p + s * kVectorBytes, sizeof x);
                words[s] += x;
                highBytes[s] += x >> 8;
            }
        }
        for (size_t s = 0; s < kVectors; ++s) {
            for (size_t lane = 0; lane < kVectorBytes / 2; ++lane) {
                uint16_t high = highBytes[s][lane];
                auto low = static_cast<uint16_t>(words[s][lane] - (high << 8));
                size_t k = s * kVectorBytes + 2 * lane;
                v += low * kColumnWeights[k] + high * kColumnWeights[k + 1];
            }
        }
    }
    return v;
}

// The KSum64 terms of n bytes, modulo 2^64: whole periods by columns, the rest by the grids, which
// restart in step at a period boundary.
uint64_t KSum64Terms(const uint8_t* p, size_t n) {
    size_t periods = n / kPeriod;
    return PeriodTerms(p, periods) + GridTerms(p + periods * kPeriod, n - periods * kPeriod);
}

} // namespace

void KSum64(const void* data, int len, uint32_t& lo, uint32_t& hi) {
    uint64_t v = uint64_t{hi} << 32 | lo;
    if (len > 0) v += KSum64Terms(static_cast<const uint8_t*>(data), static_cast<size_t>(len));
    lo = static_cast<uint32_t>(v);
    hi = static_cast<uint32_t>(v >> 32);
}

void KSum64Block(int len, const void* data, uint32_t& lo, uint32_t& hi) {
    KSum64(data, len, lo, hi);
}

void KSum64Text(const std::string& text, uint32_t& lo, uint32_t& hi) {
    KSum64(text.data(), static_cast<int>(text.size()), lo, hi);
}

void S_KSum::Add(const void* data, int len, bool reset) {
    if (reset) Create();
    KSum64(data, len, Lo, Hi);
}

void S_KSum::AddText(const std::string& text, bool reset) {
    if (reset) Create();
    KSum64Text(text, Lo, Hi);
}

void KSum32(int len, const void* data, uint32_t& sum, uint32_t& carries) {
    // The running 32-bit sum wraps once for every 2^32 of the full sum: keep the full sum and
    // split it at the end.
    uint64_t total = 0;
    if (len > 0) {
        const auto* p = static_cast<const uint8_t*>(data);
        size_t n = static_cast<size_t>(len);
        size_t i = 0;
        for (; i + 4 <= n; i += 4) total += Load32(p + i);
        if (i + 2 <= n) {
            total += LoadN(p + i, 2);
            i += 2;
        }
        if (i < n) total += p[i];
    }
    sum += static_cast<uint32_t>(total);
    carries += static_cast<uint32_t>(total >> 32);
}

void KSum32Block(int len, const void* data, uint32_t& sum, uint32_t& carries) {
    KSum32(len, data, sum, carries);
}

uint16_t Crc16(const char* text, int len) {
    auto r = static_cast<uint16_t>(len ^ 0xFFFF);
    if (text != nullptr) {
        for (int i = 0; i < len && text[i] != '\0'; ++i) {
            r ^= static_cast<uint16_t>(static_cast<uint8_t>(text[i]) << 8);
            for (int bit = 0; bit < 8; ++bit)
                r = static_cast<uint16_t>((r & 0x8000) != 0 ? (r << 1) ^ 0x4003 : r << 1);
        }
    }
    return static_cast<uint16_t>(r ^ 0xFFFF);
}

uint32_t TextKey(const char* text, int len) {
    if (text == nullptr || len < 0) return 0;
    if (len == 0) len = static_cast<int>(std::strlen(text));
    if (len == 0) return 0;
    return static_cast<uint8_t>(text[0]) | uint32_t{Crc16(text, len)} << 8 |
           static_cast<uint32_t>(len & 0xFF) << 24;
}
