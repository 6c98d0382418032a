#pragma once

#include <windows.h>

namespace os {

// While it lives, the system does not ask the user to insert a disk when a call reaches an empty
// drive; the call fails instead. The previous error mode comes back at the end, also when an
// exception passes.
class NoDiskPrompts {
public:
    NoDiskPrompts() : previous_(::GetErrorMode()) { ::SetErrorMode(previous_ | SEM_FAILCRITICALERRORS); }
    ~NoDiskPrompts() { ::SetErrorMode(previous_); }
    NoDiskPrompts(const NoDiskPrompts&) = delete;
    NoDiskPrompts& operator=(const NoDiskPrompts&) = delete;

private:
    UINT previous_;
};

} // namespace os
