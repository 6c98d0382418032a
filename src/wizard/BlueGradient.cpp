/*
 * Computes the gradient as a list of plain bands, then fills them one by one into the device
 * context of the erase message.
 */
#include "wizard/BlueGradient.h"

#include <windows.h>

#include "ui/GdiHandles.h"
#include "ui/WinControl.h"

std::vector<TGradientBand> BlueGradientBands(int Height) {
    std::vector<TGradientBand> bands;
    if (Height <= 0) return bands;
    const int band = Height > 509 ? Height / 255 : 2;
    const double scale = Height > 509 ? band : 255.0 / Height / 3;
    // Grey stays 0 until blue is full. At Height 1020 the bands are 4 rows high, blue reaches 255
    // at row 768, and the 63 bands from there raise grey by 4 each, to 252.
    int grey = 0;
    for (int y = 0; y < Height; y += band) {
        const auto v = static_cast<int>(y / scale * 1.333);
        int blue = v;
        if (v >= 255) {
            blue = 255;
            grey += band;
            if (grey >= 256) grey = 255;
        }
        bands.push_back({y, band, grey, blue});
    }
    return bands;
}

void PaintBlueGradient(TWinControl& Control, TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    const int width = Control.ClientWidth();
    for (const TGradientBand& b : BlueGradientBands(Control.ClientHeight())) {
        TGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(b.Grey, b.Grey, b.Blue)));
        RECT r{0, b.Top, width, b.Top + b.Height};
        FillRect(dc, &r, brush.get());
    }
    // Tells Windows the background is already erased.
    Message.Result = 1;
}
