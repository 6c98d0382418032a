// The grid's window input: keys, focus, mouse and hints handed to the grid core.
#include "grid/win/ZTable.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace {

// The modifiers of a key message: Alt from its key data, Shift and Ctrl from the keyboard.
TShiftState KeyDataToShiftState(intptr_t KeyData) {
    TShiftState shift = 0;
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) shift |= ssShift;
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) shift |= ssCtrl;
    if ((KeyData & 0x20000000) != 0) shift |= ssAlt;
    return shift;
}

} // namespace

void TZTable::WndProc(TMessage& m) {
    if ((m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) && PopupMenu != nullptr) {
        const TShortCut sc = ShortCut(static_cast<unsigned short>(m.WParam), KeyDataToShiftState(m.LParam));
        // A disabled item keeps its key from the grid whether it shows or not.
        const TMenuItem* item = PopupMenu->Items()->FindShortCut(sc, true);
        if (item != nullptr && !item->Enabled) return;
    }
    TCustomControl::WndProc(m);
}

void TZTable::KeyDown(unsigned short& Key, TShiftState Shift) {
    unsigned short code = Key;
    TZTableCore::KeyDown(code, Shift);
    // The command code is the grid's own: unless the grid dropped the key, the window's default
    // handling goes on with the key itself (Alt+F4 still closes the form).
    if (code == 0) Key = 0;
}

void TZTable::MouseMove(TShiftState, int X, int Y) {
    TZTableCore::MouseMove(X, Y);
}

void TZTable::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The row under the mouse is current before the popup menu opens on the button's release, which
    // the grid holds the mouse for, as every press. A right press on the new-record line is neither:
    // released elsewhere, it is that window's.
    if (Button == mbRight) {
        if (!NewRecordLine())
            RightButtonDown(X, Y);
        else if (GetCapture() == Handle())
            ReleaseCapture();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TZTable::Click() {
    TZTableCore::Click();
}

void TZTable::DblClick() {
    TZTableCore::DblClick();
}

void TZTable::FocusTable() {
    if (CanFocus()) SetFocus();
}

void TZTable::ActivateTableHint(TPoint ScreenPoint) {
    TCustomForm* form = ParentForm();
    if (form == nullptr || !HandleAllocated()) return;
    const POINT p = ScreenToClient(POINT{ScreenPoint.X, ScreenPoint.Y});
    TMessage move;
    move.Msg = WM_MOUSEMOVE;
    move.LParam = MAKELPARAM(p.x, p.y);
    form->RelayHint(*this, move);
}

void TZTable::UpdateSliderHint() {
    if (Slider != nullptr) Slider->UpdateHint();
}
