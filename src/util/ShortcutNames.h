#pragma once

#include <string>
#include <vector>

// The shortcut texts the grid's editor offers, as written before the platform names them its way:
// Esc, Del, Alt+Ctrl+Esc, Enter, Ins; F2 to F9 alone and with Alt, Ctrl, Shift, Alt+Ctrl,
// Alt+Shift and Ctrl+Shift; Ctrl+Shift+X; Shift+0 to Shift+9; Shift+A to Shift+Z (98 texts).
// ShortcutNameList (controls) turns them into the platform's texts and sorts them.
std::vector<std::string> ShortcutNameTexts();
