#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "support/Polling.h"

// Every wait of the driver is bounded; a wait that runs out raises an Exception naming what it
// waited for, so a failing end-to-end test says where it stopped.
namespace driver {

using Timeout = std::chrono::milliseconds;

// Long enough for a cold start of a program under Wine.
inline const Timeout kWait = Stretched(Timeout(15000));

// Calls ready() every few milliseconds until it returns true; raises "timed out after N ms waiting
// for <what>" when the timeout passes first. A timeout given is taken as it is (see PollUntil).
void WaitUntil(const std::string& what, const std::function<bool()>& ready, Timeout timeout = kWait);

// Raises the driver's failure: message 99 with the text.
[[noreturn]] void Fail(const std::string& text);

// Raises with the thread's last Windows error appended.
[[noreturn]] void FailWin(const std::string& text);

} // namespace driver
