#pragma once

#include <cstdint>
#include <string>

// Makes a distribution package from a folder tree laid out like an installation: section 0 from the
// files of the root and of "Cfg", "Doc", "Exe"; section 1 from the data folders under "INF". Anything
// else in the tree is refused (subfolders of those folders too, which the setup does not make), as
// is a name the package cannot carry. The checksums are taken by the same block rule the setup checks them
// with.
struct BuildSummary {
    uint32_t Files = 0;
    uint32_t LogFiles0 = 0;
    uint32_t LogFiles1 = 0;
    uint64_t UnpackedBytes = 0;
    uint64_t PackedBytes = 0;
};

BuildSummary BuildPackage(const std::string& tree, const std::string& package);
