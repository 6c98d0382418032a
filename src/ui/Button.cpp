/*
 * Wraps the system's BUTTON class as push buttons, check boxes and radio buttons. A press arrives
 * in Dispatch as CN_BASE + WM_COMMAND with BN_CLICKED and leads to Click; the two checkable kinds
 * go through SetChecked, which stores the state and sends it to the window first. Look and check
 * mark are kept in fields, so they can be set before a window exists and are applied when one is
 * made.
 */
#include "ui/Button.h"

#include "os/win32/Wide.h"
#include "ui/Form.h"

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

void TButton::SetOwnerDraw(bool v) {
    if (ownerDraw_ == v) return;
    ownerDraw_ = v;
    // BS_OWNERDRAW is chosen in CreateParams, so the window has to be made anew.
    RecreateWnd();
}

void TButton::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"BUTTON";
    p.Style |= ownerDraw_ ? BS_OWNERDRAW : (defaultLook_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::Click() {
    // Set before the inherited Click, so that a handler run from there can still change it. A
    // button with mrNone writes that too.
    if (TCustomForm* form = ParentForm()) form->ModalResult = ModalResult;
    TWinControl::Click();
}

void TButton::SetButtonStyle(bool ADefault) {
    if (defaultLook_ == ADefault) return;
    defaultLook_ = ADefault;
    if (!HandleAllocated()) return;
    // BM_SETSTYLE would overwrite BS_OWNERDRAW, so an owner-drawn button is only repainted.
    if (ownerDraw_)
        Invalidate();
    else
        SendMessageW(Handle(), BM_SETSTYLE, ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_BASE + WM_COMMAND:
        if (HIWORD(m.WParam) == BN_CLICKED) Click();
        return;
    case CN_BASE + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
        m.Result = TRUE;
        return;
    case WM_LBUTTONDBLCLK:
        if (ownerDraw_) {
            // A quick second click is a click, as with the system's own buttons.
            m.Msg = WM_LBUTTONDOWN;
        }
        break;
    default:
        break;
    }
    TWinControl::Dispatch(m);
}

void TButton::DrawItem(const DRAWITEMSTRUCT& d) {
    canvas_.SetHandle(d.hDC);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    if (OnDrawItem) {
        OnDrawItem(this, canvas_, d.rcItem, d.itemState);
    } else {
        RECT r = d.rcItem;
        UINT state = DFCS_BUTTONPUSH;
        if (d.itemState & ODS_SELECTED) state |= DFCS_PUSHED;
        if (d.itemState & ODS_DISABLED) state |= DFCS_INACTIVE;
        DrawFrameControl(canvas_.Handle(), &r, DFC_BUTTON, state);
        SetBkMode(canvas_.Handle(), TRANSPARENT);
        DrawTextW(canvas_.Handle(), os::Wide(Caption()).c_str(), -1, &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (d.itemState & ODS_FOCUS) {
            // On a 75 x 25 button the focus rectangle runs from (4, 4) to (71, 21).
            InflateRect(&r, -4, -4);
            DrawFocusRect(canvas_.Handle(), &r);
        }
    }
    // The DC is lent for this message only, so the canvas must not keep it.
    canvas_.SetHandle(nullptr);
}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 113, 17);
    TabStop = true;
    SetParentColor(true);
}

void TButtonControl::SetAlignment(TAlignment v) {
    if (alignment_ == v) return;
    alignment_ = v;
    RecreateWnd();
}

DWORD TButtonControl::AlignmentStyle() const {
    return alignment_ == taLeftJustify ? BS_LEFTTEXT : 0;
}

void TButtonControl::InitWindow() {
    TWinControl::InitWindow();
    // A new window starts unchecked, so after RecreateWnd the mark has to come from checked_.
    SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::SetCheckedState(bool v) {
    checked_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"BUTTON";
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not change its mark by itself; Dispatch does that
    // through SetChecked.
    p.Style |= BS_CHECKBOX | AlignmentStyle();
}

void TCheckBox::SetChecked(bool v) {
    if (Checked() == v) return;
    SetCheckedState(v);
    Click();
}

void TCheckBox::Dispatch(TMessage& m) {
    if (m.Msg == CN_BASE + WM_COMMAND) {
        if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(!Checked());
        return;
    }
    TButtonControl::Dispatch(m);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    TabStop = false;
}

void TRadioButton::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"BUTTON";
    p.Style |= BS_RADIOBUTTON | AlignmentStyle();
}

// Unchecking returns early, with no Click and no change to the others. Checking B while A is
// checked marks B, clears A and its TabStop, and only then calls Click, so a handler already sees
// a single checked button among the parent's direct children.
void TRadioButton::SetChecked(bool v) {
    if (Checked() == v) return;
    SetCheckedState(v);
    TabStop = v;
    if (!v) return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (other && other != this) {
                other->SetCheckedState(false);
                other->TabStop = false;
            }
        }
    Click();
}

void TRadioButton::Dispatch(TMessage& m) {
    if (m.Msg == CN_BASE + WM_COMMAND) {
        // A press on the button already checked ends at SetChecked's first test and fires nothing.
        if (HIWORD(m.WParam) == BN_CLICKED)
            SetChecked(true);
        else if (HIWORD(m.WParam) == BN_DOUBLECLICKED)
            DblClick();
        return;
    }
    TButtonControl::Dispatch(m);
}
