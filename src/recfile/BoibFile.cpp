/*
 * Defines the shared compound file pointer, null until an opener sets it.
 */
#include "recfile/BoibFile.h"

WFile* BoibFile = nullptr;
