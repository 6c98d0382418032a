#pragma once

#include <chrono>
#include <functional>

#include "support/WaitFactor.h"

// The one wait of the tests: a look at a state until it holds or a limit passes, never a sleep that
// hopes the state has come.

// A limit measured on a quiet machine, stretched by WaitFactor() for the emulated runs.
inline std::chrono::milliseconds Stretched(std::chrono::milliseconds limit) {
    return limit * WaitFactor();
}

// Looks at ready() until it holds or limit has passed, running between() after each look that
// failed (pumping messages, or a pause); true when ready() held, looked at once more at the limit.
// The limit is taken as given: Stretched() unless it is a bound of the program's own clock.
bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit,
               const std::function<void()>& between);
