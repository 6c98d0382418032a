// Writes the seed inputs of fuzz_cfg_file into the folder given: settings files whole, with
// strings, cut short and with a string running past the end.
#include <cstdio>
#include <string>

#include "SeedFile.h"

namespace {

constexpr size_t kBlockSize = 1492;

// The length goes first as two bytes, low byte first, so 300 characters start with 0x2C 0x01. A
// string must stay below 65536 bytes, since higher bits of the size are dropped.
std::string Counted(const std::string& s) {
    return std::string{static_cast<char>(s.size() & 0xFF), static_cast<char>(s.size() >> 8)} + s;
}

// Strings the caller leaves out are empty but still cost a two-byte count: with {} the result is
// 1492 + 20 = 1512 bytes.
std::string Settings(const std::string& block, const std::string (&strings)[10]) {
    std::string bytes = block;
    for (const std::string& s : strings) bytes += Counted(s);
    return bytes;
}

std::string Pattern() {
    std::string block(kBlockSize, '\0');
    // Neighbouring bytes differ and the values repeat only after 256 bytes, so a shifted or lost
    // byte shows.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + 3);
    return block;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    std::string empty = Settings(std::string(kBlockSize, '\0'), {});
    std::string full = Settings(Pattern(), {"", "C:\\", std::string("a\0b", 3), "", "", "\xCF\xE5\xF0", "",
                                            "", "D:\\ZOL5_3110", std::string(300, 'z')});
    // The count says 3 but only two bytes follow it.
    std::string runaway = Pattern() + Counted("abc").substr(0, 2) + "ab";
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"empty", empty},
        {"full", full},
        {"full_tail", full + "old bytes after the strings"},
        {"cut_block", full.substr(0, 1000)},
        {"cut_strings", full.substr(0, full.size() - 5)},
        {"runaway_count", runaway},
    };
    // The first failed write ends the run with 1; seeds already written stay.
    for (const auto& seed : seeds)
        if (!Save(folder + "/" + seed.name, seed.bytes)) return 1;
    return 0;
}
