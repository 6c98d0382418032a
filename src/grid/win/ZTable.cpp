#include "grid/win/ZTable.h"

#include "controls/Scaling.h"

namespace {

// What the grid answers WM_GETDLGCODE with: it wants arrows, tabs and characters, as a button.
constexpr intptr_t kGridDlgCode = DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;

bool KeyHeld(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

TZTable::TZTable(TComponent* AOwner) : TCustomControl(AOwner), TZTableCore(static_cast<ITableHost&>(*this)) {
    Sender = this;
    measureDc_.AdoptHandle(CreateCompatibleDC(nullptr));
    SetVisible(false);
    SetColor(clBtnFace);
}

TZTable::~TZTable() {
    // The core's close fires the owner's events and asks this window; it runs while both still stand.
    try {
        TabClose();
    } catch (...) {
    }
}

void TZTable::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_SIZE:
        if (!SizeTracked()) return;
        TCustomControl::Dispatch(m);
        WMSize();
        return;
    case WM_GETDLGCODE:
        m.Result = KeyHeld(VK_CONTROL) || KeyHeld(VK_TAB) ? 0 : kGridDlgCode;
        return;
    case CM_MOUSEENTER:
        if (HandleAllocated() && Enabled() && Visible()) SetFocus();
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}

void TZTable::Paint() {
    if (!CanOutRk) return;
    TWinCanvas paint(Canvas());
    canvas_ = &paint;
    try {
        PaintHeader();
        PaintDataBackground();
        PaintColumnLines();
    } catch (...) {
        canvas_ = &measure_;
        throw;
    }
    canvas_ = &measure_;
    if (Slider != nullptr) Slider->Invalidate();
}

int TZTable::ScrollBarWidth() {
    return ::ScrollBarWidth;
}

TPoint TZTable::ClientToScreen(TPoint P) {
    POINT s = TCustomControl::ClientToScreen(POINT{P.X, P.Y});
    return {s.x, s.y};
}

void TZTable::RedrawTable() {
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TZTable::SetSliderTop(int Top, int Height) {
    Slider->SetBounds(Slider->Left(), Top, Slider->Width(), Height);
}

void TZTable::SetSliderLeft(int Left) {
    Slider->SetLeft(Left);
}

void TZTable::SetSliderMax(int Max) {
    Slider->SetMax(Max);
}

void TZTable::RemoveSlider() {
    delete Slider;
    Slider = nullptr;
}
