// Opening a logical file of 100,000 records of a three-key structure in a grid and building its main
// and secondary index, against reading the same records with the record-file reader alone. Prints
// both times, their ratio, and the memory the index takes per line beyond its key bytes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "GridTestHost.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"

namespace {

// Every allocation is counted, so that the index's own memory is measured the same way natively and
// under Wine.
size_t liveBytes = 0;
size_t peakBytes = 0;

constexpr int kLines = 100000;
constexpr int kRounds = 5;
// The three keys: a uint32 code, a uint16 kind and an 8-character name; then the record's payload.
constexpr int kMainKey = 4 + 2 + 8;
constexpr int kDopKey = 8 + 4;
constexpr int kPayload = 60;

uint32_t Next(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

void MakeFile(const std::string& name) {
    CreateCompoundFile(name, 2, nullptr);
    auto file = WFile::Create(name);
    file->OpenLogFileWrite(1);
    uint32_t seed = 2463534242u;
    char rec[kMainKey + kPayload];
    for (int i = 0; i < kLines; ++i) {
        uint32_t code = Next(seed);
        uint16_t kind = static_cast<uint16_t>(Next(seed) % 40);
        for (int b = 0; b < 4; ++b) rec[b] = static_cast<char>(code >> (24 - 8 * b));
        rec[4] = static_cast<char>(kind >> 8);
        rec[5] = static_cast<char>(kind);
        for (int c = 0; c < 8; ++c) rec[6 + c] = static_cast<char>('A' + Next(seed) % 26);
        std::memset(rec + kMainKey, ' ', kPayload);
        file->AppendRec(0, sizeof rec, rec);
    }
    file->CloseLogFile(1, true);
    file->Close();
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double PlainRead(WFile& file) {
    auto t0 = std::chrono::steady_clock::now();
    file.OpenLogFile(1);
    WRec rec;
    int count = 0;
    while (file.ReadRec(rec)) ++count;
    if (count != kLines) std::abort();
    return Seconds(t0);
}

double IndexBuild(WFile& file, size_t* indexBytes) {
    TestHost host;
    TZTableCore grid(host);
    grid.SetLenBaseKey(kMainKey);
    grid.SetLenDopKey(kDopKey);
    grid.TabOnOnLoadKey = [](TObject*, char* key, WRec* rec, TZTabIndex*) {
        std::memcpy(key, rec->data.data(), kMainKey);
        return true;
    };
    grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) {
        std::memcpy(key, rec->data.data() + 6, 8);
        std::memcpy(key + 8, rec->data.data(), 4);
    };
    size_t before = liveBytes;
    peakBytes = liveBytes;
    auto t0 = std::chrono::steady_clock::now();
    grid.TabOpen(&file, 1, false);
    grid.CreateDIndex();
    double t = Seconds(t0);
    if (grid.LineCount() != kLines) std::abort();
    *indexBytes = peakBytes - before;
    grid.TabClose();
    return t;
}

} // namespace

void* operator new(size_t size) {
    auto* p = static_cast<size_t*>(std::malloc(size + sizeof(size_t) * 2));
    if (p == nullptr) throw std::bad_alloc();
    *p = size;
    liveBytes += size;
    peakBytes = std::max(peakBytes, liveBytes);
    return p + 2;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    auto* base = static_cast<size_t*>(p) - 2;
    liveBytes -= *base;
    std::free(base);
}

void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

int main() {
    std::string name = os::TempFolder() + "grid_index_bench.zol";
    MakeFile(name);
    auto file = WFile::Create(name);
    double plain = 1e9;
    double index = 1e9;
    size_t bytes = 0;
    for (int r = 0; r < kRounds; ++r) {
        plain = std::min(plain, PlainRead(*file));
        index = std::min(index, IndexBuild(*file, &bytes));
    }
    file.reset();
    os::DiscardFile(name);
    double perLine = static_cast<double>(bytes) / kLines - (kMainKey + kDopKey);
    std::printf("plain read of %d records:        %8.1f ms\n", kLines, plain * 1000);
    std::printf("main and secondary index:         %8.1f ms\n", index * 1000);
    std::printf("index build / plain read:         %8.2f (goal <= 2)\n", index / plain);
    std::printf("index memory per line beyond keys: %7.1f bytes (goal <= 100)\n", perLine);
    return 0;
}
