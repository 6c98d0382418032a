/*
 * Draws bevelled panels and captioned group boxes and works out the area left for their child
 * controls. Paint and AdjustClientRect measure the same borders separately, so a change to one
 * needs the other changed too. The panel's setters store a value and ask for a repaint, and also
 * for a new layout where the inner area may change.
 */
#include "ui/Panel.h"

#include "os/win32/Wide.h"
#include "ui/GdiHandles.h"

namespace {

void Line(HDC dc, const RECT& r, COLORREF c) {
    TGdiObject<HBRUSH> b(CreateSolidBrush(c));
    FillRect(dc, &r, b.get());
}

int TextHeightOf(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm.tmHeight;
}

} // namespace

// The top and left lines stop one pixel short, so the bottom colour owns the top-right and
// bottom-left corners. Each pass shrinks r, so a 10 by 10 rectangle with Width 2 ends as 6 by 6.
void Frame3D(HDC dc, RECT& r, TColor TopColor, TColor BottomColor, int Width) {
    COLORREF top = ColorToRGB(TopColor), bottom = ColorToRGB(BottomColor);
    for (int i = 0; i < Width; ++i) {
        Line(dc, {r.left, r.top, r.right - 1, r.top + 1}, top);
        Line(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, top);
        Line(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottom);
        Line(dc, {r.right - 1, r.top, r.right, r.bottom}, bottom);
        InflateRect(&r, -1, -1);
    }
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Changed() {
    Invalidate();
    Realign();
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    Changed();
}

void TCustomPanel::SetBevelWidth(int v) {
    bevelWidth_ = v;
    Changed();
}

void TCustomPanel::SetBorderWidth(int v) {
    borderWidth_ = v;
    Changed();
}

void TCustomPanel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Invalidate();
}

void TCustomPanel::AdjustClientRect(RECT& r) const {
    int inset = borderWidth_;
    // bvSpace counts like a drawn bevel. A border of 3 with two bevels of 2 gives an inset of 7 on
    // each side, as in Paint.
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    InflateRect(&r, -inset, -inset);
}

void TCustomPanel::Paint() {
    HDC dc = Canvas().Handle();
    RECT r = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        if (cut == bvSpace) {
            InflateRect(&r, -bevelWidth_, -bevelWidth_);
            return;
        }
        bool raised = cut == bvRaised;
        Frame3D(dc, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
                bevelWidth_);
    };
    bevel(bevelOuter_);
    InflateRect(&r, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    if (!ShowCaption || Caption().empty()) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    flags |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    std::wstring text = os::Wide(Caption());
    DrawTextW(dc, text.c_str(), -1, &r, flags);
}

void TCustomPanel::TextChanged() {
    TCustomControl::TextChanged();
    Invalidate();
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::AdjustClientRect(RECT& r) const {
    TWindowDC screen;
    // Layout can happen outside painting, so the caption height is measured on a separate DC with
    // the box's font.
    TSelection font(screen.Handle(), const_cast<TFont&>(Font()).Handle());
    r.top += TextHeightOf(screen.Handle());
    InflateRect(&r, -2, -2);
}

void TGroupBox::TextChanged() {
    TCustomControl::TextChanged();
    Invalidate();
}

void TGroupBox::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

void TGroupBox::Paint() {
    HDC dc = Canvas().Handle();
    int h = TextHeightOf(dc);
    RECT r = ClientRect();
    // Half the caption's height down, the frame's top line runs through the middle of the text: a
    // height of 16 puts it at 8.
    r.top += h / 2;
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    if (Caption().empty()) return;
    std::wstring text = os::Wide(Caption());
    RECT t{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), -1, &t, DT_SINGLELINE | DT_CALCRECT);
    OffsetRect(&t, 8, 0);
    // The opaque background covers the frame line behind the caption, so the frame must be drawn
    // first.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(Color()));
    SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
    DrawTextW(dc, text.c_str(), -1, &t, DT_SINGLELINE | DT_NOCLIP);
}
