/*
 * Measures cp1251 characters in real fonts for the text parser and draws runs to match. Measure
 * prepares a font of the appearance object, selects it into the window's device context and fills
 * the metrics through MeasureGlyphs. DrawAtAdvances asks GDI for the same character widths again,
 * so the font selected while drawing must be the one that was measured.
 */
#include "controls/TxFontMetrics.h"

#include <vector>

#include "os/Cp1251.h"
#include "os/win32/Wide.h"

void MeasureGlyphs(HDC DC, TxFontMetrics& Out, TxAbcQuery Query) {
    bool haveAbc = true;
    for (int c = 0; c < 256 && haveAbc; ++c) {
        const UINT ch = Cp1251CharToUtf16(static_cast<unsigned char>(c));
        ABC abc{};
        // The first failure ends this loop, and the next one then overwrites all 256 entries, so
        // bearings and plain widths are never mixed.
        haveAbc = Query(DC, ch, ch, &abc) != 0;
        Out.CharABC[c] = {abc.abcA, static_cast<int32_t>(abc.abcB), abc.abcC};
    }
    for (int c = 0; c < 256; ++c) {
        const UINT ch = Cp1251CharToUtf16(static_cast<unsigned char>(c));
        INT width = 0;
        if (!GetCharWidth32W(DC, ch, ch, &width)) width = 0;
        Out.CharWidth[c] = width;
        if (!haveAbc) Out.CharABC[c] = {0, width, 0};
    }
}

void DrawAtAdvances(HDC DC, int X, int Y, const std::string& Text) {
    const std::wstring wide = os::Wide(Text);
    std::vector<INT> advances(wide.size());
    for (size_t n = 0; n < wide.size(); ++n)
        if (!GetCharWidth32W(DC, wide[n], wide[n], &advances[n])) advances[n] = 0;
    ExtTextOutW(DC, X, Y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), advances.data());
}

TxWindowMetrics::TxWindowMetrics(HWND Window, TxS_FntClrData& Appearance)
    : dc_(Window), appearance_(Appearance) {
    if (!appearance_.SameFaceValid) appearance_.UpdateSameFace();
}

int TxWindowMetrics::PointSize(int Font, int RelSize) {
    return appearance_.Sizes[Font & 3][RelSize & 3];
}

bool TxWindowMetrics::SameFace(int FontA, int FontB) {
    // Checked again because the table may have become invalid since the constructor ran.
    if (!appearance_.SameFaceValid) appearance_.UpdateSameFace();
    return appearance_.SameFace[FontA & 3][FontB & 3] != 0;
}

int TxWindowMetrics::ColourIndex(TColor Colour) {
    return FindColourIndex(appearance_.Colours, Colour);
}

// Underline and strike-out change no measure, so only italic and bold are set.
void TxWindowMetrics::Measure(int Font, int Size, int Style, TxFontMetrics& Out) {
    auto& slot = appearance_.Fonts[static_cast<size_t>(Font & 3)];
    if (!slot) slot = std::make_unique<TFont>();
    TFontStyles styles;
    if (Style & efs_Italic) styles << fsItalic;
    if (Style & efs_Bold) styles << fsBold;
    // The slot is shared by all sizes and styles of this font, so both are set on each call,
    // before its handle is selected.
    slot->SetSize(Size);
    slot->SetStyle(styles);
    TSelection selected(dc_.Handle(), slot->Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_.Handle(), &tm);
    Out.tmHeight = tm.tmHeight;
    Out.tmDescent = tm.tmDescent;
    MeasureGlyphs(dc_.Handle(), Out);
}
