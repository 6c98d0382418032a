#pragma once

#include <cstdint>
#include <string>

#include "draw/ShiftState.h"

// Key presses as the grid and its editors take them, and filters of typed characters.

// The command code of a key: Key + 256 with Alt + 512 with Ctrl + 1024 with Shift; 0 for Shift,
// Ctrl or Alt alone and for the context-menu key. Mouse buttons in Shift are ignored.
int32_t KeyWithShift(uint16_t Key, TShiftState Shift);

// Mode 0 any character, 1 digits only, 2 a decimal number. Backspace always passes, digits in modes
// 1 and 2; what else may pass is refused when it is among Excluded (a zero-terminated string, null
// for none). Returns the character or 0.
char FilterTypedChar(char Key, int8_t Mode, const char* Excluded);

// A signed decimal number typed into an edit holding Text with the caret at SelStart: backspace and
// digits pass, '-' only at the start of a text without one, the decimal separator once. Returns the
// character or 0.
char FilterNumberKeyAt(char Key, const std::string& Text, int SelStart);
