/*
 * Finds controls by ID in a live form's window tree, reads or clicks them, and runs a test's
 * action within the form's modal loop. ShowAndDo passes the window handle that the other functions
 * take.
 */
#include "PageTestHelpers.h"

#include "UiHelpers.h"
#include "os/win32/Wide.h"

namespace {

struct ControlSearch {
    int Id;
    HWND Found;
};

// A named function: the 32-bit calling convention of the callback is not a lambda's.
BOOL CALLBACK MatchControlId(HWND Window, LPARAM Search) {
    auto& s = *reinterpret_cast<ControlSearch*>(Search);
    if (GetDlgCtrlID(Window) != s.Id) return TRUE;
    // Returning FALSE after this stops the enumeration, so the first match wins.
    s.Found = Window;
    return FALSE;
}

} // namespace

HWND FindControlById(HWND Form, int Id) {
    ControlSearch search{Id, nullptr};
    EnumChildWindows(Form, MatchControlId, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::wstring ControlTextW(HWND Form, int Id) {
    HWND control = FindControlById(Form, Id);
    // One extra character leaves room for the terminating null; the resize then drops it. A
    // four-letter caption needs a buffer of 5 and ends with size 4.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string ControlText(HWND Form, int Id) {
    const std::wstring w = ControlTextW(Form, Id);
    return os::Narrow(w);
}

bool ControlEnabled(HWND Form, int Id) {
    return IsWindowEnabled(FindControlById(Form, Id)) != FALSE;
}

void ClickControl(HWND Form, int Id) {
    SendMessageW(FindControlById(Form, Id), BM_CLICK, 0, 0);
    PumpUntilIdle();
}

TModalResult ShowAndDo(TCustomForm& Form, const std::function<void(HWND Form)>& Action) {
    // Queued before ShowModal, which does not return until the form closes.
    Later([&Form, Action] {
        Action(Form.Handle());
        if (Form.ModalResult == mrNone) Form.ModalResult = mrAbort;
    });
    return Form.ShowModal();
}
