#pragma once

// The modifiers of a key or mouse event, and a key with its modifiers in one number, as the form
// library and the portable key handling share them.

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

// A key and its modifiers in one number: the virtual key in the low byte.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
