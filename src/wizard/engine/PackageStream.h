#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/File.h"
#include "wizard/engine/InstallProgress.h"

// The two sums of a package, each taken by the block rule.
struct PackageSums {
    uint32_t PackedLo = 0;
    uint32_t PackedHi = 0;
    uint32_t UnpackedLo = 0;
    uint32_t UnpackedHi = 0;
};

// Reads a compressed package stream twice: once raw and once through the inflater, summing both by
// the block rule in one never-cleared buffer (zero-filled before the first read), and writing the
// inflated data to `unpacked` when it is open. Complete is false when the stream ended before its
// final block and check: such data never counts as verified. Corrupt deflate data raises an error
// naming `name`; so does a failed write.
struct PackageStreamResult {
    PackageSums Sums;
    bool Complete = false;
};
PackageStreamResult ReadPackageStream(os::File& packed, const std::string& name, os::File* unpacked,
                                      const std::string& unpackedName, InstallProgress& progress);

// The error of a package whose compressed data is damaged, in the system's words; detail follows
// them (zlib's own text in parentheses, or what is wrong).
[[noreturn]] void RaiseDamaged(const std::string& name, const std::string& detail);
