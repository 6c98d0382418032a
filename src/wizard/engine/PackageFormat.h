#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The distribution package: a zlib stream of a compound record file followed by a 32-byte trailer.
// Both checksums are taken in blocks of kPackageBlockSize over a buffer that is never cleared, so a
// short last block is summed together with what the previous read left behind it.

constexpr uint32_t kPackageBlockSize = 1048576;
constexpr uint32_t kTrailerSize = 32;

struct TInsTrailer {
    uint32_t SumUnpackedLo = 0;
    uint32_t SumUnpackedHi = 0;
    uint32_t SumPackedLo = 0;
    uint32_t SumPackedHi = 0;
    uint32_t LogFiles0 = 0; // logical files of section 0, its directory included
    uint32_t LogFiles1 = 0;
    uint32_t FileCount = 0; // files the setup extracts
    uint32_t Reserved = 0;
};

TInsTrailer ReadTrailer(const uint8_t (&bytes)[kTrailerSize]);
void WriteTrailer(const TInsTrailer& trailer, uint8_t (&bytes)[kTrailerSize]);

// Folders of section 0 by index, below the install root ("" is the root itself).
constexpr int kTopFolderCount = 4;
extern const char* const TopFolderTable[kTopFolderCount];
// Folders of section 1 below "\INF"; the setup creates the first kInfFolderCount of them.
constexpr int kInfFolderCount = 26;
constexpr int kInfFolderTableSize = 28;
extern const char* const InfFolderTable[kInfFolderTableSize];

// One line of a package directory: logical file NN holds the data of file Name in folder FF.
struct PackageEntry {
    int LogFile = 0;
    int Folder = 0;
    std::string Name;
};

// Reads an entry text as stored (untrimmed). Blanks and control characters around it are ignored;
// an empty text names nothing. A malformed or unsafe entry (NN or FF not two digits, FF outside the
// section's folders, a name that could leave its folder, names a device or has a part ending in a
// dot or blank, which Windows would drop) raises an error naming it.
std::optional<PackageEntry> ParsePackageEntry(const std::string& text, int section);

// The folder an entry's file goes to: root + "\INF" + InfFolderTable[FF - 1] in section 1,
// root + TopFolderTable[FF] in section 0.
std::string EntryFolder(const std::string& root, int section, int folder);
