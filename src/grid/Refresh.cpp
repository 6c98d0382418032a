// The refresh after every change: the page re-laid as the mode says, the painters run, the slider kept
// in step and the owner told of the current record.
#include <algorithm>

#include "grid/TableCore.h"
#include "structs/ScreenStructMap.h"

void TZTableCore::OutPageRow(int Slot) {
    if (Slot < 0 || Slot >= PageRowCount()) return;
    const int line = PageLines()[static_cast<size_t>(Slot)];
    if (line < 0 || line >= LineCount()) return;
    OutLine(Slot, GetTabIndex(line, false));
}

void TZTableCore::Refresh(TRefreshMode Mode, int OldRow, bool Repaint) {
    // Lines went since the page was laid out (an owner's handler deleted them): the page is laid
    // again over the lines left, around the line the cursor stood on, and painted whole.
    if (Mode != rfNone && Page.NamesLinesGone()) {
        RelayOverLinesLeft();
        if (Mode == rfRows || Mode == rfColumn) Mode = rfRepaint;
    }
    if (LineCount() == 0) Mode = rfNewRecordLine;
    switch (Mode) {
    case rfRows:
        if (select_) {
            PaintRows();
        } else {
            OutPageRow(OldRow);
            OutPageRow(CurRow());
        }
        break;
    case rfRemeasure:
        ResetRowHeights();
        [[fallthrough]];
    case rfRepaint:
    case rfResized:
        PaintHeader();
        if (LineCount() != 0) PaintRows();
        break;
    case rfNewRecordLine:
        Mode = RefreshNewRecordLine();
        break;
    case rfColumn:
        OutPageRow(CurRow());
        break;
    case rfRelayPending:
    case rfRelayPendingOpen:
        LayoutPage(PageLines()[0], false, false);
        if (Mode == rfRelayPendingOpen && LastLineShown())
            Page.SetPending(-1);
        else if (PendingLine() >= 0)
            BringInPendingLine();
        PaintRows();
        break;
    case rfLastPage:
        Page.RelayFrom(LineCount() - 1);
        [[fallthrough]];
    case rfBackFromTop: {
        LayoutPage(PageLines()[0], true, false);
        int row = PageRowCount() - 1;
        while (row > 0 && IsLineHidden(PageLines()[static_cast<size_t>(row)])) --row;
        Page.SelectRow(std::max(row, 0));
        PaintRows();
        break;
    }
    case rfRemeasureFirst:
        ResetRowHeights();
        [[fallthrough]];
    case rfFirstPage:
        Page.RelayFrom(0);
        [[fallthrough]];
    case rfFromTop:
        LayoutPage(PageLines()[0], false, false);
        Page.SelectRow(0);
        PaintRows();
        break;
    case rfRemeasureTarget:
        ResetRowHeights();
        [[fallthrough]];
    case rfTarget:
        RefreshTarget(Repaint);
        break;
    case rfTargetFull:
        RefreshTargetFull();
        break;
    case rfRelayOrBack: {
        const int lastBefore = PageRowCount() > 0 ? PageLines()[static_cast<size_t>(PageRowCount() - 1)] : -1;
        LayoutPage(PageLines()[0], false, false);
        if (PageRowCount() == 0 && lastBefore >= 0) LayoutPage(lastBefore, true, false);
        Page.SelectRow(0);
        PaintRows();
        break;
    }
    default:
        break;
    }
    RefreshEnd(Mode);
}

TRefreshMode TZTableCore::RefreshNewRecordLine() {
    if (!CanEmpty) return rfNone;
    ICanvas& canvas = Host.TableCanvas();
    auto paintPlain = [this] {
        highlight_ = false;
        PaintRows();
        highlight_ = true;
    };
    if (PageRowCount() > 0) paintPlain();
    // The page moves down until the band finds room below its last row, each pass from the line one
    // row further down the page it left (by 1, then 2, then 3 lines); the tops of the rows painted
    // above stand for those of the moved page. A slot past the page's rows holds no line of it.
    const int height = DataRect().Bottom - DataRect().Top;
    bool moved = false;
    for (int i = 1; i < PageRowCount() && LastRowWhole() &&
                    height - RowTops()[static_cast<size_t>(PageRowCount())] < kEmptyRowHeight;
         ++i) {
        LayoutPage(PageLines()[static_cast<size_t>(i)], false, false);
        moved = true;
    }
    if (moved) paintPlain();
    if (PageRowCount() == 1 && !LastRowWhole()) Page.HideRows();
    int top = 0;
    if (PageRowCount() == 0) {
        canvas.SetBrush(colorTab_[8]);
        canvas.FillRect({DataRect().Left, DataRect().Top, DataRect().Right + 1, DataRect().Bottom});
    } else {
        top = RowTops()[static_cast<size_t>(PageRowCount())];
    }
    const int band = std::min(kEmptyRowHeight, height - top);
    if (band > 0) {
        canvas.SetBrush(curLineBack_);
        canvas.FillRect(
            {DataRect().Left, DataRect().Top + top, DataRect().Right + 1, DataRect().Top + top + band});
    }
    Page.EnterNewRecord();
    return rfNewRecordLine;
}

void TZTableCore::BringInPendingLine() {
    const int p = PendingLine();
    Page.SetPending(-1);
    const int row = RowOfLine(p);
    if (row >= 0 && row < PageRowCount() - 1) {
        Page.SelectRow(row);
        return;
    }
    LayoutPage(p, false, false);
    if (LastLineShown() && LastRowWhole() && !FirstLineShown()) LayoutPage(LineCount() - 1, true, false);
    Page.SelectRow(std::max(RowOfLine(p), 0));
}

void TZTableCore::RefreshTarget(bool Repaint) {
    if (NearestVisibleLine()) {
        Page.HideRows();
        Page.EnterNewRecord();
        PaintRows();
        return;
    }
    const int t = TargetLine();
    LayoutPage(PageLines()[0], false, false);
    const int row = RowOfLine(t);
    if (row >= 0) {
        Page.SelectRow(row);
    } else {
        LayoutPage(t, true, false);
        if (PageRowCount() == 0) {
            Page.EnterNewRecord();
            PaintRows();
        } else {
            const int r = RowOfLine(t);
            Page.SelectRow(r >= 0 ? r : PageRowCount() - 1);
        }
    }
    if (Repaint && PageRowCount() > 0) PaintRows();
}

void TZTableCore::RelayOverLinesLeft() {
    if (LineCount() == 0) {
        Page.RelayFrom(0);
        return;
    }
    // The target a caller set for the command stays its own. The rows followed the lines: the
    // current row's line is the one the user saw (or, gone, the one that took its place).
    const int target = TargetLine();
    int top = Page.CurrentPlace();
    for (int row = 0; row < PageRowCount(); ++row)
        if (Page.LineOfRow(row) >= 0) {
            top = std::min(top, Page.LineOfRow(row));
            break;
        }
    Page.SetTarget(std::clamp(Page.CurrentPlace(), 0, LineCount() - 1));
    Page.RelayFrom(std::clamp(top, 0, LineCount() - 1));
    RefreshTarget(false);
    if (PageRowCount() > 0) Page.SetLine(PageLines()[static_cast<size_t>(CurRow())]);
    Page.SetTarget(target);
}

void TZTableCore::RefreshTargetFull() {
    bool reset = true;
    LayoutPage(PageLines()[0], false, true);
    if (PageRowCount() > 0 && TargetLine() >= 0) {
        int t = std::min(TargetLine(), LineCount() - 1);
        while (t < LineCount() && IsLineHidden(t)) ++t;
        if (t == LineCount()) t = FirstVisible();
        Page.SetTarget(t);
        const int row = RowOfLine(t);
        if (row >= 0) {
            Page.SelectRow(row);
            reset = false;
        } else if (t >= 0) {
            LayoutPage(t, false, true);
            if (PageRowCount() > 0) {
                Page.SelectRow(std::max(RowOfLine(t), 0));
                reset = false;
            }
        }
    }
    if (reset) {
        Page.RelayFrom(0);
        LayoutPage(0, false, false);
    }
    if (PageRowCount() == 0) Page.EnterNewRecord();
    PaintRows();
}

void TZTableCore::RefreshEnd(TRefreshMode Mode) {
    if (Mode != rfNone && PageRowCount() > 0) {
        Page.SetLine(PageLines()[static_cast<size_t>(CurRow())]);
        const bool needed = AlwaysPolzun || !(FirstLineShown() && LastLineShown() && LastRowWhole());
        if (needed && !Host.SliderExists()) {
            ShowSlider(true);
            // The narrower columns measure the rows anew: the page moves down until the current line
            // is on it again, each pass from the line one row further down the page it left (by 1,
            // then 2, then 3 lines). A slot past the page's rows holds no line of it: the page then
            // starts at the current line.
            Page.SetTarget(CurLine());
            // The layouts below leave the new-record line; the cursor standing on it stays there.
            const bool onNewRecord = NewRecordLine();
            int row = -1;
            for (int i = 0; i < LineCount(); ++i) {
                LayoutPage(PageLines()[static_cast<size_t>(i)], false, false);
                row = RowOfLine(TargetLine());
                if (row >= 0 || i + 1 >= PageRowCount()) break;
            }
            if (row < 0) {
                LayoutPage(TargetLine(), false, false);
                row = 0;
            }
            Page.SelectRow(row);
            PaintHeader();
            if (!onNewRecord || RefreshNewRecordLine() == rfNone) PaintRows();
        } else if (!needed && Host.SliderExists()) {
            ShowSlider(false);
            PaintHeader();
            PaintRows();
        }
        if (PageRowCount() > 0) Page.SetLine(PageLines()[static_cast<size_t>(CurRow())]);
        if (Host.SliderExists()) Host.SetSliderPosition(LineToSliderPos(CurLine()));
        if (TabOnKorCurrent) {
            if (NewRecordLine()) {
                if (CanEmpty) TabOnKorCurrent(Sender);
            } else if (LoadEditRec()) {
                TabOnKorCurrent(Sender);
            }
        }
    }
    if (Mode != rfNone && PageRowCount() == 0 && TabOnOutRkItog) OutItog();
    PaintColumnLines();
    if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
    Host.PresentTable();
}

void TZTableCore::ShowSlider(bool Show) {
    bool changed = false;
    if (Show && CanPolzun && VisibleCount() > 0 && !Host.SliderExists()) {
        const int w = Host.ScrollBarWidth();
        const TRect bounds{Host.ControlWidth() - w, ShapHeight(), Host.ControlWidth(), Host.ControlHeight()};
        Host.CreateSlider(bounds, SliderMaxForLines(), LineCount() > 0 ? LineToSliderPos(CurLine()) : 0);
        changed = true;
    } else if (!Show && Host.SliderExists()) {
        Host.RemoveSlider();
        changed = true;
    }
    if (!changed) return;
    if (ColCount() != 0) StretchColumns();
    ResetRowHeights();
}

int TZTableCore::LineToSliderPos(int Line) {
    if (LineCount() == 0 || Line < 0 || Line >= LineCount()) return 0;
    return GetTabIndex(Line, false)->VisNo - 1;
}

bool TZTableCore::LoadEditRec() {
    if (NewRecordLine() || PageRowCount() == 0) return false;
    // The page may name a line the index no longer holds: the index's error, as a read gives it.
    TZTabIndex* item = Index.LineAt(Page.CurrentLine());
    ReadItemRec(item, WorkRec(), rEdit);
    Edit.LoadLine(item);
    Page.SetTarget(CurLine());
    EditStructNo = GetScreenStructNo(NumFileScreen(), WorkRec()->type);
    const int kind = WorkRec()->type;
    const int columns = kind >= 0 && kind < static_cast<int>(RowFormats().size())
                            ? static_cast<int>(RowFormats()[static_cast<size_t>(kind)].size())
                            : 0;
    if (curColumn_ >= columns) curColumn_ = 0;
    return LoadEditFields();
}
