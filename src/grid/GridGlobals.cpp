#include "grid/GridGlobals.h"

WFile* SharedWorkFile = nullptr;
int SortKeyLen = 0;
