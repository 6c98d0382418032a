#pragma once

#include <string>

// The text without the blanks and control characters (codes up to 32) at either end.
std::string Trim(const std::string& text);
