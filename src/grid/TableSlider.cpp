// The slider's scroll codes as grid commands; its position is the visible number of the current line
// less one.
#include <algorithm>

#include "draw/ScrollCodes.h"
#include "grid/CommandCodes.h"
#include "grid/TableCore.h"

void TZTableCore::SliderPosToLine(int Pos) {
    for (int line = 0; line < LineCount(); ++line) {
        const TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Hidden) == 0 && item->VisNo - 1 == Pos) {
            Page.SetLine(line);
            return;
        }
    }
    if (CurLine() >= LineCount()) Page.SetLine(LineCount() > 0 ? LineCount() - 1 : 0);
}

void TZTableCore::SetSliderMax(int Value) {
    if (Host.SliderExists()) Host.SetSliderMax(Value);
}

void TZTableCore::SliderScroll(int ScrollCode, int& ScrollPos) {
    if (!opened_ || design_) return;
    // The bar takes the position handed back: it stays on the current line unless its thumb was
    // dragged or dropped, also when a step moved the cursor by other than one line or not at all.
    if (busy_) {
        ScrollPos = LineToSliderPos(CurLine());
        return;
    }
    {
        TBusyGuard busy(*this);
        if (!Host.TableFocused()) Host.FocusTable();
        switch (ScrollCode) {
        case scLineUp:
            TabCommand(kKeyUp);
            break;
        case scLineDown:
            TabCommand(kKeyDown);
            break;
        case scPageUp:
        case scPageDown:
            TabCommand(ScrollCode == scPageUp ? kKeyPageUp : kKeyPageDown);
            break;
        case scPosition:
            // The line dropped on becomes the bottom row.
            SliderPosToLine(ScrollPos);
            LayoutPage(CurLine(), true, false);
            if (PageRowCount() == 0) {
                TabCommand(kCmdRelayFromCurrent);
                break;
            }
            Page.SelectRow(std::max(RowOfLine(CurLine()), 0));
            if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
            if (TabOnKorCurrent && !NewRecordLine() && LoadEditRec()) TabOnKorCurrent(Sender);
            PaintNow();
            break;
        default:
            // Dragging the thumb does not move the page.
            break;
        }
        if (ScrollCode != scTrack && ScrollCode != scPosition) ScrollPos = LineToSliderPos(CurLine());
    }
    if (Host.SliderExists() && ScrollCode != scTrack) Host.UpdateSliderHint();
}
