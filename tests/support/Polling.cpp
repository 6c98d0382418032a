/*
 * Repeats a check and the caller's step until a steady-clock deadline, which changes to the wall
 * clock cannot move.
 */
#include "support/Polling.h"

bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit,
               const std::function<void()>& between) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return ready();
        between();
    }
    return true;
}
