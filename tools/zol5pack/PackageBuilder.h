#pragma once

#include <cstdint>
#include <string>

#include "wizard/engine/InstallProgress.h"

// Makes a distribution package from a folder tree laid out like an installation (ScanTree checks
// it, and its size against what a record file can address, before anything is written). The
// checksums are taken by the same block rule the setup checks them with. The package is written
// under a name of its own beside it and replaces an old one only when whole; the work files go to
// a folder in the temporary folder; a failure leaves neither, and the old package as it was.
struct BuildSummary {
    uint32_t Files = 0;
    uint32_t LogFiles0 = 0;
    uint32_t LogFiles1 = 0;
    uint64_t UnpackedBytes = 0;
    uint64_t PackedBytes = 0;
};

BuildSummary BuildPackage(const std::string& tree, const std::string& package);
// Shows the bytes of the tree's files packed so far as positions in a step range of all of them.
BuildSummary BuildPackage(const std::string& tree, const std::string& package, InstallProgress& progress);
