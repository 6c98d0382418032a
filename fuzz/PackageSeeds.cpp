// Writes the seed inputs of fuzz_package_install into the folder given: sound packages in the
// unpacked form (byte 0 even, then the two section counts, then the compound file).
#include <cstdio>
#include <string>

#include "PackageFixture.h"

namespace {

void Save(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

std::string Seed(const fixture::Builder& b) {
    return std::string(1, '\0') + static_cast<char>(b.LogFiles(0)) + static_cast<char>(b.LogFiles(1)) +
           b.Compound();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string folder = argv[argc - 1];
    fixture::Builder full;
    full.WithReferenceFiles().Add(0, 3, "zol.exe", "program").Add(1, 7, "x.txt", "example");
    Save(folder + "/full", Seed(full));
    fixture::Builder small;
    small.Add(0, 0, "a.txt", "a").Add(1, 1, "b.txt", std::string(300, 'b'));
    Save(folder + "/small", Seed(small));
    fixture::Builder shared;
    int n = shared.Raw(0, {{1, "first"}, {2, "\x01one"}, {0, "stop"}, {2, "\x01two"}});
    shared.Entry(0, "0" + std::to_string(n) + "00a.txt").Entry(0, "0" + std::to_string(n) + "02b.txt");
    Save(folder + "/shared", Seed(shared));
    return 0;
}
