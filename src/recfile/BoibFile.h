#pragma once

#include <memory>

#include "recfile/WFile.h"

// The shared compound file "boib.zol" of the configuration folder: screen descriptions, the message
// catalogue, the status texts and the structure dictionary. Open only while the settings form is
// shown; null otherwise.
extern std::unique_ptr<WFile> BoibFile;
