// The keyboard: a key down becomes a command code unless a menu owns it or the grid is busy.
#include "controls/core/Keys.h"
#include "grid/TableCore.h"
#include "util/NarrowText.h"

void TZTableCore::KeyDown(uint16_t& Key, TShiftState Shift) {
    // A menu's shortcut belongs to the menu.
    if (ShortCutList != nullptr &&
        FindDWord(ShortCutList, ShortCutListBytes, static_cast<int>(ShortCut(Key, Shift))) != 0) {
        Key = 0;
        return;
    }
    if (busy_) {
        Key = 0;
        return;
    }
    TBusyGuard busy(*this);
    Key = static_cast<uint16_t>(KeyWithShift(Key, Shift));
    if (Key != 0) TabCommand(Key);
}

void TZTableCore::PaintNow() {
    Paint();
    Host.PresentTable();
}
