#pragma once

#include <string>

// *result := the full name of a new empty file in the temporary folder whose name ends in ext
// (".doc"). When the file cannot be given that name it is removed and an error raised.
void TempFileWithExt(const std::string& ext, std::string* result);

// *result := the full name of the program the system opens files ending in ext with; empty when
// there is none. The temporary file asked about is removed again.
void FindAssocExe(const std::string& ext, std::string* result);
