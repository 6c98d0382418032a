// The text of one data cell: laid out into the grid's line table by the cell's layout mode, measured,
// and drawn into the cell.
#include <algorithm>

#include "grid/TableCore.h"

namespace {

constexpr char kBreakByte = '\x03';
const std::string kNoFit = "***";

} // namespace

void TZTableCore::OutRkText(const std::string& Text, TypeOut Mode, int& MaxLineHeight, int& TotalHeight,
                            uint8_t HAlign, uint8_t FitMode, TRect Rect, int h) {
    ICanvas& canvas = Host.TableCanvas();
    const int width = Rect.Right - Rect.Left;
    bool wrapped = true;
    switch (Mode) {
    case MultiLineWord:
    case MultiLineWord2Lang:
        wrapCount_ = WrapTextByWords(Text, width, canvas, MaxLineHeight, TotalHeight, false, WrapLines);
        break;
    case MultiLineLen:
    case MultiLineLen2Lang:
        wrapCount_ = WrapTextByChars(Text, width, canvas, MaxLineHeight, TotalHeight, false, WrapLines);
        break;
    case sMultiLineLen:
        // Byte 3 breaks the line; "#" is a character like any other.
        wrapCount_ =
            WrapTextByCharsEx(Text, width, canvas, MaxLineHeight, TotalHeight, false, false, WrapLines);
        break;
    case OneLineWord:
    case OneLine2Lang:
        // Measured as tall as the whole wrapped text; only its first line is shown.
        WrapTextByWords(Text, width, canvas, MaxLineHeight, TotalHeight, false, WrapLines);
        wrapCount_ = 1;
        break;
    default:
        wrapCount_ =
            FitTextToLine(Text, width, canvas, MaxLineHeight, TotalHeight, false, FitMode, WrapLines);
        wrapped = false;
        break;
    }
    // A cell narrower than the wrappers' least width lays nothing out: it shows nothing, rather than
    // the line another cell left in the table.
    if (wrapped && TotalHeight == 0) {
        WrapLines.LineStart[0] = 1;
        WrapLines.LineLen[0] = 0;
        return;
    }
    // A line broken at byte 3 begins with it: the byte ends the line before and is not shown, also
    // when the text itself begins with it.
    for (int n = 0; n < std::min(wrapCount_, MaxWrapLines); ++n) {
        const int start = WrapLines.LineStart[n];
        if (WrapLines.LineLen[n] > 0 && start >= 1 && start <= static_cast<int>(Text.size()) &&
            Text[static_cast<size_t>(start - 1)] == kBreakByte) {
            ++WrapLines.LineStart[n];
            --WrapLines.LineLen[n];
        }
    }
    if (h == 0) return;
    if (FitMode != 0 && wrapCount_ < 0) {
        WrapLineTable noFit{};
        noFit.LineStart[0] = 1;
        noFit.LineLen[0] = static_cast<int32_t>(kNoFit.size());
        DrawWrappedText(kNoFit, Rect, canvas, noFit, 0, 1, 0, HAlign);
        return;
    }
    DrawWrappedText(Text, Rect, canvas, WrapLines, TotalHeight, wrapCount_, 0, HAlign);
}
