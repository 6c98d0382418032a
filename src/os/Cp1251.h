#pragma once

#include <string>
#include <string_view>

// The system's working text is cp1251 bytes in std::string. These convert at the OS and UI boundary
// and never depend on the process's ANSI code page. Characters with no cp1251 form become '?' and
// clear *lossless when it is given.
std::u16string Cp1251ToUtf16(std::string_view text);
std::string Utf16ToCp1251(std::u16string_view text, bool* lossless = nullptr);
std::string Cp1251ToUtf8(std::string_view text);
std::string Utf8ToCp1251(std::string_view text, bool* lossless = nullptr);

// The Unicode value of one cp1251 byte.
char16_t Cp1251CharToUtf16(unsigned char c);
