#pragma once

// Writes one seed input of a fuzz target; false when the file could not be written whole.
#include <cstdio>
#include <string>

inline bool Save(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
