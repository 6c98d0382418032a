#pragma once

#include <map>

#include "controls/core/TxMetrics.h"

// Fixed metrics for the formatted-text parser: every glyph CharWidth pixels wide with no bearings
// (unless Glyphs says otherwise; a glyph's advance is A + B + C), bold ones BoldExtra wider, a line
// twice the point size high with a quarter of the size below the baseline. Fonts 0 and 1 share a
// face, as fonts 2 and 3 do; the sizes and the fixed colours are the appearance's defaults.
class FakeTxMetrics : public ITxMetrics {
public:
    int CharWidth = 10;
    int BoldExtra = 0;
    std::map<unsigned char, TxABC> Glyphs;
    int Sizes[4][4] = {{8, 9, 10, 11}, {12, 14, 16, 18}, {8, 9, 10, 11}, {12, 14, 16, 18}};
    TColor Colours[32] = {0x000000, 0xFFFFFF, 0x0000FF, 0xFF00FF, 0x00A5FF, 0x00FFFF, 0x00FF00,
                          0xC0DCC0, 0x008000, 0x008080, 0x808000, 0xFFFF00, 0x800080, 0xF0CAA6,
                          0xFF0000, 0x800000, 0x808080, 0xC0C0C0, 0x000001, 0x000002, 0x000003,
                          0x000004, 0x000005, 0x000006, 0x000007, 0x000008};
    // How often a font was measured.
    int Measures = 0;

    int PointSize(int Font, int RelSize) override { return Sizes[Font][RelSize]; }
    bool SameFace(int FontA, int FontB) override { return FontA / 2 == FontB / 2; }
    int ColourIndex(TColor Colour) override {
        for (int i = 0; i < 32; ++i)
            if (Colours[i] == Colour) return i;
        return -1;
    }
    void Measure(int, int Size, int Style, TxFontMetrics& Out) override {
        ++Measures;
        Out.tmHeight = 2 * Size;
        Out.tmDescent = Size / 4;
        const int extra = Style & 2 ? BoldExtra : 0;
        for (int c = 0; c < 256; ++c) {
            const auto g = Glyphs.find(static_cast<unsigned char>(c));
            Out.CharABC[c] = g != Glyphs.end() ? g->second : TxABC{0, CharWidth + extra, 0};
            Out.CharWidth[c] = Out.CharABC[c].A + Out.CharABC[c].B + Out.CharABC[c].C;
        }
    }
};
