// The grid's command entry: one code, a key with its shift bits or an internal code, becomes a move of
// the cursor or the page, a step of marking, or a question to the owner, and ends in one refresh mode.
#include <algorithm>

#include "grid/CommandCodes.h"
#include "grid/TableCore.h"

namespace {

// The refresh mode of each internal code that only refreshes: they are not in the modes' order.
TRefreshMode ModeOfRefreshCode(int Cmd) {
    switch (Cmd) {
    case kCmdPageToTopLine:
        return rfBackFromTop;
    case kCmdFirstPage:
        return rfFirstPage;
    case kCmdRowsFirstPage:
        return rfRemeasureFirst;
    case kCmdRelayTop:
        return rfFromTop;
    case kCmdKeepTarget:
        return rfTarget;
    case kCmdRowsKeepTarget:
        return rfRemeasureTarget;
    case kCmdKeepTargetFull:
        return rfTargetFull;
    default:
        return rfNone;
    }
}

} // namespace

bool TZTableCore::TabCommand(int Cmd) {
    // Lines went without a refresh: the page is laid again over the lines left, around the line the
    // cursor stood on. When that line went, or the cursor cannot stay on it (hidden since), the key is
    // refused: the table is shown anew first, for the user to see where the cursor stands.
    const bool relaid = Page.NamesLinesGone();
    if (relaid) {
        const int seen = Page.LineOfRow(CurRow());
        const TZTabIndex* item = seen >= 0 ? Index.LineAt(seen) : nullptr;
        RelayOverLinesLeft();
        const int now = Page.LineOfRow(CurRow());
        if (item == nullptr || now < 0 || Index.LineAt(now) != item) {
            Refresh(rfRepaint, CurRow(), true);
            return true;
        }
    }
    const int oldRow = CurRow();
    TRefreshMode mode = rfNone;
    switch (Cmd) {
    case kCmdRepaint:
        mode = rfRepaint;
        break;
    case kCmdRelayFromTop:
    case kCmdRelayFromCurrent:
        mode = CmdRelayPage(Cmd == kCmdRelayFromCurrent);
        break;
    case kKeyPageUp:
        mode = CmdPageUp();
        break;
    case kKeyPageDown:
        mode = CmdPageDown();
        break;
    case kKeyEnd:
    case kKeyHome:
    case kKeyLeft:
    case kKeyRight:
        mode = CmdColumn(Cmd);
        break;
    case kKeyUp:
        mode = CmdUp();
        break;
    case kKeyDown:
        mode = CmdDown();
        break;
    case kKeyInsert:
        mode = CanSelect ? CmdInsert() : CallTabOnKey(static_cast<uint16_t>(Cmd));
        break;
    case kKeyDelete:
        mode = CmdDelete();
        break;
    case kKeyCtrlPageUp:
        mode = CmdFirstPage();
        break;
    case kKeyCtrlPageDown:
        mode = CmdLastPage();
        break;
    case kKeyAltCtrlEsc:
        mode = CmdEscSelect();
        break;
    case kKeyShiftY:
        mode = CmdSelectAll();
        break;
    case kCmdPageToTopLine:
    case kCmdFirstPage:
    case kCmdRowsFirstPage:
    case kCmdRelayTop:
    case kCmdKeepTarget:
    case kCmdRowsKeepTarget:
    case kCmdKeepTargetFull:
        mode = ModeOfRefreshCode(Cmd);
        break;
    default:
        if (TabOnKey) mode = CallTabOnKey(static_cast<uint16_t>(Cmd));
        break;
    }
    // A page laid anew is painted whole, whatever the command asked.
    if (relaid && (mode == rfNone || mode == rfRows || mode == rfColumn)) mode = rfRepaint;
    if (mode != rfNone) Refresh(mode, oldRow, true);
    return true;
}

TRefreshMode TZTableCore::CallTabOnKey(uint16_t Cmd) {
    if (!opened_ || !TabOnKey) return rfNone;
    auto menus = [this] {
        if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
    };
    menus();
    const TRefreshMode result = TabOnKey(Sender, Cmd);
    // Esc may have closed the owner: its menus are left alone.
    if (Cmd != 27) menus();
    return result;
}

int TZTableCore::CurrentLine() const {
    return PageRowCount() > 0 ? PageLines()[static_cast<size_t>(CurRow())] : CurLine();
}

int TZTableCore::LastRowOfPage() const {
    return PageRowCount() - 1;
}

void TZTableCore::SelectLastWholeRow() {
    const int last = LastRowOfPage();
    Page.SelectRow(std::max(!LastRowWhole() && last > 0 ? last - 1 : last, 0));
}

TRefreshMode TZTableCore::EmptyState() {
    Page.Empty();
    return rfNewRecordLine;
}

TRefreshMode TZTableCore::CmdRelayPage(bool FromCurrent) {
    if (LineCount() == 0) return EmptyState();
    if (FromCurrent) {
        Page.SetLine(std::min(CurLine(), LineCount() - 1));
        LayoutPage(CurLine(), false, false);
        if (PageRowCount() == 0) {
            Page.SetLine(PageLines()[0]);
            LayoutPage(CurLine(), false, false);
        }
        if (LastLineShown() && LastRowWhole()) LayoutPage(LineCount() - 1, true, false);
    } else {
        LayoutPage(PageLines()[0], false, false);
    }
    // The cursor stays on its line; hidden lines above it on the page take no row. A line off the
    // page leaves the cursor on the page it was laid out for.
    const int row = RowOfLine(CurLine());
    Page.SelectRow(row >= 0 ? row : std::max(0, std::min(CurLine() - PageLines()[0], PageRowCount() - 1)));
    return FromCurrent ? rfRepaint : rfNone;
}

void TZTableCore::SetCurColumn(int Col) {
    if (Col < 0) RaiseListIndex(Col);
    curColumn_ = Col;
}

TRefreshMode TZTableCore::CmdColumn(int Cmd) {
    if (TabType) return rfNone;
    if (ColumnLock != 0) {
        if (curColumn_ == 0) return rfNone;
        curColumn_ = 0;
        return rfColumn;
    }
    switch (Cmd) {
    case kKeyEnd:
        curColumn_ = ColCount() - 1;
        break;
    case kKeyHome:
        curColumn_ = 0;
        break;
    case kKeyLeft:
        if (curColumn_ <= 0) return rfNone;
        --curColumn_;
        break;
    default:
        if (curColumn_ + 1 >= ColCount()) return rfNone;
        ++curColumn_;
        break;
    }
    return rfColumn;
}

TRefreshMode TZTableCore::CmdDown() {
    if (LineCount() == 0 || NewRecordLine()) return rfNone;
    if (CurRow() + 2 < PageRowCount() || (CurRow() + 2 == PageRowCount() && LastRowWhole())) {
        Page.SelectRow(CurRow() + 1);
        return rfRows;
    }
    const int current = CurrentLine();
    int next = current + 1;
    while (next < LineCount() && IsLineHidden(next)) ++next;
    if (next >= LineCount()) {
        if (select_) return rfNone;
        if (PageRowCount() <= 1 || LastRowWhole()) {
            if (!CanEmpty) return rfNone;
            if (PageRowCount() > 1 &&
                DataHeight() - RowTops()[static_cast<size_t>(PageRowCount() - 1)] < kEmptyRowHeight)
                LayoutPage(PageLines()[1], false, false);
            Page.EnterNewRecord();
            return rfNewRecordLine;
        }
        LayoutPage(current, true, false);
        if (PageRowCount() == 0) {
            if (!CanEmpty) return rfNone;
            Page.EnterNewRecord();
            return rfNewRecordLine;
        }
        Page.SelectRow(LastRowOfPage());
        return rfRepaint;
    }
    Page.SetTarget(next);
    for (int top = PageLines()[0] + 1; top <= next; ++top) {
        LayoutPage(top, false, false);
        const int row = RowOfLine(next);
        if (PageRowCount() <= 1 || (row >= 0 && (row < LastRowOfPage() || LastRowWhole()))) break;
    }
    Page.SelectRow(std::max(RowOfLine(next), 0));
    return rfRepaint;
}

void TZTableCore::LeaveNewRecordLine(bool FromTop) {
    Page.LeaveNewRecord();
    if (PageRowCount() > 0) {
        // The new-record band goes back to the data background.
        ICanvas& canvas = Host.TableCanvas();
        canvas.SetBrush(colorTab_[8]);
        canvas.FillRect({DataRect().Left, DataRect().Top + RowTops()[static_cast<size_t>(PageRowCount())],
                         DataRect().Right + 1, DataRect().Bottom});
    } else {
        LayoutPage(LineCount() - 1, true, false);
        if (PageRowCount() == 0) LayoutPage(FromTop ? PageLines()[0] + 1 : LineCount() - 1, false, false);
    }
    Page.SelectRow(std::max(LastRowOfPage(), 0));
}

TRefreshMode TZTableCore::CmdUp() {
    if (LineCount() == 0) return rfNone;
    if (NewRecordLine()) {
        LeaveNewRecordLine(false);
        return rfRepaint;
    }
    if (CurRow() > 0) {
        Page.SelectRow(CurRow() - 1);
        return rfRows;
    }
    if (FirstLineShown()) return rfNone;
    int prev = PageLines()[0] - 1;
    while (prev >= 0 && IsLineHidden(prev)) --prev;
    if (prev < 0) return rfNone;
    LayoutPage(prev, false, false);
    Page.SelectRow(0);
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdPageUp() {
    if (LineCount() == 0) return rfNone;
    if (NewRecordLine()) {
        LeaveNewRecordLine(true);
        return rfRepaint;
    }
    if (FirstLineShown() && CurRow() == 0) return rfNone;
    if (CurRow() > 0) {
        Page.SelectRow(0);
        return rfRows;
    }
    LayoutPage(PageLines()[0] - 1, true, false);
    // A backward page has no cut row; laid forward from its top it may gain one below.
    if (LastRowWhole()) LayoutPage(PageLines()[0], false, false);
    Page.SelectRow(0);
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdPageDown() {
    if (LineCount() < 2 || (LastLineShown() && CurRow() == LastRowOfPage())) return rfNone;
    TRefreshMode mode = rfRows;
    if (!((LastRowWhole() && CurRow() + 1 < PageRowCount()) ||
          (!LastRowWhole() && CurRow() + 2 < PageRowCount()))) {
        int from = PageLines()[static_cast<size_t>(std::max(LastRowOfPage(), 0))];
        // A page of one row laid from its own line would not move: it goes on from the next line.
        if (PageRowCount() == 1) {
            int next = from + 1;
            while (next < LineCount() && IsLineHidden(next)) ++next;
            if (next < LineCount()) from = next;
        }
        LayoutPage(from, false, false);
        if (LastLineShown() && LastRowWhole()) LayoutPage(LineCount() - 1, true, false);
        mode = rfRepaint;
    }
    SelectLastWholeRow();
    return mode;
}

TRefreshMode TZTableCore::CmdFirstPage() {
    if (LineCount() < 2) return rfNone;
    Page.LeaveNewRecord();
    if (!(FirstLineShown() && CurRow() == 0)) {
        LayoutPage(0, false, false);
        Page.SelectRow(0);
    }
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdLastPage() {
    if (LineCount() < 2 || (LastLineShown() && CurRow() == LastRowOfPage())) return rfNone;
    LayoutPage(LineCount() - 1, true, false);
    SelectLastWholeRow();
    return rfRepaint;
}
