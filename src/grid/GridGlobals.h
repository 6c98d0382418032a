#pragma once

#include "grid/GridTypes.h"

class WFile;

// A simple record file that receives the records written by any grid without a record file of its
// own; none is set in this system, so such grids never write.
extern WFile* SharedWorkFile;
