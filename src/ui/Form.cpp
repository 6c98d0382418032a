#include "ui/Form.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "ui/Application.h"
#include "ui/Button.h"

namespace {

BOOL CALLBACK CollectEnabled(HWND h, LPARAM lp) {
    if (IsWindowVisible(h) && IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

} // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application.HandleException(this);
        }
    }
    DestroyComponents();
    if (Application.mainForm_ == this) Application.mainForm_ = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
    if (borderStyle_ == v) return;
    borderStyle_ = v;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons v) {
    if (borderIcons_ == v) return;
    borderIcons_ = v;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle v) {
    if (formStyle_ == v) return;
    formStyle_ = v;
    if (HandleAllocated())
        SetWindowPos(Handle(), v == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style &= ~(WS_CHILD | WS_VISIBLE);
    p.WndParent = Parent() ? p.WndParent : modalOwner_;
    if (Parent()) p.Style |= WS_CHILD;
    switch (borderStyle_) {
    case bsNone:
        p.Style |= WS_POPUP;
        break;
    case bsSingle:
        p.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
        p.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        p.Style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        p.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        p.Style |= WS_CAPTION;
        p.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        p.Style |= WS_CAPTION | WS_THICKFRAME;
        p.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    bool plain = borderStyle_ == bsSingle || borderStyle_ == bsSizeable;
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
        p.Style |= WS_SYSMENU;
        if (plain && (borderIcons_ & biMinimize)) p.Style |= WS_MINIMIZEBOX;
        if (plain && (borderIcons_ & biMaximize)) p.Style |= WS_MAXIMIZEBOX;
        if ((borderIcons_ & biHelp) && (!plain || !(borderIcons_ & (biMinimize | biMaximize))))
            p.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::DoCreate() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::ApplyPosition() {
    if (positioned_) return;
    positioned_ = true;
    RECT area = Screen.WorkAreaRect();
    TCustomForm* main = Application.MainForm();
    if (Position == poMainFormCenter && main && main != this && main->Visible())
        area = main->BoundsRect();
    else if (Position != poScreenCenter && Position != poDesktopCenter && Position != poMainFormCenter)
        return;
    SetBounds(area.left + (area.right - area.left - Width()) / 2,
              area.top + (area.bottom - area.top - Height()) / 2, Width(), Height());
}

void TCustomForm::VisibleChanged() {
    if (Parent()) {
        TCustomControl::VisibleChanged();
        return;
    }
    if (Visible()) {
        DoCreate();
        ApplyPosition();
        HandleNeeded();
        if (OnShow) OnShow(this);
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
        FocusFirst();
    } else {
        if (OnHide) OnHide(this);
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    }
}

void TCustomForm::FocusFirst() {
    if (activeControl_ && activeControl_->CanFocus())
        ::SetFocus(activeControl_->Handle());
    else {
        SelectNext(nullptr, true, true);
        if (!activeControl_ || !activeControl_->Focused()) ::SetFocus(Handle());
    }
}

bool TCustomForm::Active() const {
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

void TCustomForm::SetActiveControl(TWinControl* c) {
    activeControl_ = c;
    if (c && Visible() && HandleAllocated() && c->CanFocus()) ::SetFocus(c->Handle());
    UpdateButtonStyles();
}

void TCustomForm::FocusMovedTo(TWinControl* c) {
    activeControl_ = c;
    UpdateButtonStyles();
}

void TCustomForm::UpdateButtonStyles() {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    bool focusOnButton = dynamic_cast<TButton*>(activeControl_) != nullptr;
    for (TWinControl* w : list)
        if (auto* b = dynamic_cast<TButton*>(w))
            b->SetButtonStyle(b == activeControl_ || (b->Default && !focusOnButton));
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
    HWND previous = GetActiveWindow();
    if (!HandleAllocated())
        modalOwner_ = previous;
    else if (previous != Handle())
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(previous));
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (HWND h : disabled) EnableWindow(h, FALSE);
    auto restore = [&] {
        for (HWND h : disabled)
            if (IsWindow(h)) EnableWindow(h, TRUE);
        modal_ = false;
        --Application.modalLevel_;
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
    };
    modal_ = true;
    ++Application.modalLevel_;
    ModalResult = mrNone;
    try {
        Show();
        for (;;) {
            if (Application.Terminated()) {
                ModalResult = mrCancel;
                break;
            }
            if (ModalResult != mrNone) {
                TCloseAction action = caNone;
                if (CloseQuery()) {
                    action = caHide;
                    DoClose(action);
                }
                if (action != caNone) break;
                ModalResult = mrNone;
                continue;
            }
            Application.HandleMessage();
        }
        SetVisible(false);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ModalResult;
}

void TCustomForm::Close() {
    if (modal_) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = Application.MainForm() == this ? caFree : caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application.MainForm() == this) {
        Hide();
        Application.Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        if (HandleAllocated()) ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Release() {
    PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

bool TCustomForm::DialogKey(unsigned short Key, TShiftState Shift) {
    switch (Key) {
    case VK_TAB:
        if (Shift & (ssCtrl | ssAlt)) return false;
        SelectNext(activeControl_, !(Shift & ssShift), true);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (!activeControl_ || !activeControl_->Parent()) return false;
        activeControl_->Parent()->SelectNext(activeControl_, Key == VK_RIGHT || Key == VK_DOWN, false);
        if (auto* r = dynamic_cast<TRadioButton*>(activeControl_)) r->SetChecked(true);
        return true;
    }
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL: {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        auto* focused = dynamic_cast<TButton*>(activeControl_);
        if (Key == VK_RETURN && focused && focused->CanFocus()) {
            focused->Click();
            return true;
        }
        for (TWinControl* w : list) {
            auto* b = dynamic_cast<TButton*>(w);
            if (b && b->CanFocus() && (Key == VK_RETURN ? b->Default : b->Cancel)) {
                b->Click();
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

void TCustomForm::ScaleBy(int M, int D) {
    DisableAlign();
    ++scaling_;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ScaleBy(M, D);
    if (!ParentFont()) Font().SetHeight(MulDiv(Font().Height(), M, D));
    SetClientSize(MulDiv(ClientWidth(), M, D), MulDiv(ClientHeight(), M, D));
    --scaling_;
    EnableAlign();
}

void TCustomForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case CM_RELEASE:
        delete this;
        return;
    case WM_ACTIVATE:
        TCustomControl::WndProc(m);
        if (LOWORD(m.WParam) != WA_INACTIVE) {
            if (activeControl_ && activeControl_->CanFocus() && !activeControl_->Focused())
                ::SetFocus(activeControl_->Handle());
            if (OnActivate) OnActivate(this);
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        return;
    case WM_SYSCOMMAND:
        if (Application.MainForm() == this) {
            if ((m.WParam & 0xFFF0) == SC_MINIMIZE) {
                Application.Minimize();
                return;
            }
            if ((m.WParam & 0xFFF0) == SC_RESTORE && Application.Minimized()) {
                Application.Restore();
                return;
            }
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

TFrame::TFrame(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 320, 240);
    TabStop = false;
}

TFrame::~TFrame() {
    DestroyComponents();
}
