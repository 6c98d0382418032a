#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "draw/GraphicsTypes.h"
#include "ui/GdiHandles.h"

// The canvas method keeps its plain name; the implementation calls TextOutW itself.
#undef TextOut

class TBitmap;

// The RGB value to paint with: system colours are looked up now, clNone paints white and
// clDefault black (controls replace both by their own colour before painting).
COLORREF ColorToRGB(TColor color);

// The size of one check-box glyph of the system's bitmap of them (OBM_CHECKBOXES, 4 x 3 glyphs);
// false when the bitmap cannot be read.
bool SystemCheckBoxGlyphSize(SIZE& Size);

// What font, brush and pen share: a GDI handle made on demand, owned, and dropped on every change
// so that the next use makes it anew.
class TGraphicsObject {
public:
    TGraphicsObject(const TGraphicsObject&) = delete;
    TGraphicsObject& operator=(const TGraphicsObject&) = delete;

    std::function<void()> OnChange;

protected:
    TGraphicsObject() = default;
    ~TGraphicsObject() = default;

    HGDIOBJ CachedHandle() const { return handle_.get(); }
    void Keep(HGDIOBJ handle) const { handle_.reset(handle); }
    void Changed();

private:
    friend class TCanvas;
    void ReleaseHandle();

    mutable TGdiObject<HGDIOBJ> handle_;
    // Set by the canvas that holds this object: takes the handle out of its DC before it is deleted.
    std::function<void(HGDIOBJ)> beforeRelease_;
};

class TFont : public TGraphicsObject {
public:
    TFont() = default;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // Pixels; a negative value is the character height, a positive one the cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points, through PixelsPerInch.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Charset() const { return charset_; }
    void SetCharset(int charset);
    // How the system matches the font (lfOutPrecision) and smooths its glyphs (lfQuality).
    int OutPrecision() const { return outPrecision_; }
    void SetOutPrecision(int precision);
    int Quality() const { return quality_; }
    void SetQuality(int quality);
    int PixelsPerInch() const { return pixelsPerInch_; }
    // Keeps Height; Size then reads differently.
    void SetPixelsPerInch(int pixelsPerInch);

    void Assign(const TFont& source);
    HFONT Handle() const;

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    int charset_ = RUSSIAN_CHARSET;
    int outPrecision_ = OUT_DEFAULT_PRECIS;
    int quality_ = DEFAULT_QUALITY;
    int pixelsPerInch_ = 96;
};

class TBrush : public TGraphicsObject {
public:
    TBrush() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    void Assign(const TBrush& source);
    // The hollow stock brush for bsClear.
    HBRUSH Handle() const;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TPen : public TGraphicsObject {
public:
    TPen() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);

    void Assign(const TPen& source);
    HPEN Handle() const;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

// Drawing on a DC with a font, brush and pen that are selected into it when used and taken out
// again before they change or the canvas ends. The DC is borrowed, or owned after AdoptHandle.
class TCanvas {
public:
    TCanvas();
    explicit TCanvas(HDC dc);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    // The DC with the font, brush, pen and text colours in place, for direct GDI calls.
    HDC Handle();
    // Borrows a DC (or none); the previous one gets its own objects back.
    void SetHandle(HDC dc);
    // Takes a DC this canvas deletes at the end.
    void AdoptHandle(HDC dc);

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    const TFont& Font() const { return font_; }
    const TBrush& Brush() const { return brush_; }
    const TPen& Pen() const { return pen_; }

    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y) clipped to the rectangle, which is filled first unless the brush is clear.
    void TextRect(const RECT& rect, int x, int y, const std::string& text);
    // DrawTextW with its DT_ flags (word wrap, alignment, '&' prefixes); DT_CALCRECT sets the rectangle
    // to what the text needs. Returns the text's height.
    int TextRect(RECT& rect, const std::string& text, UINT format);
    SIZE TextExtent(const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    void FillRect(const RECT& rect);
    void FrameRect(const RECT& rect);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    POINT PenPos() const { return penPos_; }
    void Polygon(const std::vector<POINT>& points);
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const RECT& rect, const TBitmap& bitmap);
    void DrawFocusRect(const RECT& rect);

    // clNone outside the DC's picture.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

private:
    void RequireDc() const;
    void Select();
    void Deselect();
    void Blit(const RECT& target, const TBitmap& bitmap);

    HDC dc_ = nullptr;
    TOwnedDC ownedDc_; // dc_ after AdoptHandle
    TFont font_;
    TBrush brush_;
    TPen pen_;
    // The canvas's objects in the DC; each gives the DC back what it held before.
    std::optional<TSelection> fontSelection_;
    std::optional<TSelection> brushSelection_;
    std::optional<TSelection> penSelection_;
    POINT penPos_{0, 0};
};
