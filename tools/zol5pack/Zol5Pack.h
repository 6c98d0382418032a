#pragma once

#include <string>
#include <vector>

#include "Console.h"

// zol5pack's commands: builds, verifies, lists and extracts distribution packages with the setup's
// own engine. Gives the exit code: 0 done, 1 an error, 2 a command line it cannot take.
int Zol5Pack(const std::vector<std::string>& args, const Console& console);

// The usage text, one line per command.
extern const char* const kZol5PackUsage;
