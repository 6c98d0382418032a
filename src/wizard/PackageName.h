#pragma once

#include <string>

// The distribution package's file name in two parts: the prefix "zol5_", and the suffix that the
// install driver sets (the running version's digits and ".ins").
extern std::string PackagePrefix;
extern std::string PackageSuffix;
