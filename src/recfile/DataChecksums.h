#pragma once

#include <cstdint>
#include <string>

#include "recfile/WFile.h"

// The checksum of a data file: KSum32 over the data of every record of logical files 0 to 254 of a
// compound file, and its copy in the settings record for "user.nsi".

constexpr int kChecksumLogFiles = 255;

// sum and carries := 0, then KSum32 of the data of each record that reading logical files 0..254
// yields, in order. The record-file layer's errors pass (a simple file, fewer logical files).
void DataFileChecksum(WFile& file, uint32_t& sum, uint32_t& carries);

// DataFileChecksum of file, or when null of path opened as a compound file (and closed again),
// stored into CfgData's UserNsiSum and UserNsiCarries. On an error nothing is stored.
void UserNsiChecksum(const std::string& path, WFile* file);

// True when the checksum of the compound file at path differs from CfgData's in either word.
bool UserNsiChanged(const std::string& path);
