/*
 * Wraps the system scroll bar and keeps its range and position in fields, which ApplyRange copies
 * to the window. A scroll message that the parent reflects reaches Dispatch, which works out the
 * new position, passes it to Scroll and then stores it through SetPosition.
 */
#include "ui/ScrollBar.h"

#include <algorithm>

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    TabStop = true;
}

void TScrollBar::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"SCROLLBAR";
    p.Style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::InitWindow() {
    TWinControl::InitWindow();
    ApplyRange();
}

void TScrollBar::SetKind(TScrollBarKind v) {
    if (v == kind_) return;
    kind_ = v;
    // Width and height change places: a horizontal bar of 121 by 17 becomes 17 by 121 at the same
    // corner.
    SetBounds(Left(), Top(), Height(), Width());
    if (HandleAllocated()) RecreateWnd();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    min_ = AMin;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered limits: position
    // 5 with limits 10 and 3 gives 10 for all three.
    max_ = std::max(AMin, AMax);
    position_ = std::clamp(APosition, min_, max_);
    if (HandleAllocated()) ApplyRange();
}

void TScrollBar::ApplyRange() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = min_;
    si.nMax = max_;
    si.nPos = position_;
    SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

int TScrollBar::ThumbPosition(const TMessage& m) {
    // The message holds only the low 16 bits of the position; the bar's own track position has all of
    // them. A message that did not come from dragging the thumb is taken as it is.
    const int low = static_cast<int>(HIWORD(m.WParam));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    // A position of 70000 arrives as 4464, its low 16 bits, so the track position is used only
    // when its low half matches.
    if (HandleAllocated() && GetScrollInfo(Handle(), SB_CTL, &si) && (si.nTrackPos & 0xFFFF) == low)
        return si.nTrackPos;
    return low;
}

void TScrollBar::Dispatch(TMessage& m) {
    if (m.Msg != CN_BASE + WM_VSCROLL && m.Msg != CN_BASE + WM_HSCROLL) {
        TWinControl::Dispatch(m);
        return;
    }
    int code = LOWORD(m.WParam);
    if (code > SB_ENDSCROLL) return;
    int pos = position_;
    switch (code) {
    case SB_LINEUP:
        pos -= SmallChange;
        break;
    case SB_LINEDOWN:
        pos += SmallChange;
        break;
    case SB_PAGEUP:
        pos -= LargeChange;
        break;
    case SB_PAGEDOWN:
        pos += LargeChange;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = ThumbPosition(m);
        break;
    case SB_TOP:
        pos = min_;
        break;
    case SB_BOTTOM:
        pos = max_;
        break;
    default:
        break;
    }
    // Clamped before the handler sees it, and again in SetPosition, as the handler may change it.
    pos = std::clamp(pos, min_, max_);
    Scroll(static_cast<TScrollCode>(code), pos);
    SetPosition(pos);
    m.Result = 0;
}
