#include "Wait.h"

#include <thread>

#include "rtl/ErrorProtocol.h"

namespace driver {

void WaitUntil(const std::string& what, const std::function<bool()>& ready, Timeout timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("timed out after " + std::to_string(timeout.count()) + " ms waiting for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Fail(const std::string& text) {
    RaiseErrorByNumber(text, kMsgOwnText);
}

void FailWin(const std::string& text) {
    RaiseWinError(text);
}

} // namespace driver
