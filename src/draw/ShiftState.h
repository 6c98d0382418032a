#pragma once

// The modifiers of a key or mouse event, and a key with its modifiers in one number, as the form
// library and the portable key handling share them.

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

// A key and its modifiers in one number: the virtual key in the low byte.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

// The shortcut of a virtual key pressed with the modifiers of Shift.
constexpr TShortCut ShortCut(unsigned short Key, TShiftState Shift) {
    return (Key & 0xFFu) | ((Shift & ssShift) != 0 ? scShift : 0u) | ((Shift & ssCtrl) != 0 ? scCtrl : 0u) |
           ((Shift & ssAlt) != 0 ? scAlt : 0u);
}
