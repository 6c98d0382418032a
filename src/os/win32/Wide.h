#pragma once

#include <cwchar>
#include <string>

#include "os/Cp1251.h"

// The one conversion between the working text (cp1251) and the UTF-16 of the system's W functions.
namespace os {

inline std::wstring Wide(const std::string& text) {
    std::u16string u = Cp1251ToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

// Size characters of a text the system gave back; *lossless is cleared when a character has no
// cp1251 form (it becomes '?').
inline std::string Narrow(const wchar_t* text, size_t size, bool* lossless = nullptr) {
    return Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text), size), lossless);
}

// A zero-terminated text the system gave back.
inline std::string Narrow(const wchar_t* text) {
    return Narrow(text, std::wcslen(text));
}

inline std::string Narrow(const std::wstring& text, bool* lossless = nullptr) {
    return Narrow(text.data(), text.size(), lossless);
}

} // namespace os
