#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace os {

struct HandleCloser {
    void operator()(HANDLE Handle) const { ::CloseHandle(Handle); }
};
// A kernel object's handle (a process, a thread) closed with its owner.
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

} // namespace os
