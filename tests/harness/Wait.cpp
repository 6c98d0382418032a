/*
 * Bounds each wait by polling its condition, sleeping 20 ms between checks, and turns timeouts and
 * failed system calls into raised errors that carry the caller's text.
 */
#include "Wait.h"

#include <thread>

#include "rtl/ErrorProtocol.h"

namespace driver {

void WaitUntil(const std::string& what, const std::function<bool()>& ready, Timeout timeout) {
    if (!PollUntil(ready, timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }))
        Fail("timed out after " + std::to_string(timeout.count()) + " ms waiting for " + what);
}

void Fail(const std::string& text) {
    RaiseErrorByNumber(text, kMsgOwnText);
}

void FailWin(const std::string& text) {
    RaiseWinError(text);
}

} // namespace driver
