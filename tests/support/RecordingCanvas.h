#pragma once

#include <map>
#include <string>
#include <vector>

#include "controls/core/Canvas.h"

// A canvas for tests: measures every character CharWidth pixels wide (or as Widths says) and a line
// of text LineHeight(font) pixels high, and records what is drawn, each call as one readable line.
class RecordingCanvas : public ICanvas {
public:
    struct TextCall {
        int X;
        int Y;
        std::string Text;
        TCanvasFont Font;
    };

    int CharWidth = 10;
    // Widths of single characters that differ from CharWidth.
    std::map<char, int> Widths;
    // Bold text is this much wider per character, so that a style shows in the measures.
    int BoldExtra = 0;

    // Twice the point size, plus 2 when bold: a size and a style both show in the height.
    static int LineHeight(const TCanvasFont& Font);
    int Width(const std::string& Text) const;

    // Every call, in order: "Font Arial -11 B 255", "Pen 0 1 0", "Brush ...", "Fill l,t,r,b",
    // "Frame ...", "Rectangle ...", "Line x1,y1 x2,y2", "Focus ...", "FrameControl ... k s",
    // "Text x,y 'text'", "TextInRect l,t,r,b 'text' flags", "Image list x,y index enabled".
    std::vector<std::string> Log;
    std::vector<TextCall> Texts;
    // How often the font was set.
    int FontSets = 0;

    TCanvasFont Font() const override { return font_; }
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
    void DrawImage(const ICanvasImages& Images, int X, int Y, int Index, bool Enabled) override;

    TColor PenColor = clBlack;
    int PenWidth = 1;
    TColor BrushColor = clWhite;

private:
    TCanvasFont font_;
};

// Images that only have a size, for the recording canvas.
class RecordingImages : public ICanvasImages {
public:
    RecordingImages(std::string Name, int Width, int Height, int Count)
        : Name(std::move(Name)), w_(Width), h_(Height), n_(Count) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int Count() const override { return n_; }

    const std::string Name;

private:
    int w_, h_, n_;
};
