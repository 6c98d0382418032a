#pragma once

#include <string>

#include "os/Cp1251.h"

namespace os {

inline std::wstring Wide(const std::string& text) {
    std::u16string u = Cp1251ToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(const wchar_t* text, size_t size) {
    return Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text), size));
}

} // namespace os
