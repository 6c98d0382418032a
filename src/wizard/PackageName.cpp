/*
 * Defines the two name parts; the suffix is empty until RunInstall sets it.
 */
#include "wizard/PackageName.h"

std::string PackagePrefix = "zol5_";
std::string PackageSuffix;
