#pragma once

#include <cstdlib>

// How many times longer the fixed waits of the GUI tests last: ZOL_WAIT_FACTOR from the environment
// (set by the runner of the emulated i686 builds, whose every program start takes a minute), else 1.
inline int WaitFactor() {
    static const int factor = [] {
        const char* text = std::getenv("ZOL_WAIT_FACTOR");
        const int value = text ? std::atoi(text) : 1;
        return value > 0 ? value : 1;
    }();
    return factor;
}
