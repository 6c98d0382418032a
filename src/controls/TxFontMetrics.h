#pragma once

#include <windows.h>

#include "controls/FntClrData.h"
#include "controls/core/TxMetrics.h"

// The formatted-text parser's metrics in the real fonts of a fonts/colours object, measured on the
// device context of a window (the screen for none), which it holds while it lives.
class TxWindowMetrics : public ITxMetrics {
public:
    TxWindowMetrics(HWND Window, TxS_FntClrData& Appearance);
    ~TxWindowMetrics() override;
    TxWindowMetrics(const TxWindowMetrics&) = delete;
    TxWindowMetrics& operator=(const TxWindowMetrics&) = delete;

    int PointSize(int Font, int RelSize) override;
    bool SameFace(int FontA, int FontB) override;
    int ColourIndex(TColor Colour) override;
    // The glyphs' A, B and C bearings where the font has them; a font without them (a raster font)
    // gives each glyph its advance as B, with no bearings.
    void Measure(int Font, int Size, int Style, TxFontMetrics& Out) override;

private:
    HWND window_;
    HDC dc_;
    TxS_FntClrData& appearance_;
};
