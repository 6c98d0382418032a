#pragma once

// Control IDs of the message window, fixed so that tests and a driver find its controls.
namespace msg_ids {

constexpr int kYes = 1001;
constexpr int kWatchExit = 1002;
constexpr int kNoWatch = 1003;
constexpr int kAsk = 1004;
constexpr int kText = 1005;
// Option i of a choice: its radio button and its text.
constexpr int kOptionButton = 1100;
constexpr int kOptionText = 1200;

} // namespace msg_ids
