#pragma once

#include <string>

#include "recfile/Settings.h"

// The settings file "cfg.zol": the block verbatim, then the ten strings in order, each a uint16 byte
// count and that many bytes. No header; bytes after the tenth string are ignored.

// The most of a settings file that is read; a record is stored only when it fits in it whole.
constexpr int kCfgFileLimit = 65000;

// Loads a settings file into dest (null: CfgData): folder + "cfg.zol" when folder is not empty, else
// name when it is not empty, else "CFG#cfg.zol". Bytes 0x12 and 0x13 come back 0. A missing file
// raises 1. What a short file lacks reads as zeros (the block's rest 0, strings empty or padded
// with zeros); a string reaching beyond the first 65000 bytes raises an error naming the file. dest
// changes only when the whole record was read.
void ReadCfgFile(const std::string& folder, s_Cfg* dest = nullptr, const std::string& name = "");

// Stores CfgData into the existing file fileName (never created: missing raises 1), from offset 0.
// The file is not shortened: old bytes after the new content stay. Strings that would not fit in
// the 65000 bytes that are read back are refused, naming the string and the file, before anything
// is written.
void WriteCfgFile(const std::string& fileName);

// WriteCfgFile of "CFG#cfg.zol".
void SaveCfgDefault();
