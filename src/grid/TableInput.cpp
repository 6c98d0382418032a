// The keyboard and the focus: a key down becomes a command code, entering and leaving the grid switch
// the current line's colours and tell the owner.
#include "controls/core/Keys.h"
#include "grid/TableCore.h"
#include "recfile/NarrowText.h"

void TZTableCore::KeyDown(uint16_t& Key, TShiftState Shift) {
    // A menu's shortcut belongs to the menu.
    if (ShortCutList != nullptr &&
        FindDWord(ShortCutList, ShortCutListBytes, static_cast<int>(ShortCut(Key, Shift))) != 0) {
        Key = 0;
        return;
    }
    if (Busy) {
        Key = 0;
        return;
    }
    TBusyGuard busy(*this);
    Key = static_cast<uint16_t>(KeyWithShift(Key, Shift));
    if (Key != 0) TabCommand(Key);
}

void TZTableCore::DoEnter() {
    if (TabOnEnter && TabOnEnter(Sender)) return;
    HasFocus = true;
    DoEnterColours();
    if (!bOpened) return;
    auto menus = [this] {
        if (bReady && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
    };
    if (LineCount > 0) {
        Refresh(3, CurRow, false);
        if (TabOnKorCurrent && (!NewRecordLine || CanEmpty)) {
            LoadEditRec();
            TabOnKorCurrent(Sender);
            menus();
        }
        return;
    }
    NewRecordLine = true;
    menus();
    PaintNow();
}

void TZTableCore::DoExit() {
    if (!bOpened) return;
    HasFocus = false;
    DoExitColours();
    if (TabOnExit) TabOnExit(Sender);
}

void TZTableCore::PaintNow() {
    Paint();
    Host.PresentTable();
}
