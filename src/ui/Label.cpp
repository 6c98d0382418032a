/*
 * Measures and paints a caption with DrawTextW and keeps a STATIC child of the parent's window in
 * step with it. Changes of caption, font or parent go through AdjustBounds, and changes of text,
 * bounds or visibility, as well as painting, end in SyncShadow. While the parent has no window
 * there is no shadow either; a later sync creates it.
 */
#include "ui/Label.h"

#include "os/win32/Wide.h"
#include "ui/GdiHandles.h"
#include "ui/WinControl.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

TLabel::~TLabel() {
    // The shadow is a child of the parent's window and would outlive the label.
    DropShadow();
}

void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout v) {
    layout_ = v;
    Invalidate();
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}

unsigned TLabel::TextFlags() const {
    unsigned f = wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
    f |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    if (!ShowAccelChar) f |= DT_NOPREFIX;
    return f | DT_EXPANDTABS;
}

void TLabel::AdjustBounds() {
    // The flag stops a nested call while SetBounds below is running.
    if (!autoSize_ || adjusting_) return;
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    {
        TWindowDC screen;
        TSelection font(screen.Handle(), Font().Handle());
        // An empty caption is measured as a space, so the label keeps the height of one line.
        std::wstring text = os::Wide(Caption().empty() ? std::string(" ") : Caption());
        DrawTextW(screen.Handle(), text.c_str(), -1, &r, TextFlags() | DT_CALCRECT);
    }
    int w = wordWrap_ ? Width() : static_cast<int>(r.right);
    int left = Left();
    // Right-aligned text keeps its right edge: going from width 65 to 45 at Left 10 moves Left to
    // 30. Centred text keeps its middle and moves to 20.
    if (!wordWrap_ && alignment_ == taRightJustify)
        left += Width() - w;
    else if (!wordWrap_ && alignment_ == taCenter)
        left += (Width() - w) / 2;
    adjusting_ = true;
    SetBounds(left, Top(), w, r.bottom);
    adjusting_ = false;
}

void TLabel::Paint() {
    HDC dc = Canvas().Handle();
    RECT r = ClientRect();
    if (!transparent_) FillRect(dc, &r, Canvas().Brush().Handle());
    std::wstring text = os::Wide(Caption());
    // DrawTextW aligns vertically only for single lines, so the text is measured first: 16 pixels
    // of text in a height of 40 start at 12 when centred and at 24 at the bottom.
    if (layout_ != tlTop) {
        RECT calc = r;
        DrawTextW(dc, text.c_str(), -1, &calc, TextFlags() | DT_CALCRECT);
        int h = calc.bottom - calc.top;
        r.top += layout_ == tlCenter ? (r.bottom - r.top - h) / 2 : r.bottom - r.top - h;
    }
    // Set after Canvas().Handle(), which puts the canvas's own text colours into the DC.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
    DrawTextW(dc, text.c_str(), -1, &r, TextFlags());
    SyncShadow();
}

void TLabel::SetParent(TWinControl* AParent) {
    // Must happen before the parent changes, as the shadow belongs to the old parent's window.
    DropShadow();
    TGraphicControl::SetParent(AParent);
    AdjustBounds();
}

void TLabel::TextChanged() {
    AdjustBounds();
    TGraphicControl::TextChanged();
    SyncShadow();
}

void TLabel::FontChanged() {
    AdjustBounds();
    TGraphicControl::FontChanged();
}

void TLabel::BoundsChanged() {
    SyncShadow();
}

void TLabel::VisibleChanged() {
    SyncShadow();
}

void TLabel::SyncShadow() {
    // A parent's window takes its children with it when destroyed, so the handle may be dead. The
    // GetParent test also catches a handle value that now belongs to a window elsewhere; it is
    // forgotten, not destroyed.
    if (shadow_ && (!IsWindow(shadow_) || !Parent() || !Parent()->HandleAllocated() ||
                    GetParent(shadow_) != Parent()->Handle()))
        shadow_ = nullptr;
    if (!Parent() || !Parent()->HandleAllocated()) return;
    std::wstring text = os::Wide(Caption());
    if (!shadow_) {
        // Without WS_VISIBLE the window stays hidden.
        shadow_ = CreateWindowExW(
            0, L"STATIC", text.c_str(), WS_CHILD, Left(), Top(), Width(), Height(), Parent()->Handle(),
            reinterpret_cast<HMENU>(static_cast<intptr_t>(ControlID())), GetModuleHandleW(nullptr), nullptr);
        return;
    }
    SetWindowTextW(shadow_, text.c_str());
    SetWindowLongPtrW(shadow_, GWLP_ID, ControlID());
    SetWindowPos(shadow_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::DropShadow() {
    if (shadow_ && IsWindow(shadow_)) DestroyWindow(shadow_);
    shadow_ = nullptr;
}
