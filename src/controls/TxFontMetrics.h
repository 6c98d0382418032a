#pragma once

#include <windows.h>

#include "controls/FntClrData.h"
#include "controls/core/TxMetrics.h"

// How the bearings of characters are asked for: GetCharABCWidthsW, which fails for a font without them.
using TxAbcQuery = BOOL(WINAPI*)(HDC DC, UINT First, UINT Last, LPABC Abc);

// The bearings and advances of the 256 cp1251 codes in the font selected into DC, each measured as
// the character it stands for. A font without bearings (a raster font) gives each glyph its advance
// as B, with no bearings.
void MeasureGlyphs(HDC DC, TxFontMetrics& Out, TxAbcQuery Query = GetCharABCWidthsW);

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
    void Measure(int Font, int Size, int Style, TxFontMetrics& Out) override;

private:
    HWND window_;
    HDC dc_;
    TxS_FntClrData& appearance_;
};
