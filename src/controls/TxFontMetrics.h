#pragma once

#include <windows.h>

#include <string>

#include "controls/FntClrData.h"
#include "controls/core/TxMetrics.h"
#include "ui/GdiHandles.h"

// How the bearings of characters are asked for: GetCharABCWidthsW, which fails for a font without them.
using TxAbcQuery = BOOL(WINAPI*)(HDC DC, UINT First, UINT Last, LPABC Abc);

// The bearings and advances of the 256 cp1251 codes in the font selected into DC, each measured as
// the character it stands for. A font without bearings (a raster font) gives each glyph its advance
// as B, with no bearings.
void MeasureGlyphs(HDC DC, TxFontMetrics& Out, TxAbcQuery Query = GetCharABCWidthsW);

// Draws a cp1251 run at (X, Y) in the font selected into DC with every glyph at the advance that
// measuring gave it, so that the run ends where the layout placed the next item: left to itself GDI
// may space glyphs narrower than it reports them (Wine does with Cyrillic letters), which leaves a
// gap before the next item.
void DrawAtAdvances(HDC DC, int X, int Y, const std::string& Text);

// The formatted-text parser's metrics in the real fonts of a fonts/colours object, measured on the
// device context of a window (the screen for none), which it holds while it lives.
class TxWindowMetrics : public ITxMetrics {
public:
    TxWindowMetrics(HWND Window, TxS_FntClrData& Appearance);
    TxWindowMetrics(const TxWindowMetrics&) = delete;
    TxWindowMetrics& operator=(const TxWindowMetrics&) = delete;

    int PointSize(int Font, int RelSize) override;
    bool SameFace(int FontA, int FontB) override;
    int ColourIndex(TColor Colour) override;
    void Measure(int Font, int Size, int Style, TxFontMetrics& Out) override;

private:
    TWindowDC dc_;
    TxS_FntClrData& appearance_;
};
