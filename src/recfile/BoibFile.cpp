#include "recfile/BoibFile.h"

std::unique_ptr<WFile> BoibFile;
