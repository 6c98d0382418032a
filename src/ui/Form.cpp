/*
 * Turns a form's properties into a Win32 window and runs its life: showing, placing, modal
 * waiting, closing, focus, tooltips, menu bar and keyboard shortcuts. Border and owner settings
 * reach the window through CreateParams. A change of visibility passes through VisibleChanged,
 * which on showing runs the creation handler, makes the window, places it and moves the focus in.
 * ShowModal disables the thread's other windows and pumps messages until ModalResult is set;
 * closing a modal form merely sets that value, and the loop then asks the close questions. Two
 * pointers follow the focus: the control to focus next and the control last entered.
 */
#include "ui/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "os/win32/Wide.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Exception.h"
#include "rtl/ScopeGuard.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Menus.h"

namespace {

// Windows already disabled stay out of the list. With nested modal forms, the inner one therefore
// does not re-enable on its way out what the outer one had disabled.
BOOL CALLBACK CollectEnabled(HWND h, LPARAM lp) {
    if (IsWindowVisible(h) && IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

// A modal form hangs on the window it was opened from, so it stays above it; a form opened from
// none of ours hangs on the application's window.
HWND ModalOwner(HWND Previous, HWND Self) {
    HWND app = Application.Handle();
    // The previous window qualifies when it is visible, enabled and its chain of owners ends at
    // the application's window; a foreign window fails the last test.
    if (Previous && Previous != Self && Previous != app && IsWindowVisible(Previous) &&
        IsWindowEnabled(Previous) && GetAncestor(Previous, GA_ROOTOWNER) == app)
        return Previous;
    return app;
}

// The letter a caption marks with "&" ("&&" stands for an ampersand), or 0.
char AccelChar(const std::string& Caption) {
    // Stopping one short of the end means a lone "&" at the end marks nothing, and an empty
    // caption skips the loop. In "Save && E&xit" the second "&" is jumped by the extra ++i, so the
    // result is 'x'.
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] != '&') return Caption[i + 1];
        ++i;
    }
    return 0;
}

// Whether Control is c or one of its parents.
bool Contains(const TWinControl* Control, const TControl* c) {
    // Starting from null gives false at once, so callers need not test for an active control
    // first.
    for (; c; c = c->Parent())
        if (c == Control) return true;
    return false;
}

// Comparing in upper case lets Alt+x and Alt+X both find a caption with "&X".
bool SameLetter(char a, char b) {
    return AnsiUpperCase(std::string(1, a)) == AnsiUpperCase(std::string(1, b));
}

} // namespace

// A form starts hidden, so its later showing is a change that runs VisibleChanged.
TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

// OnDestroy runs first, while the owned components still exist. Its exceptions go to the
// application's handler, because one leaving a destructor would end the program. The components
// are destroyed here rather than in the base class, while this form's members are still alive, and
// the main form pointer is cleared so that it does not dangle.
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

// The border is decided in CreateParams, so a new value needs a new window; an equal value returns
// early and spares that.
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
    // Unlike the border, the topmost state can change on a living window. Without a window nothing
    // is done here, and CreateParams applies the style later.
    if (HandleAllocated())
        SetWindowPos(Handle(), v == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    // WS_VISIBLE is dropped so that the window is made hidden and appears with ShowWindow, after
    // the show handler and the placing.
    p.Style &= ~(WS_CHILD | WS_VISIBLE);
    // Using modalOwner_ here keeps a modal form above its opener even when its window is first
    // made, or made again, after ShowModal chose the owner.
    if (!Parent()) p.WndParent = modalOwner_ ? modalOwner_ : Application.Handle();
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
    // The other caption buttons depend on the system menu, since Windows shows them only together
    // with WS_SYSMENU.
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
        p.Style |= WS_SYSMENU;
        if (plain && (borderIcons_ & biMinimize)) p.Style |= WS_MINIMIZEBOX;
        if (plain && (borderIcons_ & biMaximize)) p.Style |= WS_MAXIMIZEBOX;
        // Windows does not combine the help button with minimise or maximise boxes. With all four
        // icons (1+2+4+8 = 15) a bsSizeable form gets no help button, while a bsDialog form does,
        // as it has no such boxes; with 1+8 = 9 the bsSizeable form gets it too.
        if ((borderIcons_ & biHelp) && (!plain || !(borderIcons_ & (biMinimize | biMaximize))))
            p.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::DoCreate() {
    if (created_) return;
    // Set before the handler runs, so a handler that shows the form does not start OnCreate a
    // second time.
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::ApplyPosition() {
    // Placing happens once: later shows keep the place the user gave the form. The flag is set
    // even when Position asks for no centring, so changing Position after the first show has no
    // effect.
    if (positioned_) return;
    positioned_ = true;
    RECT area = Screen.WorkAreaRect();
    TCustomForm* main = Application.MainForm();
    // With poMainFormCenter the work area remains the target when there is no main form, when it
    // is hidden, or when it is this form.
    if (Position == poMainFormCenter && main && main != this && main->Visible())
        area = main->BoundsRect();
    else if (Position != poScreenCenter && Position != poDesktopCenter && Position != poMainFormCenter)
        return;
    // Centred, but starting on the screen, as the platform places it: a form larger than what it is
    // centred over keeps its caption and the beginning of its lines in sight.
    const RECT screen = Screen.WorkAreaRect();
    // A form 1000 wide over an area from 0 to 800 would start at 0 + (800 - 1000) / 2 = -100; the
    // maximum with the screen's left edge 0 moves it to 0. The right and bottom edges are not
    // limited.
    SetBounds(std::max(area.left + (area.right - area.left - Width()) / 2, screen.left),
              std::max(area.top + (area.bottom - area.top - Height()) / 2, screen.top), Width(), Height());
}

void TCustomForm::VisibleChanged() {
    // A form placed inside another control is shown and hidden like an ordinary control, without
    // the show and hide events or the focus handling below.
    if (Parent()) {
        TCustomControl::VisibleChanged();
        return;
    }
    if (Visible()) {
        // OnCreate comes before the window is needed, so properties it sets, such as the border,
        // can go into the first window instead of forcing a second one.
        DoCreate();
        HandleNeeded();
        if (OnShow) OnShow(this);
        // Placed after the show handler, which may scale the form: centred is centred at its final size.
        ApplyPosition();
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
        FocusFirst();
    } else {
        if (OnHide) OnHide(this);
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    }
}

// Prefers the remembered active control, then searches for one. If none took the focus, the form's
// own window gets it, so that keystrokes still arrive at the form.
void TCustomForm::FocusFirst() {
    if (activeControl_ && activeControl_->CanFocus())
        ::SetFocus(activeControl_->Handle());
    else {
        SelectNext(nullptr, true, true);
        if (!activeControl_ || !activeControl_->Focused()) ::SetFocus(Handle());
    }
}

bool TCustomForm::Active() const {
    // HandleAllocated is tested first, so that asking about a form without a window gets false and
    // does not go on to Handle().
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

void TCustomForm::SetActiveControl(TWinControl* c) {
    // The control is remembered even when it cannot take the focus yet; FocusFirst or the next
    // WM_ACTIVATE passes the focus on. Null just clears the memory and leaves the keyboard focus
    // where it is.
    activeControl_ = c;
    if (c && Visible() && HandleAllocated() && c->CanFocus()) ::SetFocus(c->Handle());
    UpdateButtonStyles();
}

void TCustomForm::DefocusControl(TWinControl* Control) {
    if (!Control || !Contains(Control, activeControl_)) return;
    activeControl_ = nullptr;
    UpdateButtonStyles();
    // An inactive form stops here: taking the focus now would pull the user away from the window
    // in use.
    if (!HandleAllocated() || GetActiveWindow() != Handle()) return;
    // A disabled window has already lost the focus to none; the form takes it.
    HWND focus = GetFocus();
    if (!focus ||
        (Control->HandleAllocated() && (focus == Control->Handle() || IsChild(Control->Handle(), focus))))
        ::SetFocus(Handle());
}

void TCustomForm::FocusMovedTo(TWinControl* c) {
    activeControl_ = c;
    UpdateButtonStyles();
    // DefocusControl clears activeControl_ but not enteredControl_, so focus coming back to the
    // same control gets here and runs neither DoExit nor DoEnter.
    if (enteredControl_ == c) return;
    TWinControl* left = enteredControl_;
    // Updated before DoExit, because that handler may move the focus and call this method again.
    // The test before DoEnter then finds another control recorded and leaves out the outdated
    // entry.
    enteredControl_ = c;
    if (left) left->DoExit();
    if (c && enteredControl_ == c) c->DoEnter();
}

// Both pointers are dropped without DoExit, so no event runs on a control that is being deleted.
void TCustomForm::ControlGone(TWinControl* c) {
    if (activeControl_ == c) {
        activeControl_ = nullptr;
        UpdateButtonStyles();
    }
    if (enteredControl_ == c) enteredControl_ = nullptr;
}

void TCustomForm::RelayHint(TWinControl& Window, const TMessage& Message) {
    TControl* target = &Window;
    // The cast to short keeps the sign: with the mouse captured, a position left of the window may
    // arrive as 0xFFFB, which means -5, not 65531.
    const POINT p{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
    // A child with its own window receives its own mouse messages, so just children drawn in this
    // window replace it as the target.
    if (TControl* child = Window.ControlAtPos(p, true); child && !child->IsWindowed()) target = child;
    const std::string text = target->ShowHint() ? target->Hint : std::string();
    // Until the first hint is wanted no tooltip is made. Once there is one, controls without a
    // hint are relayed too, so that an earlier tip does not stay for them.
    if (!hintWindow_ && text.empty()) return;
    // The tooltip is owned by the form's window and dies with it, for instance when the window is
    // recreated; the new tooltip watches no windows yet, so the list starts empty.
    if (!hintWindow_ || !IsWindow(hintWindow_)) {
        hintWindow_ =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
        hintTools_.clear();
        if (!hintWindow_) return;
    }
    HWND window = Window.Handle();
    const bool known = std::find(hintTools_.begin(), hintTools_.end(), window) != hintTools_.end();
    if (!known) {
        AddHintTool(window);
    } else if (target != hintControl_ || text != hintText_) {
        // The tooltip knows windows, not the controls drawn in them: it starts over for this one.
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        SendMessageW(hintWindow_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // Taken out first, as AddHintTool appends the window again; otherwise it would be listed
        // twice.
        hintTools_.erase(std::remove(hintTools_.begin(), hintTools_.end(), window), hintTools_.end());
        AddHintTool(window);
    }
    hintControl_ = target;
    hintText_ = text;
    // The tools are added without subclassing, so the tooltip learns of the mouse from these
    // relayed messages alone.
    MSG msg{window, Message.Msg, Message.WParam, Message.LParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&msg.pt);
    SendMessageW(hintWindow_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// Registers a whole window as one tool. The callback text makes the tooltip ask for its text by
// WM_NOTIFY, which WndProc answers from hintText_. The window is listed only if the tooltip
// accepted it, so after a failure the next mouse message tries again.
void TCustomForm::AddHintTool(HWND Window) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Window);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    if (SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        hintTools_.push_back(Window);
}

// The default look shows which button Enter would press, in step with DialogKey. With OK as the
// default and Cancel focused, Cancel has the look and OK loses it; with an edit focused, OK has
// it.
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
    // The window holding the mouse ends what a press began there, as before any modal window: the
    // release belongs to this form's loop.
    if (HWND holder = GetCapture()) SendMessageW(holder, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND previous = GetActiveWindow();
    modalOwner_ = ModalOwner(previous, HandleAllocated() ? Handle() : nullptr);
    // CreateParams sets the owner only when a window is made, so a window left from an earlier
    // showing is moved to the new owner here.
    if (HandleAllocated() &&
        reinterpret_cast<HWND>(GetWindowLongPtrW(Handle(), GWLP_HWNDPARENT)) != modalOwner_)
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(modalOwner_));
    std::vector<HWND> disabled;
    // This must come before Show: the form is still hidden, so it is not collected and does not
    // disable itself.
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    // The application's window stays enabled, so the task bar can still minimise and restore it.
    disabled.erase(std::remove(disabled.begin(), disabled.end(), Application.Handle()), disabled.end());
    for (HWND h : disabled) EnableWindow(h, FALSE);
    modal_ = true;
    ++Application.modalLevel_;
    // A result left from an earlier showing would end the loop at once. It is cleared before Show,
    // so a result set by the show handler still counts.
    ModalResult = mrNone;
    {
        // Runs on every way out, exceptions included, so the other windows cannot stay disabled.
        // They are enabled before the previous window is activated, as a disabled one could not
        // take input; IsWindow passes over those destroyed meanwhile.
        const auto restore = OnScopeExit([&] {
            for (HWND h : disabled)
                if (IsWindow(h)) EnableWindow(h, TRUE);
            modal_ = false;
            --Application.modalLevel_;
            if (previous && IsWindow(previous)) SetActiveWindow(previous);
        });
        Show();
        for (;;) {
            // Termination is tested before the result and asks no close questions, so nested modal
            // loops end one after another.
            if (Application.Terminated()) {
                ModalResult = mrCancel;
                break;
            }
            if (ModalResult != mrNone) {
                // Starting from caNone lets a refused CloseQuery and an OnClose that sets caNone
                // share one path: the result is cleared and the loop goes on. Any other action
                // ends the loop, and the form is just hidden, even for caFree.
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
    }
    return ModalResult;
}

void TCustomForm::Close() {
    // ShowModal's loop sees the result and asks the questions itself; asking them here too would
    // ask twice.
    if (modal_) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = Application.MainForm() == this ? caFree : caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form, any action the handler leaves other than caNone ends the application,
    // caHide and caMinimize included.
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

// Forgets the menu when the notice is about it; SetMenu(nullptr) also takes the bar off an
// existing window.
void TCustomForm::Notification(TComponent* AComponent) {
    if (menu_ && AComponent == static_cast<TComponent*>(menu_)) SetMenu(nullptr);
    TCustomControl::Notification(AComponent);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    menu_ = Value;
    UpdateMenuBar();
}

void TCustomForm::UpdateMenuBar() {
    if (!HandleAllocated()) return;
    HMENU bar = GetMenu(Handle());
    if (!menu_ && !bar) return;
    // Adding or removing a bar changes the client area, so its size is noted first and restored at
    // the end. Refilling an existing bar returns before that step.
    const int w = ClientWidth(), h = ClientHeight();
    menuCommands_.clear();
    if (!menu_) {
        ::SetMenu(Handle(), nullptr);
        // Windows destroys a menu with its window only while it is attached; once detached, it has
        // to be destroyed here.
        DestroyMenu(bar);
    } else if (bar) {
        menu_->FillBar(bar, menuCommands_);
        DrawMenuBar(Handle());
        return;
    } else {
        bar = CreateMenu();
        menu_->FillBar(bar, menuCommands_);
        ::SetMenu(Handle(), bar);
    }
    SetClientSize(w, h);
}

void TCustomForm::InitWindow() {
    TCustomControl::InitWindow();
    // A menu set before the window existed had no bar to fill, and a recreated window starts
    // without one, so the bar is built here.
    UpdateMenuBar();
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Release() {
    // Posted rather than deleted directly, because the caller may still be running inside this
    // form, as Close is.
    PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

// Returns true when the key was used up; false lets it go on to the focused control.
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
        // Arrows move among the children of the active control's parent. The focus change updates
        // activeControl_, so the next line sees the control reached, and a radio button is checked
        // on arrival.
        activeControl_->Parent()->SelectNext(activeControl_, Key == VK_RIGHT || Key == VK_DOWN, false);
        if (auto* r = dynamic_cast<TRadioButton*>(activeControl_)) r->SetChecked(true);
        return true;
    }
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL: {
        // The buttons answer Enter and Esc alone: with a modifier the key goes on to the focused
        // control (with Alt, to the system's handling, which then leaves no menu waiting).
        if (Key != VK_CANCEL && (Shift & (ssShift | ssCtrl | ssAlt)) != 0) return false;
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        auto* focused = dynamic_cast<TButton*>(activeControl_);
        // A focused button takes Enter ahead of the default button; Esc and Ctrl+Break go straight
        // to the search for a Cancel button.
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

bool TCustomForm::DialogChar(char Key) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    for (TWinControl* w : list) {
        auto* button = dynamic_cast<TButton*>(w);
        auto* check = dynamic_cast<TButtonControl*>(w);
        // An owner-drawn button shows "&" as itself: its caption marks no letter.
        if ((!button || button->OwnerDraw()) && !check) continue;
        const char accel = AccelChar(w->Caption());
        // Controls that cannot take the focus are passed over, so a later one with the same letter
        // may still answer.
        if (!accel || !SameLetter(accel, Key) || !w->CanFocus()) continue;
        if (button) {
            button->Click();
        } else {
            w->SetFocus();
            // A radio button becomes checked and stays so, while a check box changes to its
            // opposite.
            check->SetChecked(dynamic_cast<TRadioButton*>(w) || !check->Checked());
        }
        return true;
    }
    return false;
}

// Aligning is held off until the children, the font and the client area have their new sizes, so
// that aligned controls are not laid out against half-scaled ones. The client size is scaled, not
// the outer one: with 5/4, 320 by 240 becomes 400 by 300. A font taken from the parent is left
// alone.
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
    case WM_INITMENU:
        // The bar shows the items' captions and states of the moment it opens.
        if (menu_ && reinterpret_cast<HMENU>(m.WParam) == GetMenu(Handle())) {
            menu_->FillBar(reinterpret_cast<HMENU>(m.WParam), menuCommands_);
            return;
        }
        break;
    case WM_COMMAND:
        // A zero LParam and high word mean a menu command: controls send their window handle,
        // accelerators a high word of 1. Numbers start at 1, so command 3 is menuCommands_[2], and
        // a number beyond the list falls through to the base class.
        if (m.LParam == 0 && HIWORD(m.WParam) == 0 && LOWORD(m.WParam) >= 1 &&
            LOWORD(m.WParam) <= menuCommands_.size()) {
            menuCommands_[LOWORD(m.WParam) - 1]->Click();
            return;
        }
        break;
    case CM_RELEASE:
        // The object is gone after this line, so the method must return without touching a member.
        delete this;
        return;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(m.LParam);
        if (hintWindow_ && header->hwndFrom == hintWindow_ && header->code == TTN_GETDISPINFOW) {
            // Asked as the tip is about to show: the hint in the language of this moment.
            hintWide_ = os::Wide(hintText_);
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(m.LParam);
            // The tooltip reads the text after this method has returned, so the pointer must lead
            // to a member and not to a local string.
            info->lpszText = hintWide_.data();
            info->hinst = nullptr;
            return;
        }
        break;
    }
    case WM_ACTIVATE:
        // The base class handles the activation first; the focus then goes back to the remembered
        // control before OnActivate runs.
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
        // A top-level form's minimise button minimises the whole application.
        if (!Parent()) {
            // Windows uses the low four bits of the command itself, so they are masked off: 0xF022
            // still compares as SC_MINIMIZE, 0xF020.
            if ((m.WParam & 0xFFF0) == SC_MINIMIZE) {
                Application.Minimize();
                return;
            }
            // While the application is not minimised, restoring concerns this form alone, such as
            // from maximised, and goes on to the base class.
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
    // The frame is no stop for Tab itself.
    TabStop = false;
}

TFrame::~TFrame() {
    // The owned components go before the base class destructors run, while the frame is still
    // whole.
    DestroyComponents();
}
