#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One sequence of operations on one of the grid's owners, and the state it leaves, as the test reads
// the owner.
template <class Owner>
struct TransitionCase {
    const char* Name;
    std::function<void(Owner&)> Run;
    const char* After;
};

// Each case run on an owner of its own made by make, the state it leaves read by state.
template <class Owner>
void ExpectEachTransition(const std::vector<TransitionCase<Owner>>& cases,
                          const std::function<std::unique_ptr<Owner>()>& make,
                          const std::function<std::string(const Owner&)>& state) {
    for (const TransitionCase<Owner>& c : cases) {
        const std::unique_ptr<Owner> owner = make();
        c.Run(*owner);
        EXPECT_EQ(state(*owner), c.After) << c.Name;
    }
}
