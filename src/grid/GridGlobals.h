#pragma once

#include "grid/GridTypes.h"

class WFile;

// A simple record file that receives the records written by any grid without a record file of its
// own; none is set in this system, so such grids never write.
extern WFile* SharedWorkFile;
// The key length the comparators use while a sort runs (one sort at a time, on the GUI thread).
extern int SortKeyLen;

// memcmp of the two items' keys over SortKeyLen bytes.
int CompareMainKeys(const TZTabIndex* a, const TZTabIndex* b);
int CompareDopKeys(const TZTabDIndex* a, const TZTabDIndex* b);
