/*
 * Defines the record file pointer shared by grids, null at start.
 */
#include "grid/GridGlobals.h"

WFile* SharedWorkFile = nullptr;
