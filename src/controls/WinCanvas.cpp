/*
 * Carries out the portable drawing calls on a form library canvas. Rectangles, sizes and fonts are
 * converted on the way in and out, while pen, brush and font settings are kept in the borrowed
 * canvas itself, so they also affect whatever else draws on it.
 */
#include "controls/WinCanvas.h"

namespace {

RECT ToRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

// Returns a copy: changing it has no effect on the canvas until it is passed to SetFont.
TCanvasFont TWinCanvas::Font() const {
    const ::TFont& f = canvas_.Font();
    TCanvasFont v;
    v.Name = f.Name();
    v.Height = f.Height();
    v.Style = f.Style();
    v.Color = f.Color();
    v.Charset = f.Charset();
    v.PixelsPerInch = f.PixelsPerInch();
    return v;
}

void TWinCanvas::SetFont(const TCanvasFont& Font) {
    ::TFont& f = canvas_.Font();
    f.SetName(Font.Name);
    f.SetPixelsPerInch(Font.PixelsPerInch);
    f.SetHeight(Font.Height);
    f.SetStyle(Font.Style);
    f.SetColor(Font.Color);
    f.SetCharset(Font.Charset);
}

void TWinCanvas::SetPen(TColor Color, int Width, TPenStyle Style) {
    canvas_.Pen().SetColor(Color);
    canvas_.Pen().SetWidth(Width);
    canvas_.Pen().SetStyle(Style);
}

void TWinCanvas::SetBrush(TColor Color, TBrushStyle Style) {
    canvas_.Brush().SetColor(Color);
    canvas_.Brush().SetStyle(Style);
}

void TWinCanvas::FillRect(const TRect& Rect) {
    canvas_.FillRect(ToRect(Rect));
}

void TWinCanvas::FrameRect(const TRect& Rect) {
    canvas_.FrameRect(ToRect(Rect));
}

void TWinCanvas::Rectangle(const TRect& Rect) {
    canvas_.Rectangle(ToRect(Rect));
}

void TWinCanvas::Line(int X1, int Y1, int X2, int Y2) {
    // LineTo draws from the current position, so the start has to be set first.
    canvas_.MoveTo(X1, Y1);
    canvas_.LineTo(X2, Y2);
}

void TWinCanvas::DrawFocusRect(const TRect& Rect) {
    canvas_.DrawFocusRect(ToRect(Rect));
}

void TWinCanvas::FrameControl(const TRect& Rect, unsigned Kind, unsigned State) {
    RECT r = ToRect(Rect);
    // The system call takes a pointer to a writable RECT, hence the local copy.
    DrawFrameControl(canvas_.Handle(), &r, Kind, State);
}

TSize TWinCanvas::TextExtent(const std::string& Text) {
    // SIZE holds LONG values, which a braced initialiser does not narrow to int without the casts.
    const SIZE s = canvas_.TextExtent(Text);
    return {static_cast<int>(s.cx), static_cast<int>(s.cy)};
}

void TWinCanvas::PutText(int X, int Y, const std::string& Text) {
    canvas_.TextOut(X, Y, Text);
}

int TWinCanvas::PutTextInRect(TRect& Rect, const std::string& Text, unsigned Flags) {
    RECT r = ToRect(Rect);
    const int h = canvas_.TextRect(r, Text, Flags);
    // Hands back the rectangle as TextRect left it, so a caller can read a measured size from it.
    Rect = {r.left, r.top, r.right, r.bottom};
    return h;
}

void TWinCanvas::DrawImage(const ICanvasImages& Images, int X, int Y, int Index, bool Enabled) {
    // A list of another class fails the cast and nothing is drawn.
    if (const auto* list = dynamic_cast<const TCanvasImageList*>(&Images))
        list->List.Draw(canvas_, X, Y, Index, Enabled);
}
