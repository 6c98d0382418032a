// TWinControl's key and focus path: focus and tab order, key routing (the form's KeyPreview, menu
// shortcuts, dialog keys, then the control), and the system windows inside a control whose keys and
// focus are routed as the control's.
#include "ui/WinControl.h"

#include <algorithm>

#include "os/Cp1251.h"
#include "os/win32/Wide.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace {

// A system window inside a control (a combo box's edit): the control it belongs to and its own procedure.
const wchar_t* const kInnerOwnerProp = L"ZolInnerOwner";
// Both properties stay on the window from AdoptInnerWindow until WM_NCDESTROY, and InnerWndProc
// reads them for each message.
const wchar_t* const kInnerProcProp = L"ZolInnerProc";

} // namespace

// An adopted inner window counts as this control's own focus, because its owner property is
// compared with this. The focus in a child control's window does not count.
bool TWinControl::Focused() const {
    if (!handle_) return false;
    HWND focus = GetFocus();
    return focus == handle_ || (focus && GetPropW(focus, kInnerOwnerProp) == this);
}

// Climbs from the control itself to its topmost parent; one hidden or disabled link is enough to
// refuse. The window need not exist yet.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    // Inside a form the form takes over through SetActiveControl. The form itself, or a control
    // without a form, takes the system focus directly, and without a window nothing happens.
    if (form && form != this)
        form->SetActiveControl(this);
    else if (handle_ && CanFocus())
        ::SetFocus(handle_);
}

// Depth first: a control comes before its own descendants, and the list is appended to, not
// cleared. Nothing is filtered by visibility or TabStop here; SelectNext does that.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    for (TWinControl* w : tabList_) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return;
    int n = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), CurControl) - list.begin());
    // CurControl is not in the list (null, for instance): start so that the first step lands on an
    // end. With n = 3, forward starts at 2 and reaches 0, backward starts at 0 and reaches 2.
    if (start == n) start = GoForward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index from going negative, since % keeps the sign of its left side: 0
        // - 1 with n = 3 gives -1, then 2.
        int i = ((GoForward ? start + step : start - step) % n + n) % n;
        TWinControl* w = list[static_cast<size_t>(i)];
        // A full round found no other control to take the focus, so it stays where it is.
        if (w == CurControl) break;
        if ((!CheckTabStop || w->TabStop) && w->CanFocus()) {
            w->SetFocus();
            return;
        }
    }
}

void TWinControl::FocusChanged(bool gained) {
    TCustomForm* form = ParentForm();
    // Within a form, entering and leaving follow the form's focused control, so the focus going to
    // another window and coming back neither leaves nor enters.
    if (form && form != this) {
        if (gained) form->FocusMovedTo(this);
    } else if (gained) {
        DoEnter();
    } else {
        DoExit();
    }
}

bool TWinControl::PreProcessKey(unsigned short Key, TShiftState Shift) {
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview && form->OnKeyDown) {
        unsigned short k = Key;
        form->OnKeyDown(form, k, Shift);
        // A form handler that sets the key to 0 uses it up before any shortcut or dialog key is
        // tried.
        if (k == 0) return true;
        Key = k;
    }
    TShortCut sc = ShortCut(Key, Shift);
    for (TControl* c = this; c; c = c->Parent())
        if (c->PopupMenu && c->PopupMenu->IsShortCut(sc)) return true;
    if (form && form->Menu() && form->Menu()->IsShortCut(sc)) return true;
    unsigned mask = 0;
    switch (Key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        return false;
    }
    // The control says which keys it wants for itself. An arrow key goes to a control that answers
    // DLGC_WANTARROWS, and to the form's DialogKey otherwise.
    LRESULT code = Perform(WM_GETDLGCODE, Key, 0);
    if (code & mask) return false;
    return form && form->DialogKey(Key, Shift);
}

bool TWinControl::DialogKey(unsigned short, TShiftState) {
    return false;
}

void TWinControl::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(unsigned short& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

bool TWinControl::KeyMessage(TMessage& m, HWND Window) {
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        TShiftState shift = KeyboardShift();
        auto key = static_cast<unsigned short>(m.WParam);
        // When TakeRoutedKey returns true, PreProcessKey is not run and the key goes straight to
        // KeyDown.
        if (!Application.TakeRoutedKey(Window, m.Msg, m.WParam) && PreProcessKey(key, shift)) return true;
        KeyDown(key, shift);
        if (key == 0) return true;
        // KeyDown may have replaced the key; the new one goes back into the message for the
        // window's procedure to act on.
        m.WParam = key;
        return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto key = static_cast<unsigned short>(m.WParam);
        KeyUp(key, KeyboardShift());
        if (key == 0) return true;
        m.WParam = key;
        return false;
    }
    case WM_CHAR: {
        const auto typed = static_cast<wchar_t>(m.WParam);
        // The key-press handlers work on a one-byte character, so the UTF-16 unit is narrowed
        // first, and what they leave is widened again below.
        char ch = os::Narrow(&typed, 1)[0];
        TCustomForm* form = ParentForm();
        if (form && form != this && form->KeyPreview && form->OnKeyPress) {
            form->OnKeyPress(form, ch);
            if (ch == '\0') return true;
        }
        KeyPress(ch);
        if (ch == '\0') return true;
        m.WParam = Cp1251CharToUtf16(static_cast<unsigned char>(ch));
        return false;
    }
    case WM_SYSCHAR: {
        const auto typed = static_cast<wchar_t>(m.WParam);
        TCustomForm* form = ParentForm();
        return form && form->DialogChar(os::Narrow(&typed, 1)[0]);
    }
    default:
        return false;
    }
}

LRESULT CALLBACK InnerWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kInnerProcProp));
    auto* owner = static_cast<TWinControl*>(GetPropW(hwnd, kInnerOwnerProp));
    // The properties go while the window still exists; the original procedure was read above, so
    // it can still receive this message.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(hwnd, kInnerProcProp);
        RemovePropW(hwnd, kInnerOwnerProp);
        return CallWindowProcW(original, hwnd, msg, wp, lp);
    }
    if (!owner) return CallWindowProcW(original, hwnd, msg, wp, lp);
    TMessage m{msg, wp, lp, 0};
    try {
        // A used-up key never reaches the system's procedure. Otherwise it gets m.WParam, not wp,
        // so a key changed by a handler takes effect.
        if (owner->KeyMessage(m, hwnd)) return 0;
        const LRESULT result = CallWindowProcW(original, hwnd, msg, m.WParam, lp);
        if (msg == WM_SETFOCUS) owner->FocusChanged(true);
        return result;
    } catch (...) {
        // An exception must not unwind through the system code that called this procedure, so it
        // ends here.
        Application.HandleException(owner);
        return 0;
    }
}

void TWinControl::AdoptInnerWindow(HWND Window) {
    // A second adoption would store InnerWndProc as the original procedure, and it would then call
    // itself without end.
    if (!Window || GetPropW(Window, kInnerOwnerProp)) return;
    SetPropW(Window, kInnerOwnerProp, this);
    SetPropW(Window, kInnerProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrW(Window, GWLP_WNDPROC)));
    // Comes last, since InnerWndProc needs both properties from its first message on.
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerWndProc));
}
