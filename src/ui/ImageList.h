#pragma once

#include "ui/Bitmap.h"
#include "ui/Graphics.h"

#include <commctrl.h>

// Images of one size in a system image list with masks. A bitmap wider than Width adds one image
// per Width columns.
class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16);
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;
    ~TImageList();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Empties the list.
    void SetSize(int width, int height);
    int Count() const;
    HIMAGELIST Handle() const { return list_; }

    // Adds the image, opaque or with a mask bitmap (white = transparent); returns the first index.
    int Add(const TBitmap& image, const TBitmap* mask = nullptr);
    // Adds the image with the pixels of maskColor transparent; clDefault takes the bitmap's
    // transparent colour.
    int AddMasked(const TBitmap& image, TColor maskColor);
    void Clear();

    // Draws transparently; a disabled image is drawn in greys.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

private:
    void Create();
    void DrawDisabled(HDC dc, int x, int y, int index) const;

    int width_;
    int height_;
    HIMAGELIST list_ = nullptr;
};
