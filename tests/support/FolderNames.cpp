#include "FolderNames.h"

#include <algorithm>

#include "os/FileSystem.h"

std::vector<std::string> Names(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    // No folder, no names: a test compares them with those it expects.
    static_cast<void>(os::ListDirectory(folder, entries));
    std::vector<std::string> names;
    for (const os::DirEntry& e : entries) names.push_back(e.Name);
    std::sort(names.begin(), names.end());
    return names;
}
