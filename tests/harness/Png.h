#pragma once

#include <string>

#include "Image.h"

namespace driver {

// The picture as a PNG file's bytes: 8-bit RGB, not interlaced, one zlib stream in one IDAT.
std::string EncodePng(const Image& image);

// Writes the picture as a PNG file, creating its folder; raises on failure.
void SavePng(const Image& image, const std::string& path);

// The folder whose content the Wine runner copies to the host (ZOL_WINE_OUT): ProgramFolder()\out.
std::string OutFolder();

} // namespace driver
