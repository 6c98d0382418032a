#pragma once

#include <string>

// Every failure travels as an Exception whose HelpContext is the message number and whose Message
// holds the '|'-separated parameters of that message.

// Message numbers with a meaning of their own.
constexpr int kMsgOwnText = 99;    // the first parameter is the whole text (Windows errors)
constexpr int kMsgCancelled = 999; // the user cancelled: shown as nothing

[[noreturn]] void RaiseErrorByNumber(const std::string& params, int msgNo);

// Raises message 99 describing the thread's last OS error: Text, "#(", the system text,
// "[Win=" + 8 hex digits + "]" and ")"; without Text only the part in parentheses, bare.
// The last error is left as it was.
[[noreturn]] void RaiseWinError(const std::string& text);

// Shows the last OS error at once as message 99: Text, and "#(" + system text + ")" when the
// system has a text for it. No code is shown.
void ShowWinError(const std::string& text);
