#pragma once

#include <vector>

#include "DictBlocks.h"

// Every structure that the system handles: one per record class, with the fields that code reads
// typed as it reads them and the other runs of bytes split into plausible numbers, and the
// structures that the screens name without a record class.
std::vector<DictStruct> BoibStructures();

// The descriptor block is split over records of this many bytes.
constexpr int kDictChunk = 4000;
