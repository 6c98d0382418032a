// The mouse: hints of the line or cell under it, clicks and double clicks on rows and header cells,
// the right button that makes a row current before a menu opens, and the wheel.
#include <algorithm>

#include "grid/CommandCodes.h"
#include "grid/TableCore.h"

int TZTableCore::ColumnAtMouse() const {
    for (int i = ShapHeadCount(); i < ShapCellCount(); ++i)
        if (ShapCells()[static_cast<size_t>(i)]->Rect.Right > MouseX) return i - ShapHeadCount();
    return ColCount();
}

int TZTableCore::RowAt(int y, bool ForClick) const {
    int i = 0;
    while (i < PageRowCount()) {
        const int top = RowTops()[static_cast<size_t>(i)];
        if (ForClick ? top >= y : top > y) break;
        ++i;
    }
    return std::max(i - 1, 0);
}

int TZTableCore::ShownRowBottom(int Slot) const {
    return std::min(DataRect().Top + RowTops()[static_cast<size_t>(Slot + 1)], DataRect().Bottom);
}

void TZTableCore::MouseMove(int X, int Y) {
    if (!opened_) return;
    MouseX = X;
    mouseY_ = Y;
    if (!TabOnHint || !Host.TableShowHint()) return;
    Host.SetTableHint("");
    if (LineCount() > 0 && PageRowCount() > 0 && Y >= DataRect().Top &&
        Y <= ShownRowBottom(PageRowCount() - 1)) {
        if (TabType)
            RowHint(Y - DataRect().Top);
        else
            CellHint(Y - DataRect().Top);
    }
    Host.ActivateTableHint(Host.ClientToScreen({X, Y}));
}

void TZTableCore::RowHint(int Y) {
    std::string text;
    // A row whose line went since the layout has no hint.
    const int line = Page.LineOfRow(RowAt(Y, false));
    if (TabOnHint && line >= 0) TabOnHint(Sender, line, text, -1);
    Host.SetTableHint(text);
}

void TZTableCore::CellHint(int Y) {
    std::string text;
    if (TabOnHint) TabOnHint(Sender, RowAt(Y, false), text, ColumnAtMouse());
    Host.SetTableHint(text);
}

void TZTableCore::RightButtonDown(int X, int Y) {
    if (NewRecordLine()) return;
    MouseX = X;
    mouseY_ = Y;
    Click();
}

void TZTableCore::Click() {
    if (!opened_) return;
    if (!Host.TableFocused()) Host.FocusTable();
    if (mouseY_ < DataRect().Top || PageRowCount() == 0 || mouseY_ > ShownRowBottom(PageRowCount() - 1) ||
        LineCount() == 0 || busy_)
        return;
    TBusyGuard busy(*this);
    const int row = RowAt(mouseY_ - DataRect().Top, true);
    // A row whose line went since it was painted shows a record that is no more: the click is
    // refused, and the table shown anew.
    if (Page.LineOfRow(row) < 0) {
        Refresh(rfRepaint, CurRow(), true);
        return;
    }
    const int column = ColumnAtMouse();
    bool move = true;
    if (NewRecordLine())
        Page.LeaveNewRecord();
    else if (TabType && row == CurRow())
        move = false;
    if (move) {
        Page.SelectRow(row);
        if (!TabType) curColumn_ = ColumnLock != 0 ? 0 : column;
        Refresh(rfRepaint, CurRow(), true);
    }
    // The owner hears of the line the click left current: the refresh re-lays a page whose lines
    // went, and a row whose line went is on none.
    const int line = Page.LineOfRow(CurRow());
    if (TabOnClick && line >= 0) TabOnClick(Sender, line, column);
}

void TZTableCore::DblClick() {
    if (!opened_ || busy_) return;
    TBusyGuard busy(*this);
    const bool across = MouseX >= DataRect().Left && MouseX <= DataRect().Right;
    const int rowTop = DataRect().Top + RowTops()[static_cast<size_t>(std::clamp(CurRow(), 0, kMaxPageRows))];
    if (TabShapDblClick && mouseY_ < rowTop && across) ShapCellDblClick();
    // A page without rows has no current row to double-click.
    if (CurRow() >= PageRowCount()) return;
    const int rowBottom = ShownRowBottom(CurRow());
    if (mouseY_ < rowTop || mouseY_ > rowBottom || !across) return;
    if (!TabOnDblClick) {
        if (LineCount() > 0) TabCommand(kKeyEnter);
    } else {
        const int line = Page.LineOfRow(CurRow());
        if (line >= 0) TabOnDblClick(Sender, line, ColumnAtMouse());
    }
}

void TZTableCore::ShapCellDblClick() {
    for (int i = ShapHeadCount() - 1; i >= 0; --i) {
        const TRect& r = ShapCells()[static_cast<size_t>(i)]->Rect;
        if (mouseY_ < r.Top) return;
        if (MouseX < r.Left || MouseX > r.Right) continue;
        if (markedShapCell_ >= 0 && markedShapCell_ < ShapCellCount())
            ShapCells()[static_cast<size_t>(markedShapCell_)]->Flags &= static_cast<uint8_t>(~zcf_Marked);
        markedShapCell_ = i;
        if (TabShapDblClick(Sender, i)) ShapCells()[static_cast<size_t>(i)]->Flags |= zcf_Marked;
        return;
    }
}

void TZTableCore::MouseWheel(int Delta, const std::function<void()>& Inherited) {
    if (!opened_ || ShapCells().empty() || !hasFocus_ || busy_) return;
    TBusyGuard busy(*this);
    if (Inherited) Inherited();
    // One line a notch, whatever the notch's size.
    TabCommand(Delta <= 0 ? kKeyDown : kKeyUp);
}
