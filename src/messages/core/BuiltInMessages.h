#pragma once

#include <string>

// The built-in texts: number 0 is "$" (the first parameter is the whole text); 1 to 41 are bilingual,
// 0x04 + Russian + 0x05 + Ukrainian.
constexpr int kBuiltInMessageCount = 42;

// The built-in text of MsgNo; empty for a number without one (42 and above, negative numbers).
const std::string& BuiltInMessage(int MsgNo);
