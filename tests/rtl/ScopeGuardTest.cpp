/*
 * Checks when scope guards run their cleanup: OnScopeExit on a return as well as on a raise,
 * OnScopeFail only for an exception that leaves its own scope. Leave holds one guard of each kind,
 * and the tests count in Ran what was run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rtl/ScopeGuard.h"

namespace {

// Leaves a scope holding both guards, by a return or by a raise; counts the cleanups that ran.
struct Ran {
    int exit = 0;
    int fail = 0;
};

void Leave(Ran& ran, bool raise) {
    const auto exit = OnScopeExit([&ran] { ++ran.exit; });
    const auto fail = OnScopeFail([&ran] { ++ran.fail; });
    if (raise) throw std::runtime_error("left by a raise");
}

// A destructor that runs while another exception unwinds, and guards a scope of its own there.
struct GuardsWhileUnwinding {
    Ran& ran;
    bool raiseInside;
    // Destructors are noexcept by default, so an exception from Leave has to be caught here or the
    // program would terminate.
    ~GuardsWhileUnwinding() {
        try {
            Leave(ran, raiseInside);
        } catch (const std::runtime_error&) {
        }
    }
};

} // namespace

TEST(ScopeGuard, ExitRunsOnEveryWayOutFailOnlyWhenARaiseLeaves) {
    struct Case {
        bool raise;
        Ran expected;
    };
    for (const Case& c : {Case{false, {1, 0}}, Case{true, {1, 1}}}) {
        SCOPED_TRACE(c.raise);
        Ran ran;
        if (c.raise)
            EXPECT_THROW(Leave(ran, true), std::runtime_error);
        else
            Leave(ran, false);
        EXPECT_EQ(c.expected.exit, ran.exit);
        EXPECT_EQ(c.expected.fail, ran.fail);
    }
}

TEST(ScopeGuard, AnExceptionAlreadyInFlightIsNoFailureOfTheGuardedScope) {
    for (bool raiseInside : {false, true}) {
        SCOPED_TRACE(raiseInside);
        Ran ran;
        try {
            // The guards object is destroyed while the logic_error unwinds. A guard that merely
            // asked whether some exception is in flight would report a failure even when Leave
            // returns normally.
            GuardsWhileUnwinding guards{ran, raiseInside};
            throw std::logic_error("unwinds past the guards");
        } catch (const std::logic_error&) {
        }
        EXPECT_EQ(1, ran.exit);
        EXPECT_EQ(raiseInside ? 1 : 0, ran.fail);
    }
}

TEST(ScopeGuard, AFailureCleanupThatRaisesLeavesTheErrorInFlight) {
    bool cleaned = false;
    try {
        // The guard runs during unwinding, where a second exception leaving its destructor would
        // terminate the program. It must be swallowed, so that the runtime_error arrives.
        const auto fail = OnScopeFail([&cleaned] {
            cleaned = true;
            throw std::logic_error("raised by the cleanup");
        });
        throw std::runtime_error("the failure");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("the failure", e.what());
    }
    EXPECT_TRUE(cleaned);
}
