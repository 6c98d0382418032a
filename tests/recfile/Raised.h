#pragma once

#include <gtest/gtest.h>

#include "rtl/Exception.h"

// The Exception that f raises; a test failure (and an empty Exception) when it raises none.
template <class F>
Exception Raised(F f) {
    try {
        f();
    } catch (const Exception& e) {
        return e;
    }
    ADD_FAILURE() << "no Exception raised";
    return Exception("", -1);
}
