// Ends a hung GUI test run with the name of the test that hung, instead of leaving it to the outer
// timeout that would lose the output.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "support/WaitFactor.h"

namespace {

std::atomic<int> ticksLeft{0};
std::string current;

class Watchdog : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        current = std::string(info.test_suite_name()) + "." + info.name();
        // A minute for one test (the slowest take seconds, tens of them on a loaded machine), longer
        // when emulated.
        ticksLeft = 600 * WaitFactor();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    std::thread([] {
        for (;;) {
            Sleep(100);
            if (ticksLeft > 0 && --ticksLeft == 0) {
                std::fprintf(stderr, "watchdog: %s hung\n", current.c_str());
                std::fflush(stderr);
                std::fflush(stdout);
                ExitProcess(3);
            }
        }
    }).detach();
    return true;
}();

} // namespace
