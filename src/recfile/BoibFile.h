#pragma once

#include "recfile/WFile.h"

// The shared compound file "boib.zol" of the configuration folder, open while the settings form is
// shown and null otherwise; its opener owns it. Screen descriptions lie in logical files 86 to 1447.
extern WFile* BoibFile;

constexpr const char* kBoibFileName = "boib.zol";
constexpr int kBoibLogFileCount = 1448;
constexpr int kBoibFirstScreen = 86;
constexpr int kBoibLastScreen = 1447;
constexpr int kMsgCatalogueLogFile = 1420;
constexpr int kStatusTextsLogFile = 1424;
constexpr int kStructDictLogFile = 1426;
