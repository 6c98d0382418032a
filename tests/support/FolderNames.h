#pragma once

#include <string>
#include <vector>

// The names of what a folder holds, sorted; none when it cannot be read.
std::vector<std::string> Names(const std::string& folder);
