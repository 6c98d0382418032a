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
    return Page.RowOf(Line);
}

// True when the pass ended for want of space.
bool TZTableCore::LayoutForward(int From, TPageLayout& Layout, int& used) {
    // Rows are appended after those already in Layout and their space is added to used, so this
    // pass can continue a page begun by LayoutBackward. It returns false when the lines ran out
    // first.
    for (int line = From; line < LineCount(); ++line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Hidden) != 0) continue;
        // A page holds at most kMaxPageRows rows; the lines below wait for the next page.
        if (Layout.Count == kMaxPageRows) return true;
        MeasureLineIfNeeded(line, item);
        // A line that does not fit by its LineHeight gets no row. With 100 pixels and 85 used, a
        // LineHeight of 20 stops here.
        if (item->LineHeight > DataHeight() - used) {
            Layout.LastRowWhole = false;
            Layout.LastLineShown = false;
            return true;
        }
        Layout.Lines[static_cast<size_t>(Layout.Count++)] = line;
        used += RowSpace(*item, HorLine);
        // The row just added stays on the page although it is cut: with 85 used, a LineHeight of
        // 12 passes the test above, but a row space of 21 brings used to 106.
        if (used > DataHeight()) {
            Layout.LastRowWhole = false;
            return true;
        }
    }
    return false;
}

// Collects the lines from From upward, nearest first; returns how many.
int TZTableCore::LayoutBackward(int From, int* collected, TPageLayout& Layout, int& used) {
    int n = 0;
    for (int line = From; line >= 0; --line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Hidden) != 0) continue;
        if (n == kMaxPageRows) break;
        MeasureLineIfNeeded(line, item);
        if (item->LineHeight > DataHeight() - used) {
            Layout.LastLineShown = false;
            break;
        }
        collected[n++] = line;
        used += RowSpace(*item, HorLine);
        if (used > DataHeight()) {
            // A backward page never begins with a cut row.
            --n;
            // The space is given back so that a forward pass after this one starts from what the
            // kept rows really take.
            used -= RowSpace(*item, HorLine);
            break;
        }
    }
    return n;
}

int TZTableCore::LayoutPage(int StartLine, bool Backward, bool FillUp) {
    TPageLayout layout;
    // The default layout has Ran unset, so the page loses its rows but keeps its new-record state.
    if (Host.ControlHeight() == 0 || StartLine < 0 || StartLine >= LineCount()) {
        Page.LayOut(layout);
        return 0;
    }
    layout.Ran = true;
    int used = 0;
    if (Backward) {
        int collected[kMaxPageRows];
        const int count = LayoutBackward(StartLine, collected, layout, used);
        // The upward pass found the nearest line first, so 9, 8, 7 is turned round to 7, 8, 9 for
        // the rows.
        for (int i = 0; i < count; ++i) layout.Lines[static_cast<size_t>(i)] = collected[count - 1 - i];
        layout.Count = count;
        if (count > 0 && StartLine + 2 < LineCount()) {
            layout.LastRowWhole = true;
            // The same layout and used height carry on, so lines below StartLine fill the room the
            // upward pass left.
            LayoutForward(StartLine + 1, layout, used);
        }
    } else {
        const bool stopped = LayoutForward(StartLine, layout, used);
        if (layout.Count > 0 && !stopped && used < DataHeight() && FillUp && VisibleCount() > layout.Count)
            return LayoutPage(LineCount() - 1, true, false);
    }
    if (layout.Count > 0) {
        const int first = layout.Lines[0];
        const int last = layout.Lines[static_cast<size_t>(layout.Count - 1)];
        if (bHasHidden()) {
            layout.FirstLineShown = first == FirstVisible();
            layout.LastLineShown = last == LastVisible();
        } else {
            layout.FirstLineShown = first == 0;
            layout.LastLineShown = last + 1 == LineCount();
        }
    }
    Page.LayOut(layout);
    return layout.Count;
}

void TZTableCore::ResetRowHeights() {
    // Zeroed heights have the lines measured anew when a layout next reaches them.
    for (TZTabIndex* item : MainIndex()) {
        item->RowHeight = 0;
        item->LineHeight = 0;
    }
}

bool TZTableCore::NearestVisibleLine() {
    // The target may lie past the end after deletions; in an empty list it becomes negative and
    // both loops are skipped.
    const int target = std::min(TargetLine(), LineCount() - 1);
    Page.SetTarget(target);
    // The target itself and the lines above it are preferred; lines below are tried only when all
    // of those are hidden.
    for (int line = target; line >= 0; --line)
        if (!IsLineHidden(line)) {
            Page.SetTarget(line);
            return false;
        }
    for (int line = std::max(target + 1, 0); line < LineCount(); ++line)
        if (!IsLineHidden(line)) {
            Page.SetTarget(line);
            return false;
        }
    // True means that no line is visible, and the target then stays at its clamped value.
    return true;
}

void TZTableCore::GoToLine(int Line) {
    modified_ = true;
    selectAnchor_ = 0;
    Index.ClearMarks();
    if (LineCount() == 0 || VisibleCount() == 0) {
        Page.RelayFrom(0);
        Page.EnterNewRecord();
        Host.InvalidateTable();
        return;
    }
    // A hidden or negative Line moves on to the first visible line at or after it.
    for (int line = std::max(Line, 0); line < LineCount(); ++line)
        if (!IsLineHidden(line)) {
            Page.SetTarget(line);
            // The old rows are dropped before the refresh, so it does not start from the lines
            // shown until now.
            Page.RelayFrom(0);
            Refresh(rfTarget, 0, true);
            return;
        }
    // Nothing visible lies at or below Line, so the page is built backward from the last line.
    Page.RelayFrom(LineCount() - 1);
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
    Page.Save();
    Edit.Save();
}

void TZTableCore::RestoreView() {
    Page.Restore();
    Edit.Restore();
    // The busy state ends here even when the page's saved view was lost and its rows stay as they
    // are.
    busy_ = false;
}
