#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Exception.h"

// One invariant of one of the grid's owners: its name, as the owner reports it, whether it is one of
// the cheap ones the product reports too, and one operation a careless caller could make that
// breaks it.
template <class Owner>
struct InvariantCase {
    const char* Invariant;
    bool Cheap;
    std::function<void(Owner&)> Break;
};

// Each case broken on an owner made by make: the checked build stops, naming the invariant; the
// product raises the library's error naming each cheap one.
template <class Owner>
void ExpectEachInvariantReported(const std::vector<InvariantCase<Owner>>& cases,
                                 const std::function<std::unique_ptr<Owner>()>& make) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const InvariantCase<Owner>& c : cases) {
#ifdef ZOL_CHECK_INVARIANTS
        EXPECT_DEATH(c.Break(*make()), c.Invariant) << c.Invariant;
#else
        if (!c.Cheap) continue;
        const std::unique_ptr<Owner> owner = make();
        try {
            c.Break(*owner);
            ADD_FAILURE() << c.Invariant << ": not reported";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(c.Invariant), std::string::npos) << e.Message;
        }
#endif
    }
}
