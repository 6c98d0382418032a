// KSum64Block over a 1 MB block against a plain sum of the same block's 64-bit words, the rate
// at which the block can be read at all. Prints both throughputs and their ratio.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "util/Checksums.h"

namespace {

constexpr size_t kBlock = 0x100000;
constexpr int kPasses = 200;
constexpr int kRounds = 9;

// Makes the compiler assume the buffer may have changed, so no pass is hoisted or dropped.
void Clobber(const void* p) {
    asm volatile("" : : "r"(p) : "memory");
}

// Eight independent sums, so that the loop runs at the rate the words are read rather than at
// the latency of one chain of additions.
uint64_t PlainWordSum(const uint8_t* p, size_t n) {
    uint64_t sums[8] = {};
    size_t words = n / 8;
    size_t i = 0;
    for (; i + 8 <= words; i += 8) {
        for (size_t j = 0; j < 8; ++j) {
            uint64_t w;
            std::memcpy(&w, p + 8 * (i + j), sizeof w);
            sums[j] += w;
        }
    }
    for (; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, p + 8 * i, sizeof w);
        sums[0] += w;
    }
    uint64_t sum = 0;
    for (uint64_t s : sums) sum += s;
    return sum;
}

template <typename F>
double SecondsPerPass(F pass) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPasses; ++i) pass();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / kPasses;
}

} // namespace

int main() {
    std::vector<uint8_t> block(kBlock);
    uint32_t x = 1;
    for (auto& b : block) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }

    uint64_t plain = 0;
    uint32_t lo = 0, hi = 0;
    auto plainPass = [&] {
        Clobber(block.data());
        plain += PlainWordSum(block.data(), block.size());
    };
    auto ksumPass = [&] {
        Clobber(block.data());
        KSum64Block(static_cast<int>(block.size()), block.data(), lo, hi);
    };
    plainPass(); // warm the caches for both
    ksumPass();
    // Rounds alternate, so that both see the same load of a shared machine; the best round counts.
    double plainSeconds = 1e30, ksumSeconds = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        plainSeconds = std::min(plainSeconds, SecondsPerPass(plainPass));
        ksumSeconds = std::min(ksumSeconds, SecondsPerPass(ksumPass));
    }

    double mb = static_cast<double>(kBlock) / (1024 * 1024);
    std::printf("plain 64-bit word sum: %8.1f MB/s (sum %016llx)\n", mb / plainSeconds,
                static_cast<unsigned long long>(plain));
    std::printf("KSum64Block:           %8.1f MB/s (sum %08x %08x)\n", mb / ksumSeconds, hi, lo);
    std::printf("ratio KSum64Block / plain: %.2f (goal: at least 0.50)\n", plainSeconds / ksumSeconds);
    return 0;
}
