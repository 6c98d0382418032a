/*
 * Turns drawing calls into lines of text without painting anything, so that a test can compare
 * them. SetFont() keeps the font by which later calls measure and draw, so it must come before
 * them. Text output also goes to Texts with its position and font, while pure measuring leaves no
 * trace in either list.
 */
#include "support/RecordingCanvas.h"

#include <string>

namespace {

std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

// The letters come in the fixed order B, I, U, S; a plain style gives "-" so that the field in the
// log line is never blank.
std::string StyleText(TFontStyles s) {
    std::string t;
    if (s.Contains(fsBold)) t += "B";
    if (s.Contains(fsItalic)) t += "I";
    if (s.Contains(fsUnderline)) t += "U";
    if (s.Contains(fsStrikeOut)) t += "S";
    return t.empty() ? "-" : t;
}

} // namespace

int RecordingCanvas::LineHeight(const TCanvasFont& Font) {
    return 2 * Font.Size() + (Font.Style.Contains(fsBold) ? 2 : 0);
}

// Measures with the font set last, byte by byte. With CharWidth 10, BoldExtra 1 and a width of 4
// for 'i', a bold "ai" is 11 + 5 = 16 pixels wide.
int RecordingCanvas::Width(const std::string& Text) const {
    int w = 0;
    for (char c : Text) {
        auto it = Widths.find(c);
        w += (it == Widths.end() ? CharWidth : it->second) + (font_.Style.Contains(fsBold) ? BoldExtra : 0);
    }
    return w;
}

void RecordingCanvas::SetFont(const TCanvasFont& Font) {
    font_ = Font;
    ++FontSets;
    Log.push_back("Font " + Font.Name + " " + std::to_string(Font.Height) + " " + StyleText(Font.Style) +
                  " " + std::to_string(Font.Color));
}

void RecordingCanvas::SetPen(TColor Color, int Width, TPenStyle Style) {
    PenColor = Color;
    PenWidth = Width;
    Log.push_back("Pen " + std::to_string(Color) + " " + std::to_string(Width) + " " + std::to_string(Style));
}

void RecordingCanvas::SetBrush(TColor Color, TBrushStyle Style) {
    BrushColor = Color;
    Log.push_back("Brush " + std::to_string(Color) + " " + std::to_string(Style));
}

void RecordingCanvas::FillRect(const TRect& Rect) {
    Log.push_back("Fill " + RectText(Rect));
}

void RecordingCanvas::FrameRect(const TRect& Rect) {
    Log.push_back("Frame " + RectText(Rect));
}

void RecordingCanvas::Rectangle(const TRect& Rect) {
    Log.push_back("Rectangle " + RectText(Rect));
}

void RecordingCanvas::Line(int X1, int Y1, int X2, int Y2) {
    Log.push_back("Line " + std::to_string(X1) + "," + std::to_string(Y1) + " " + std::to_string(X2) + "," +
                  std::to_string(Y2));
}

void RecordingCanvas::DrawFocusRect(const TRect& Rect) {
    Log.push_back("Focus " + RectText(Rect));
}

void RecordingCanvas::FrameControl(const TRect& Rect, unsigned Kind, unsigned State) {
    Log.push_back("FrameControl " + RectText(Rect) + " " + std::to_string(Kind) + " " +
                  std::to_string(State));
}

TSize RecordingCanvas::TextExtent(const std::string& Text) {
    return {Width(Text), LineHeight(font_)};
}

void RecordingCanvas::PutText(int X, int Y, const std::string& Text) {
    Texts.push_back({X, Y, Text, font_});
    Log.push_back("Text " + std::to_string(X) + "," + std::to_string(Y) + " '" + Text + "'");
}

// One line of text placed by the alignment flags; word breaks are not laid out here.
int RecordingCanvas::PutTextInRect(TRect& Rect, const std::string& Text, unsigned Flags) {
    const TSize s = TextExtent(Text);
    // Only measures: the rectangle is fitted to the text from its top left corner, and the call is
    // not logged.
    if (Flags & dtCalcRect) {
        Rect.Right = Rect.Left + s.cx;
        Rect.Bottom = Rect.Top + s.cy;
        return s.cy;
    }
    int x = Rect.Left;
    // Centring wins when both flags are set. Between 0 and 100, a text 30 wide starts at 35 when
    // centred and at 70 when right-aligned.
    if (Flags & dtCenter)
        x += (Rect.Width() - s.cx) / 2;
    else if (Flags & dtRight)
        x = Rect.Right - s.cx;
    int y = Rect.Top;
    if (Flags & dtVCenter)
        y += (Rect.Height() - s.cy) / 2;
    else if (Flags & dtBottom)
        y = Rect.Bottom - s.cy;
    // Texts gets the position worked out here, the log line the rectangle and flags as they were
    // passed.
    Texts.push_back({x, y, Text, font_});
    Log.push_back("TextInRect " + RectText(Rect) + " '" + Text + "' " + std::to_string(Flags));
    return s.cy;
}

void RecordingCanvas::DrawImage(const ICanvasImages& Images, int X, int Y, int Index, bool Enabled) {
    // Only RecordingImages carry a name; a list of another class is logged as "?".
    const auto* named = dynamic_cast<const RecordingImages*>(&Images);
    Log.push_back("Image " + (named ? named->Name : std::string("?")) + " " + std::to_string(X) + "," +
                  std::to_string(Y) + " " + std::to_string(Index) + " " + (Enabled ? "1" : "0"));
}
