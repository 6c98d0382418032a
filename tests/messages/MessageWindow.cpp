/*
 * Gives the message tests their view of a live message window: it finds the one on show among the
 * calling thread's windows, copies what a user would read from it into plain values, and takes its
 * picture. A snapshot holds strings and an ID but no handles, so it stays usable after the window
 * has closed. A counter object hooks window creation on its thread, and its static callback
 * reaches it through one file-wide pointer, so only one counter may exist at a time.
 */
#include "MessageWindow.h"

#include <algorithm>

#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "messages/MsgIds.h"

namespace {

BOOL CALLBACK FindOpen(HWND hwnd, LPARAM lp) {
    auto* w = dynamic_cast<TDMessages*>(FindControl(hwnd));
    if (w && IsWindowVisible(hwnd)) {
        *reinterpret_cast<TDMessages**>(lp) = w;
        // FALSE ends the enumeration, so the first visible match is the one returned.
        return FALSE;
    }
    return TRUE;
}

TopWindowCounter* counting = nullptr;

} // namespace

TDMessages* OpenMessageWindow() {
    TDMessages* found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOpen, reinterpret_cast<LPARAM>(&found));
    return found;
}

SeenMessage LookAt(TDMessages& Window) {
    SeenMessage seen;
    seen.Caption = WindowText(Window.Handle());
    seen.Text = WindowText(GetDlgItem(Window.Handle(), msg_ids::kText));
    std::vector<TButton*> buttons;
    for (TButton* b : {Window.btYes, Window.btWatchExit, Window.btNoWatch})
        if (IsWindowVisible(b->Handle())) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](TButton* a, TButton* b) { return a->Left() < b->Left(); });
    for (TButton* b : buttons) seen.Buttons.push_back(WindowText(b->Handle()));
    if (IsWindowVisible(Window.Ask->Handle())) seen.Check = WindowText(Window.Ask->Handle());
    const HWND focus = GetFocus();
    if (focus && IsChild(Window.Handle(), focus)) seen.Focused = GetDlgCtrlID(focus);
    return seen;
}

driver::Image PictureOf(TDMessages& Window) {
    WaitFor([&] { return GetActiveWindow() == Window.Handle(); });
    return Picture(Window.Handle());
}

TopWindowCounter::TopWindowCounter() {
    counting = this;
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

TopWindowCounter::~TopWindowCounter() {
    UnhookWindowsHookEx(hook_);
    counting = nullptr;
}

LRESULT CALLBACK TopWindowCounter::Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && counting) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lp);
        // The hook runs before the window is usable, so the style is read from the creation data.
        if (!(create->lpcs->style & WS_CHILD)) ++counting->count_;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
