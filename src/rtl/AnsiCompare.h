#pragma once

#include <string>
#include <string_view>

// Case mapping and comparison of cp1251 text, Cyrillic included, independent of any locale.
// Letters sort in alphabetical order (Latin, then Cyrillic with Ґ after Г, Є after Е, І and Ї after
// И); other characters come before letters.

std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// The Latin letters a to z upper-cased; every other byte, Cyrillic included, as it is.
char UpCase(char c);
// <0, 0 or >0. Equal letters of different case order lower case first.
int AnsiCompareStr(std::string_view a, std::string_view b);
// As AnsiCompareStr, ignoring case.
int AnsiCompareText(std::string_view a, std::string_view b);
