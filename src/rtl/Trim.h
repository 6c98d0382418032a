#pragma once

#include <string>

// The text without the blanks and control characters at either end, as the run-time library's Trim.
std::string Trim(const std::string& text);
