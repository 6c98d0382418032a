/*
 * Draws text already broken into lines: the block is placed vertically from TotalHeight, then each
 * line gets its own style, alignment and height from the table.
 */
#include <algorithm>

#include "controls/core/CanvasFontGuard.h"
#include "controls/core/TextLayout.h"

void DrawWrappedText(const std::string& Text, const TRect& Rect, ICanvas& Canvas, const WrapLineTable& Lines,
                     int TotalHeight, int LineCount, uint8_t VAlign, uint8_t HAlign) {
    if (Text.empty() || LineCount <= 0) return;
    LineCount = std::min(LineCount, MaxWrapLines);
    const int length = static_cast<int>(Text.size());
    int y = Rect.Top;
    // With a height of 100 and a TotalHeight of 40, centring starts 30 down and bottom alignment
    // 60.
    if (VAlign == 1)
        y += (Rect.Height() - TotalHeight) / 2;
    else if (VAlign == 2)
        y += Rect.Height() - TotalHeight;
    const TCanvasFontGuard guard(Canvas);
    for (int n = 0; n < LineCount; ++n) {
        uint8_t align = 0;
        ApplyLineStyle(Canvas, align, HAlign, Lines, n, guard.Saved());
        // Measured after the style is applied and on a fixed sample, so an empty line still takes
        // up height.
        const int h = Canvas.TextHeight("\xC9Q\xD9");
        if (y + h > Rect.Bottom) break;
        // The table is the caller's: a line reaching outside the text is cut to it.
        const int start = std::clamp(Lines.LineStart[n], 1, length + 1);
        // LineStart counts from 1: for 5 characters, start 4 and length 9 are cut to 2.
        const int len = std::clamp(Lines.LineLen[n], 0, length + 1 - start);
        const std::string s = Text.substr(start - 1, len);
        int x = Rect.Left;
        if (align == 1)
            x += (Rect.Width() - Canvas.TextWidth(s)) / 2;
        else if (align == 2)
            x += Rect.Width() - Canvas.TextWidth(s);
        Canvas.PutText(x, y, s);
        y += h;
    }
}
