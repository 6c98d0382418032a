#pragma once

#include <vector>

#include "ui/Types.h"

class TWinControl;

// One band of the blue background: rows Top to Top + Height in RGB(Grey, Grey, Blue).
struct TGradientBand {
    int Top;
    int Height;
    int Grey;
    int Blue;
};
// The bands of a client area of Height rows, black at the top through blue to a light blue-grey.
std::vector<TGradientBand> BlueGradientBands(int Height);
// Erases Control's background (a WM_ERASEBKGND message, the device context in WParam) with the
// blue gradient.
void PaintBlueGradient(TWinControl& Control, TMessage& Message);
