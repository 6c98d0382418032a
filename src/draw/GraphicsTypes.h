/*
 * Defines small value types that drawing code can pass and compare without a window or device.
 * Colours are plain 32-bit integers whose high bit separates system colours from literal ones.
 * Font styles form a set packed into one integer, and points, sizes and rectangles compare member
 * by member.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// The value types of drawing that carry no window system: colours, font styles, pen and brush
// styles, points and rectangles. The form library and the portable drawing code share them.

// A colour: 0x00BBGGRR, or a system colour (the high bit and a system colour index) resolved when
// painting.
using TColor = int32_t;

// The high bit makes each system colour negative as a TColor; the low bits carry the index, so
// clBtnFace is 0x8000000F.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);

constexpr TColor clBlack = 0x000000;
// Red is the lowest byte, the reverse of the RRGGBB notation: 0x000080 is a dark red, not a blue.
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
// This and clDefault lie above 0xFFFFFF but lack the high bit, so they match neither a literal
// colour nor a system one.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The system colours by their index in the system's colour table.
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
// The index jumps from 24 to 28 because it has to be the number Windows uses; the list cannot be
// renumbered to close the gap.
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;

// Each value is a bit number in TFontStyles, with bold at bit 0 and italic at bit 1.
// ITxMetrics::Measure takes its Style the other way round, so the two need converting.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        // Styles are or-ed in, so a repeated one counts once: fsBold with fsUnderline gives 1 | 4
        // = 5.
        for (TFontStyle s : styles) bits_ |= Bit(s);
    }
    // Adds to this set in place and returns it, so calls can be chained; operator>> removes in the
    // same way, and removing an absent style changes nothing.
    TFontStyles& operator<<(TFontStyle s) {
        bits_ |= Bit(s);
        return *this;
    }
    TFontStyles& operator>>(TFontStyle s) {
        bits_ &= ~Bit(s);
        return *this;
    }
    constexpr bool Contains(TFontStyle s) const { return (bits_ & Bit(s)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TFontStyles&) const = default;

private:
    static constexpr unsigned Bit(TFontStyle s) { return 1u << static_cast<unsigned>(s); }
    unsigned bits_ = 0;
};

enum TBrushStyle { bsSolid, bsClear };

// The values 0 to 6 match the Windows pen styles PS_SOLID to PS_INSIDEFRAME, with psClear at the 5
// of PS_NULL, so their order matters.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const TSize&) const = default;
};

// Right and Bottom lie outside the rectangle, as in the system's rectangles.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // No 1 is added because Right is exclusive: Left 10 and Right 30 cover columns 10 to 29, which
    // is 20. The result is negative when the edges are swapped.
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool operator==(const TRect&) const = default;
};
