#pragma once

#include <string>

// The path with "\" appended unless it is empty or ends with one.
std::string AddBackslash(const std::string& Path);
std::wstring AddBackslashW(const std::wstring& Path);
