// The page: which lines stand in which rows, laid out forward or backward from a line at the rows'
// measured heights; hiding lines, going to a line, and saving the display.
#include <algorithm>

#include "grid/TableCore.h"

namespace {

// The pixels a row takes in the layout: the grid line counts above every row, the first included.
int RowSpace(const TZTabIndex& item, bool horLine) {
    return item.RowHeight + (horLine ? 1 : 0);
}

} // namespace

int TZTableCore::RowOfLine(int Line) const {
    for (int i = 0; i < PageRowCount && i < kMaxPageRows; ++i)
        if (PageLines[static_cast<size_t>(i)] == Line) return i;
    return -1;
}

// True when the pass ended for want of space.
bool TZTableCore::LayoutForward(int From, int& count, int& used) {
    for (int line = From; line < LineCount; ++line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Hidden) != 0) continue;
        // A page holds at most kMaxPageRows rows; the lines below wait for the next page.
        if (count == kMaxPageRows) return true;
        MeasureLineIfNeeded(line, item);
        if (item->LineHeight > DataHeight - used) {
            LastRowWhole = false;
            LastLineShown = false;
            return true;
        }
        PageLines[static_cast<size_t>(count++)] = line;
        used += RowSpace(*item, HorLine);
        if (used > DataHeight) {
            LastRowWhole = false;
            return true;
        }
    }
    return false;
}

// Collects the lines from From upward, nearest first; returns how many.
int TZTableCore::LayoutBackward(int From, int* collected, int& used) {
    int n = 0;
    for (int line = From; line >= 0; --line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Hidden) != 0) continue;
        if (n == kMaxPageRows) break;
        MeasureLineIfNeeded(line, item);
        if (item->LineHeight > DataHeight - used) {
            LastLineShown = false;
            break;
        }
        collected[n++] = line;
        used += RowSpace(*item, HorLine);
        if (used > DataHeight) {
            // A backward page never begins with a cut row.
            --n;
            used -= RowSpace(*item, HorLine);
            break;
        }
    }
    return n;
}

int TZTableCore::LayoutPage(int StartLine, bool Backward, bool FillUp) {
    LastLineShown = true;
    LastRowWhole = true;
    FirstLineShown = false;
    if (Host.ControlHeight() == 0 || StartLine < 0 || StartLine >= LineCount) return 0;
    int count = 0;
    int used = 0;
    if (Backward) {
        int collected[kMaxPageRows];
        count = LayoutBackward(StartLine, collected, used);
        if (count == 0) {
            NewRecordLine = true;
            return 0;
        }
        NewRecordLine = false;
        for (int i = 0; i < count; ++i) PageLines[static_cast<size_t>(i)] = collected[count - 1 - i];
        if (StartLine + 2 < LineCount) {
            LastRowWhole = true;
            LayoutForward(StartLine + 1, count, used);
        }
    } else {
        const bool stopped = LayoutForward(StartLine, count, used);
        if (count == 0) {
            NewRecordLine = true;
            return 0;
        }
        NewRecordLine = false;
        if (!stopped && used < DataHeight && FillUp && VisibleCount > count)
            return LayoutPage(LineCount - 1, true, false);
    }
    const int first = PageLines[0];
    const int last = PageLines[static_cast<size_t>(count - 1)];
    if (bHasHidden) {
        FirstLineShown = first == FirstVisible;
        LastLineShown = last == LastVisible;
    } else {
        FirstLineShown = first == 0;
        LastLineShown = last + 1 == LineCount;
    }
    return count;
}

void TZTableCore::ResetRowHeights() {
    for (TZTabIndex* item : MainIndex) {
        item->RowHeight = 0;
        item->LineHeight = 0;
    }
}

bool TZTableCore::NearestVisibleLine() {
    TargetLine = std::min(TargetLine, LineCount - 1);
    for (int line = TargetLine; line >= 0; --line)
        if (!IsLineHidden(line)) {
            TargetLine = line;
            return false;
        }
    for (int line = std::max(TargetLine + 1, 0); line < LineCount; ++line)
        if (!IsLineHidden(line)) {
            TargetLine = line;
            return false;
        }
    return true;
}

void TZTableCore::GoToLine(int Line) {
    bModified = true;
    SelectAnchor = 0;
    MarkedCount = 0;
    if (LineCount == 0 || VisibleCount == 0) {
        PageRowCount = 0;
        NewRecordLine = true;
        PageLines[0] = 0;
        CurRow = 0;
        Host.InvalidateTable();
        return;
    }
    for (int line = std::max(Line, 0); line < LineCount; ++line)
        if (!IsLineHidden(line)) {
            TargetLine = line;
            PageLines[0] = 0;
            Refresh(rfTarget, 0, true);
            return;
        }
    PageLines[0] = LineCount - 1;
    Refresh(rfBackFromTop, 0, true);
}

void TZTableCore::HideLine(int Line, bool Hide) {
    if (GetTabIndex(Line, false) == nullptr) return;
    Index.Hide(Line, Hide);
}

int TZTableCore::NextVisibleLine(int Line, int Step) {
    return Index.NextVisible(Line, Step);
}

void TZTableCore::ShiftLineNumbers(int FromLine, int Delta) {
    Index.ShiftNumbers(FromLine, Delta);
}

int TZTableCore::PrevVisibleNumber(int Line) {
    return Index.PrevVisibleNumber(Line);
}

void TZTableCore::SaveView() {
    SavedView.CurRow = CurRow;
    SavedView.PageRowCount = std::clamp(PageRowCount, 0, kMaxPageRows);
    std::copy_n(PageLines.begin(), SavedView.PageRowCount, SavedView.Lines);
    Edit.Save();
}

void TZTableCore::RestoreView() {
    CurRow = SavedView.CurRow;
    PageRowCount = SavedView.PageRowCount;
    std::copy_n(SavedView.Lines, PageRowCount, PageLines.begin());
    Edit.Restore();
    Busy = false;
}
