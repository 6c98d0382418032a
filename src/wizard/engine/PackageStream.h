#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/File.h"
#include "wizard/engine/CopiedBytes.h"
#include "wizard/engine/InstallProgress.h"

// The two sums of a package, each taken by the block rule.
struct PackageSums {
    uint32_t PackedLo = 0;
    uint32_t PackedHi = 0;
    uint32_t UnpackedLo = 0;
    uint32_t UnpackedHi = 0;
};

// The block buffer of the two passes: zero-filled at first and never cleared, so that a short block
// is summed with what the previous read left behind it, and the inflated data's first block with
// what the compressed stream's last block left.
class PackageBlock {
public:
    PackageBlock();
    uint8_t* Data() { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
};

// Pass 1: sums the compressed stream as stored, from its start.
void SumPackedStream(os::File& packed, const std::string& name, PackageBlock& block, PackageSums& sums);
// Pass 1 while the stream is copied: the first size bytes of from go to to in the blocks of the
// rule and are summed on the way (the same bytes in the same blocks give the same sums). from is
// closed as soon as it has been read; copied learns of every write and of the end of the copy.
void CopyPackedStream(os::File& from, const std::string& fromName, int64_t size, os::File& to,
                      const std::string& toName, PackageBlock& block, PackageSums& sums, CopiedBytes& copied);
// Pass 2: inflates the first size bytes of packed, a full block per read unless the data ends,
// summing each block, writing it to unpacked when it is open and letting progress process messages
// after it. With growing, packed is a copy still being made: only the bytes it says are written are
// read. Complete is false when the stream ended before its final block and check: such data never
// counts as verified. Corrupt deflate data raises an error naming name; so does a failed write,
// naming unpackedName.
struct InflatedStream {
    bool Complete = false;
    int64_t Size = 0; // the inflated bytes
};
InflatedStream InflatePackedStream(os::File& packed, const std::string& name, int64_t size,
                                   CopiedBytes* growing, os::File* unpacked, const std::string& unpackedName,
                                   PackageBlock& block, PackageSums& sums, InstallProgress& progress);

// Both passes over a stream.
struct PackageStreamResult {
    PackageSums Sums;
    bool Complete = false;
};
PackageStreamResult ReadPackageStream(os::File& packed, const std::string& name, os::File* unpacked,
                                      const std::string& unpackedName, InstallProgress& progress);

// The error of a package whose compressed data is damaged, in the system's words; detail follows
// them (zlib's own text in parentheses, or what is wrong).
[[noreturn]] void RaiseDamaged(const std::string& name, const std::string& detail);
