// Texts laid out for the message window and the grid come from the message catalogue and the screen
// descriptions: the layout must stay inside the text and its line table, whatever the prefixes say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/core/TextLayout.h"

namespace {

// Characters 1 to 8 pixels wide by their byte, lines as high as twice the point size.
class FuzzCanvas : public ICanvas {
public:
    TCanvasFont Font() const override { return font_; }
    void SetFont(const TCanvasFont& Font) override { font_ = Font; }
    void SetPen(TColor, int, TPenStyle) override {}
    void SetBrush(TColor, TBrushStyle) override {}
    void FillRect(const TRect&) override {}
    void FrameRect(const TRect&) override {}
    void Rectangle(const TRect&) override {}
    void Line(int, int, int, int) override {}
    void DrawFocusRect(const TRect&) override {}
    void FrameControl(const TRect&, unsigned, unsigned) override {}
    TSize TextExtent(const std::string& Text) override {
        int w = 0;
        for (char c : Text) w += 1 + (static_cast<unsigned char>(c) & 7);
        return {w, 2 * font_.Size()};
    }
    void PutText(int, int, const std::string&) override {}
    int PutTextInRect(TRect&, const std::string&, unsigned) override { return 0; }
    void DrawImage(const ICanvasImages&, int, int, int, bool) override {}

private:
    TCanvasFont font_;
};

void CheckLines(const WrapLineTable& t, int count, int length) {
    if (count < 1 || count > MaxWrapLines) std::abort();
    for (int n = 0; n < count; ++n)
        if (t.LineStart[n] < 1 || t.LineLen[n] < 0 || t.LineStart[n] + t.LineLen[n] > length + 1)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = data[0];
    const bool hash = data[1] & 1, keep = data[1] & 2;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const int length = static_cast<int>(text.size());
    FuzzCanvas canvas;
    const TCanvasFont before = canvas.Font();
    int maxHeight = 0, total = 0;
    for (int worker = 0; worker < 2; ++worker) {
        WrapLineTable t{};
        const int count = worker == 0
                              ? WrapTextByWordsEx(text, width, canvas, maxHeight, total, hash, keep, t)
                              : WrapTextByCharsEx(text, width, canvas, maxHeight, total, hash, keep, t);
        if (!(canvas.Font() == before)) std::abort();
        if (length > 0 && width >= canvas.TextWidth("\xC6")) CheckLines(t, count, length);
        DrawWrappedText(text, {0, 0, 300, 300}, canvas, t, total, count, data[1] >> 2 & 3, data[1] >> 4 & 3);
        if (!(canvas.Font() == before)) std::abort();
    }
    WrapLineTable t{};
    FitTextToLineEx(text, width, canvas, maxHeight, total, hash, keep, data[1] >> 6, t);
    if (length > 0) CheckLines(t, 1, length);
    return 0;
}
