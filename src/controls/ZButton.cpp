/*
 * Paints a push button, themed or classic, and keeps the properties that shape it. Setters store a
 * value and call Invalidate; the repaint arrives as a draw request in DrawItem, which paints the
 * background, lets PlaceContent work out where caption and glyph go, and draws them. Three flags
 * steer the look: down_ is taken from the draw request, hot_ from the mouse messages in Dispatch,
 * and default_ from SetButtonStyle.
 */
#include "controls/ZButton.h"

#include "controls/DataModule.h"
#include "os/win32/Wide.h"
#include "ui/Panel.h"

namespace {

// Glyph extent: 16 when it takes room beside the caption, 15 when it is centred.
constexpr int GlyphRoom = 16;
constexpr int GlyphCentre = 15;

} // namespace

TZButton::TZButton(TComponent* AOwner) : TButton(AOwner) {
    SetOwnerDraw(true);
    SetBounds(0, 0, 98, 25);
}

void TZButton::SetAlignH(TAlignment v) {
    alignH_ = v;
    Invalidate();
}

void TZButton::SetMultiline(bool v) {
    multiline_ = v;
    Invalidate();
}

void TZButton::SetDefText(int v) {
    if (v == defText_) return;
    // An unknown kind counts as None, which also keeps the table lookups below within their
    // arrays.
    if (v < EZBtnPDT_None || v >= EZBtnPDT_End) v = EZBtnPDT_None;
    defText_ = static_cast<EZBtnPDT>(v);
    if (defText_ != EZBtnPDT_None) {
        CaptionL.SetLUkr(ZBtnTextUkr[v]);
        CaptionL.SetLRus(ZBtnTextRus[v]);
        imageNo_ = ZBtnDefImage[v];
    }
    Invalidate();
}

void TZButton::SetImageNo(int v) {
    // A stock kind owns the glyph, so the call is ignored until DefText is None again.
    if (v == imageNo_ || defText_ != EZBtnPDT_None) return;
    // A number outside the list, such as -1, means no glyph.
    imageNo_ = v < 0 || v > eil16x16_End ? static_cast<int>(eil16x16_End) : v;
    Invalidate();
}

void TZButton::SetLayout(int v) {
    if (v == layout_) return;
    layout_ = v < blGlyphLeft || v > blGlyphBottom ? blGlyphBottom : static_cast<TButtonLayout>(v);
    Invalidate();
}

void TZButton::SetMargin(int v) {
    // Values below -1 are ignored rather than clamped, unlike a negative spacing, which becomes 0.
    if (v == margin_ || v < -1) return;
    margin_ = v;
    Invalidate();
}

void TZButton::SetSpacing(int v) {
    if (v == spacing_) return;
    spacing_ = v < 0 ? 0 : v;
    Invalidate();
}

void TZButton::SetButtonStyle(bool ADefault) {
    if (ADefault == default_) return;
    default_ = ADefault;
    Invalidate();
}

unsigned TZButton::TextFlags() const {
    unsigned f = alignH_ == taCenter ? DT_CENTER : alignH_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    f |= multiline_ ? DT_WORDBREAK : DT_SINGLELINE;
    // DT_NOPREFIX: "&" is shown as itself.
    return f | DT_NOCLIP | DT_NOPREFIX;
}

void TZButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        // Disabled, the button has already given the focus to its form (TWinControl).
        m.Result = 1;
        return;
    case CM_MOUSEENTER:
        // Repaints just on the change, however many enter messages arrive; the base class still
        // gets each of them.
        if (!hot_) {
            hot_ = true;
            Invalidate();
        }
        break;
    case CM_MOUSELEAVE:
        if (hot_) {
            hot_ = false;
            Invalidate();
        }
        break;
    default:
        break;
    }
    TButton::Dispatch(m);
}

int TZButton::ThemedState(unsigned ItemState) const {
    // The order sets the priority: disabled wins over pressed, pressed over hot, and hot over
    // focused or default.
    if (ItemState & ODS_DISABLED) return PBS_DISABLED;
    if (ItemState & ODS_SELECTED) return PBS_PRESSED;
    if ((ItemState & ODS_FOCUS) || default_ || hot_) return hot_ ? PBS_HOT : PBS_DEFAULTED;
    return PBS_NORMAL;
}

// Measures the caption, places it, then puts the glyph beside it. Example: R is 90 x 19 at the
// origin, the glyph is on the left, spacing is 4, the text is 40 x 13, the offset is (2, 2) and
// the caption is centred. Then dx = 20, x = 10 + 25 = 35 and y = 3, so the caption starts at (37,
// 5) and the glyph at (17, 2), leaving 4 pixels between the glyph's 16 and the caption.
TZButton::TPlacement TZButton::PlaceContent(HDC dc, const RECT& R, POINT TextOffset, HTHEME Theme,
                                            int State) const {
    TPlacement p{};
    RECT t = R;
    int dx = 0, dy = 0;
    if (imageNo_ != eil16x16_End) {
        switch (layout_) {
        case blGlyphLeft:
            dx = spacing_ + GlyphRoom;
            t.left += dx;
            break;
        case blGlyphRight:
            dx = -(spacing_ + GlyphRoom);
            t.right += dx;
            break;
        case blGlyphTop:
            dy = spacing_ + GlyphRoom;
            t.top += dy;
            break;
        case blGlyphBottom:
            dy = -(spacing_ + GlyphRoom);
            t.bottom += dy;
            break;
        }
    }
    int rw = R.right - R.left, rh = R.bottom - R.top;
    if (Caption().empty()) {
        // With no caption the layout has no say and the glyph is centred in R.
        p.Glyph = {R.left + (rw - GlyphCentre) / 2, R.top + (rh - GlyphCentre) / 2};
        p.Caption = {R.left, R.top, R.left, R.top};
        return p;
    }
    // The width left beside the glyph; clamped to 0 when the glyph and spacing take more than R
    // has.
    RECT m{0, 0, std::max(0L, static_cast<long>(t.right - t.left)), 0};
    std::wstring text = os::Wide(Caption());
    // DT_CALCRECT makes the call compute the rectangle without drawing.
    const unsigned measure = (TextFlags() & ~DT_SINGLELINE) | DT_CALCRECT;
    if (Theme) {
        RECT bound = m;
        GetThemeTextExtent(Theme, dc, BP_PUSHBUTTON, State, text.c_str(), static_cast<int>(text.size()),
                           measure, &bound, &m);
        // Moved to the origin because the final position is added to m below; a theme's extent
        // that started elsewhere would otherwise shift the caption.
        OffsetRect(&m, -m.left, -m.top);
    } else {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &m, measure);
    }
    int tw = m.right - m.left, th = m.bottom - m.top;
    int x;
    // The left and right alignments move the caption as a whole only on a single line with a
    // margin set; in other cases it is centred together with the glyph.
    if (!multiline_ && margin_ != -1 && alignH_ != taCenter) {
        if (alignH_ == taLeftJustify)
            x = dx + spacing_ + margin_;
        else
            x = std::max(rw - margin_ - tw, dx + spacing_);
    } else {
        x = (dx + 1) / 2 + (rw - tw + 1) / 2;
    }
    int y = (dy + 1) / 2 + (rh - th + 1) / 2;
    OffsetRect(&m, x + TextOffset.x, y + TextOffset.y);
    p.Caption = m;
    int gy = R.top + (rh - GlyphCentre) / 2;
    int gx = R.left + (rw - GlyphCentre) / 2;
    // The glyph follows the placed caption along the layout's axis and is centred in R across it.
    switch (layout_) {
    case blGlyphLeft:
        p.Glyph = {m.left - (spacing_ + GlyphRoom), gy};
        break;
    case blGlyphRight:
        p.Glyph = {m.right + spacing_, gy};
        break;
    case blGlyphTop:
        p.Glyph = {gx, m.top - (spacing_ + GlyphRoom)};
        break;
    case blGlyphBottom:
        p.Glyph = {gx, m.bottom + spacing_};
        break;
    }
    return p;
}

void TZButton::DrawFrame(HDC dc, RECT& R, bool disabled) const {
    // Drawn edge by edge: the system's push-button frame control draws nothing on some platforms.
    RECT r = R;
    if (default_ && !disabled) {
        Frame3D(dc, r, clWindowFrame, clWindowFrame, 1);
    }
    if (down_)
        Frame3D(dc, r, clBtnShadow, clBtnShadow, 1);
    else {
        Frame3D(dc, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(dc, r, cl3DLight, clBtnShadow, 1);
    }
    // R shrinks by the same two pixels in every state, so the content area does not depend on
    // default_ or down_.
    InflateRect(&R, -2, -2);
}

void TZButton::DrawCaption(HDC dc, const RECT& r, bool disabled) const {
    // Keeps the text from painting a background box over the button's face.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(disabled ? clGrayText : Font().Color()));
    RECT box = r;
    std::wstring text = os::Wide(Caption());
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, TextFlags());
}

void TZButton::DrawGlyph(TCanvas& canvas, POINT p, bool disabled) {
    // Without the shared image module the button is drawn with no glyph.
    if (!DM_Misc || imageNo_ == eil16x16_End) return;
    DM_Misc->_ImgLs16x16.Draw(canvas, p.x, p.y + (down_ ? 1 : 0), imageNo_, !disabled);
}

void TZButton::DrawItem(const DRAWITEMSTRUCT& d) {
    canvas_.SetHandle(d.hDC);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    HDC dc = canvas_.Handle();
    // Must come before DrawFrame and DrawGlyph, which read down_.
    down_ = (d.itemState & ODS_SELECTED) != 0;
    bool disabled = (d.itemState & ODS_DISABLED) != 0;
    RECT client = d.rcItem;
    // Filled first, so parts a theme leaves transparent show the button's own colour.
    canvas_.FillRect(client);
    RECT R = client;
    // With the platform's visual styles the themed push button in its state, its content rectangle
    // taking the caption and glyph; otherwise the classic frame.
    const TThemeData theme(d.hwndItem, L"BUTTON");
    const int state = ThemedState(d.itemState);
    if (theme) {
        DrawThemeBackground(theme.Handle(), dc, BP_PUSHBUTTON, state, &client, nullptr);
        GetThemeBackgroundContentRect(theme.Handle(), dc, BP_PUSHBUTTON, state, &client, &R);
    } else {
        DrawFrame(dc, R, disabled);
    }
    // A pressed button moves its caption one pixel right and down.
    POINT offset = down_ ? POINT{3, 3} : POINT{2, 2};
    // The theme handle decides how the caption is measured: by the theme, or by DrawTextW when it
    // is null.
    TPlacement place = PlaceContent(dc, R, offset, theme.Handle(), state);
    if (!Caption().empty()) DrawCaption(dc, place.Caption, disabled);
    DrawGlyph(canvas_, place.Glyph, disabled);
    // The classic look marks the default button with a focus rectangle; a theme has a state for it.
    if (default_ && !theme) {
        RECT f = R;
        InflateRect(&f, -2, -2);
        DrawFocusRect(dc, &f);
    }
    // The device context belongs to this draw request, so the canvas must not hold it afterwards.
    canvas_.SetHandle(nullptr);
}
