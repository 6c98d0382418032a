#pragma once

#include <string>

#include "controls/core/MulDiv.h"
#include "draw/GraphicsTypes.h"

// The one surface the library's portable code draws and measures through. The form library's
// canvas stands behind it on Windows (WinCanvas); tests put a fixed-width measurer behind it.

// A font as a value. The height is kept in pixels, as the system keeps it, so that a font taken off
// a canvas and set back later is exactly the font it was; Size converts through PixelsPerInch.
struct TCanvasFont {
    // The character set the library's fonts use: Cyrillic.
    static constexpr int RussianCharset = 204;

    std::string Name = "MS Sans Serif";
    // Negative: the character height; positive: the cell height.
    int Height = -11;
    TFontStyles Style;
    TColor Color = clWindowText;
    int Charset = RussianCharset;
    int PixelsPerInch = 96;

    int Size() const { return -MulDivRound(Height, 72, PixelsPerInch); }
    void SetSize(int Points) { Height = -MulDivRound(Points, PixelsPerInch, 72); }
    bool operator==(const TCanvasFont&) const = default;
};

// Flags of PutTextInRect, with the values of the system's DT_ flags so that they pass through unchanged.
constexpr unsigned dtLeft = 0x0, dtCenter = 0x1, dtRight = 0x2;
constexpr unsigned dtTop = 0x0, dtVCenter = 0x4, dtBottom = 0x8;
constexpr unsigned dtWordBreak = 0x10, dtSingleLine = 0x20, dtNoClip = 0x100, dtCalcRect = 0x400,
                   dtNoPrefix = 0x800, dtEndEllipsis = 0x8000;

// Kinds and states of FrameControl, with the values of the system's DFC_/DFCS_ constants.
constexpr unsigned dfcCaption = 1, dfcMenu = 2, dfcScroll = 3, dfcButton = 4;
constexpr unsigned dfcsScrollUp = 0x0, dfcsScrollDown = 0x1, dfcsScrollLeft = 0x2, dfcsScrollRight = 0x3;
constexpr unsigned dfcsButtonCheck = 0x0, dfcsChecked = 0x400, dfcsInactive = 0x100, dfcsPushed = 0x200,
                   dfcsFlat = 0x4000;

// A list of images of one size that a canvas draws by number; each canvas knows its own lists.
class ICanvasImages {
public:
    virtual ~ICanvasImages() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int Count() const = 0;
};

class ICanvas {
public:
    virtual ~ICanvas() = default;

    virtual TCanvasFont Font() const = 0;
    virtual void SetFont(const TCanvasFont& Font) = 0;
    virtual void SetPen(TColor Color, int Width = 1, TPenStyle Style = psSolid) = 0;
    virtual void SetBrush(TColor Color, TBrushStyle Style = bsSolid) = 0;

    // Fills with the brush.
    virtual void FillRect(const TRect& Rect) = 0;
    // A one-pixel frame in the brush's colour.
    virtual void FrameRect(const TRect& Rect) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(const TRect& Rect) = 0;
    // With the pen, from (X1, Y1) up to but not including (X2, Y2), as the system draws lines.
    virtual void Line(int X1, int Y1, int X2, int Y2) = 0;
    virtual void DrawFocusRect(const TRect& Rect) = 0;
    // A system glyph (a scroll arrow, a check box) of the dfc kind and dfcs state.
    virtual void FrameControl(const TRect& Rect, unsigned Kind, unsigned State) = 0;

    // The width and height of Text (cp1251) in the current font.
    virtual TSize TextExtent(const std::string& Text) = 0;
    int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
    // Text with its top-left corner at (X, Y), on the brush unless the brush is clear.
    virtual void PutText(int X, int Y, const std::string& Text) = 0;
    // Text in Rect by the dt flags; with dtCalcRect nothing is drawn and Rect becomes what the text
    // needs. Returns the text's height.
    virtual int PutTextInRect(TRect& Rect, const std::string& Text, unsigned Flags) = 0;

    // Image Index of Images with its top-left corner at (X, Y); a disabled image is drawn in greys.
    virtual void DrawImage(const ICanvasImages& Images, int X, int Y, int Index, bool Enabled = true) = 0;
};
