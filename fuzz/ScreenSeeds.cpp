// Writes the seed inputs of fuzz_screen_load into the folder given: the grid's test screens and the
// flags screen as length-prefixed records.
#include <cstdio>
#include <string>

#include "BoibTestScreens.h"

namespace {

void Save(const std::string& folder, const std::string& name, const BoibLogFile& records) {
    std::string bytes;
    for (const BoibRecord& r : records) {
        bytes.push_back(static_cast<char>(r.Data.size() & 0xFF));
        bytes.push_back(static_cast<char>(r.Data.size() >> 8));
        bytes += r.Data;
    }
    std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    BoibBuilder boib;
    AddScreens(boib);
    for (const auto& [n, records] : boib.LogFiles()) Save(argv[1], "screen_" + std::to_string(n), records);
    return 0;
}
