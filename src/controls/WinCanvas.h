#pragma once

#include "controls/core/Canvas.h"
#include "ui/Graphics.h"
#include "ui/ImageList.h"

// An image list of the form library as the portable code names it.
class TCanvasImageList : public ICanvasImages {
public:
    explicit TCanvasImageList(const TImageList& List) : List(List) {}
    int Width() const override { return List.Width(); }
    int Height() const override { return List.Height(); }
    int Count() const override { return List.Count(); }

    const TImageList& List;
};

// The portable canvas over a form library canvas, which it borrows.
class TWinCanvas : public ICanvas {
public:
    explicit TWinCanvas(TCanvas& Canvas) : canvas_(Canvas) {}

    TCanvasFont Font() const override;
    void SetFont(const TCanvasFont& Font) override;
    void SetPen(TColor Color, int Width, TPenStyle Style) override;
    void SetBrush(TColor Color, TBrushStyle Style) override;
    void FillRect(const TRect& Rect) override;
    void FrameRect(const TRect& Rect) override;
    void Rectangle(const TRect& Rect) override;
    void Line(int X1, int Y1, int X2, int Y2) override;
    void DrawFocusRect(const TRect& Rect) override;
    void FrameControl(const TRect& Rect, unsigned Kind, unsigned State) override;
    TSize TextExtent(const std::string& Text) override;
    void PutText(int X, int Y, const std::string& Text) override;
    int PutTextInRect(TRect& Rect, const std::string& Text, unsigned Flags) override;
    // Draws only the form library's lists (TCanvasImageList).
    void DrawImage(const ICanvasImages& Images, int X, int Y, int Index, bool Enabled) override;

private:
    TCanvas& canvas_;
};
