#include "grid/win/ZTable.h"

#include <algorithm>

#include "controls/DataModule.h"
#include "controls/Scaling.h"
#include "ui/Application.h"
#include "ui/GdiHandles.h"

namespace {

// What the grid answers WM_GETDLGCODE with: it wants arrows, tabs and characters, as a button.
constexpr intptr_t kGridDlgCode = DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;

bool KeyHeld(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

TZTable::TZTable(TComponent* AOwner) : TCustomControl(AOwner), TZTableCore(static_cast<ITableHost&>(*this)) {
    Sender = this;
    SetVisible(false);
    SetColor(clBtnFace);
    SizeBuffer();
}

TZTable::~TZTable() {
    // The core's close fires the owner's events and asks this window; it runs while both still stand.
    CloseReporting();
}

void TZTable::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_SIZE:
        SizeBuffer();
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
    case WM_MOUSEWHEEL:
        TZTableCore::MouseWheel(static_cast<short>(HIWORD(m.WParam)), [&] { TCustomControl::Dispatch(m); });
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}

void TZTable::SizeBuffer() {
    const int w = std::max(Width(), 1);
    const int h = std::max(Height(), 1);
    if (buffer_.Width() == w && buffer_.Height() == h) return;
    buffer_.SetSize(w, h);
    bufferWhole_ = false;
}

void TZTable::CopyBuffer(HDC dc) {
    // The slider is a child window: the window's DC leaves it out of the copy.
    BitBlt(dc, 0, 0, Width(), Height(), buffer_.DC(), 0, 0, SRCCOPY);
}

void TZTable::Paint() {
    if (!CanOutRk) return;
    SizeBuffer();
    canvas_.SetBrush(Color(), bsSolid);
    canvas_.FillRect({0, 0, Width(), Height()});
    TZTableCore::Paint();
    bufferWhole_ = true;
    CopyBuffer(Canvas().Handle());
    if (Slider != nullptr) Slider->Invalidate();
}

void TZTable::PresentTable() {
    if (!HandleAllocated() || !Visible()) return;
    if (!bufferWhole_) {
        Invalidate();
        return;
    }
    TWindowDC dc(Handle());
    if (dc.Handle() != nullptr) CopyBuffer(dc.Handle());
}

const ICanvasImages* TZTable::CellImages() {
    if (DM_Misc == nullptr) return nullptr;
    images16_.emplace(DM_Misc->_ImgLs16x16);
    return &*images16_;
}

const ICanvasImages* TZTable::PosImages() {
    if (DM_Misc == nullptr) return nullptr;
    imagesPos_.emplace(DM_Misc->_IM_Pos);
    return &*imagesPos_;
}

void TZTable::DoEnter() {
    TCustomControl::DoEnter();
    TZTableCore::DoEnter();
}

void TZTable::DoExit() {
    TCustomControl::DoExit();
    TZTableCore::DoExit();
}

int TZTable::ScrollBarWidth() {
    return ::ScrollBarWidth;
}

int TZTable::ScreenPixelsPerInch() {
    return Screen.PixelsPerInch();
}

void TZTable::SetTableFont(const std::string& Name, int Size, TFontStyles Style) {
    Font().SetName(Name);
    Font().SetSize(Size);
    Font().SetStyle(Style);
}

TPoint TZTable::ClientToScreen(TPoint P) {
    const POINT s = TCustomControl::ClientToScreen(POINT{P.X, P.Y});
    return {s.x, s.y};
}

void TZTable::RedrawTable() {
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TZTable::CreateSlider(const TRect& Bounds, int Max, int Position) {
    if (spareSlider_ != nullptr) {
        Slider = spareSlider_;
        spareSlider_ = nullptr;
    } else {
        // The hint is asked of the grid's callback as it stands, also for a bar put back.
        Slider = new TZVSB(this, [this](TWinControl* Parent, std::string& Text) {
            if (SliderHint) SliderHint(Parent, Text);
        });
        Slider->ParentBusy = [this] { return Busy(); };
        Slider->OnScroll = [this](TObject*, TScrollCode Code, int& Pos) { SliderScroll(Code, Pos); };
    }
    Slider->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    Slider->SetShowHint(SliderShowHint);
    Slider->SetParams(Position, 0, Max);
    Slider->SetVisible(true);
}

void TZTable::SetSliderPosition(int Position) {
    Slider->SetPosition(Position);
    Slider->Invalidate();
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
    // The bar's own scroll may be what removes it, with its window procedure still running: it is
    // hidden and kept for the next time a slider is needed, and goes with the grid.
    Slider->SetVisible(false);
    spareSlider_ = Slider;
    Slider = nullptr;
}
