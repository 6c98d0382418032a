// Writes the seed inputs of fuzz_screen_load into the folder given: the grid's test screens as
// length-prefixed records.
#include <cstdio>
#include <string>

#include "ScreenDescriptions.h"

namespace {

void Save(const std::string& folder, const char* name, const ScreenDesc& desc) {
    std::string bytes;
    for (const std::string& r : ScreenRecords(desc)) {
        bytes.push_back(static_cast<char>(r.size() & 0xFF));
        bytes.push_back(static_cast<char>(r.size() >> 8));
        bytes += r;
    }
    std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Save(argv[1], "two_level", TwoLevelScreen());
    Save(argv[1], "kinds", KindsScreen());
    return 0;
}
