#pragma once

#include "ui/GdiHandles.h"
#include "ui/Graphics.h"

#include <memory>
#include <optional>
#include <string>

enum TPixelFormat { pf24bit, pf32bit };
enum TTransparentMode { tmAuto, tmFixed };

// A bottom-up DIB section in a memory DC of its own, with a canvas over that DC. Resizing keeps the
// overlapping content; new area is white.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height);
    bool Empty() const { return !bitmap_; }
    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat format);

    TCanvas& Canvas() { return *canvas_; }
    HBITMAP Handle() const { return bitmap_.get(); }
    // The memory DC the bitmap is selected into, for copying from it.
    HDC DC() const { return dc_.Handle(); }
    // The bytes of one row (y from the top): 3 or 4 per pixel, blue first. Pending GDI drawing is
    // finished first.
    uint8_t* ScanLine(int y) const;

    // When set, Draw leaves the pixels of TransparentColor out.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // tmAuto: the bottom-left pixel; tmFixed: the colour set.
    TColor TransparentColor() const;
    // Switches to tmFixed.
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return mode_; }
    void SetTransparentMode(TTransparentMode mode) { mode_ = mode; }

    void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    void LoadFromResourceID(HINSTANCE instance, int id);
    // Copies the picture, its format and its transparency.
    void Assign(const TBitmap& source);

private:
    // The picture a new DIB starts from.
    struct Content {
        HDC DC = nullptr;
        int Width = 0;
        int Height = 0;
    };
    void Recreate(int width, int height, TPixelFormat format, const Content& content);
    void LoadFrom(HINSTANCE instance, const wchar_t* name, const std::string& shownName);

    // Declared in the order they go backwards: the canvas takes its objects out of the DC, the
    // selection puts back what the fresh DC held, then the bitmap and the DC are deleted.
    TMemoryDC dc_;
    TGdiObject<HBITMAP> bitmap_;
    std::optional<TSelection> selected_;
    uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = pf24bit;
    bool transparent_ = false;
    TTransparentMode mode_ = tmAuto;
    TColor transparentColor_ = clDefault;
    std::unique_ptr<TCanvas> canvas_;
};
