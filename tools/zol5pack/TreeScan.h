#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wizard/engine/PackageInstaller.h"

// An installation tree as a package will carry it: section 0 from the files of the root and of
// "Cfg", "Doc", "Exe"; section 1 from the data folders under "INF".
struct SourceFile {
    std::string Path; // on disk
    std::string Name; // in its folder
    int Folder = 0;   // as the package entry numbers it
    uint64_t Size = 0;
};

struct PackageTree {
    std::vector<SourceFile> Sections[2];
    uint64_t Bytes = 0; // of all files
};

// Reads the tree and checks it before anything is written: every folder a package folder, every
// name one the setup installs as it is (no trailing dot or blank, no character outside cp1251, none
// equal to another but for case, none the setup refuses), and every file the install copies into
// "INF\ETALON" present. Raises one error naming every fault found, by the tree's paths.
PackageTree ScanTree(const std::string& tree);

// Where the package puts a file, below the install folder: "INF\LBN\name", or "name" at the top.
std::string InstalledPath(int section, int folder, const std::string& name);

// The files the install copies into "INF\ETALON" that present does not find, by their installed
// paths and separated by ", "; "" when none.
std::string MissingReferenceFiles(const std::function<bool(const ReferenceSource&)>& present);
