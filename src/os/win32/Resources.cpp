#include "os/Resources.h"

#include <windows.h>

#include "os/win32/Wide.h"

namespace os {

std::string StringResource(int id) {
    if (id < 0 || id > 0xFFFF) return {};
    const wchar_t* text = nullptr;
    // A length of 0 asks for a read-only pointer into the resource itself.
    const int n = ::LoadStringW(::GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                reinterpret_cast<wchar_t*>(&text), 0);
    return n > 0 && text ? Narrow(text, static_cast<size_t>(n)) : std::string();
}

} // namespace os
