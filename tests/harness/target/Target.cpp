// A small Win32 program for the driver to drive: a button opening a message box, an edit, a list
// box, a combo box, a check box and a label reporting what happened. It ends with the exit code
// given as its command line when Esc is pressed or its window is closed.
#include <windows.h>

#include <cwchar>
#include <initializer_list>

#include "TargetIds.h"

namespace {

// Read from the command line before the window exists, handed to PostQuitMessage on WM_DESTROY,
// and returned by wWinMain from the quit message.
int exitCode = 0;
// The label Report writes to; null until Build creates it.
HWND result = nullptr;

// A new report replaces the one before, so the label shows the latest event and is no log.
void Report(const wchar_t* text) {
    SetWindowTextW(result, text);
}

HWND Add(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
         int id) {
    // For a child window the menu argument carries the control ID, widened to pointer size first.
    return CreateWindowExW(0, cls, text, WS_CHILD | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

void Build(HWND hwnd) {
    const DWORD shown = WS_VISIBLE | WS_TABSTOP;
    Add(hwnd, L"BUTTON", L"&Показати", shown | BS_PUSHBUTTON, 10, 10, 120, 28, target::kShowButton);
    Add(hwnd, L"EDIT", L"Початок", shown | WS_BORDER | ES_AUTOHSCROLL, 10, 48, 200, 24, target::kEdit);
    HWND list = Add(hwnd, L"LISTBOX", L"", shown | WS_BORDER | LBS_NOTIFY, 10, 82, 200, 80, target::kList);
    for (const wchar_t* item : {L"Один", L"Два", L"Три"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    HWND combo = Add(hwnd, L"COMBOBOX", L"", shown | CBS_DROPDOWNLIST, 10, 172, 200, 120, target::kCombo);
    for (const wchar_t* item : {L"Альфа", L"Бета"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Setting the selection by message raises no CBN_SELCHANGE, so the target starts with "Бета"
    // chosen and an empty label.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Add(hwnd, L"BUTTON", L"Позначка", shown | BS_AUTOCHECKBOX, 10, 206, 200, 24, target::kCheck);
    result = Add(hwnd, L"STATIC", L"", WS_VISIBLE, 10, 240, 300, 24, target::kResult);
    // Created without WS_VISIBLE: it can be found by its ID but not clicked by a user.
    Add(hwnd, L"BUTTON", L"Схована", WS_TABSTOP | BS_PUSHBUTTON, 220, 10, 100, 28, target::kHiddenButton);
    HWND disabled =
        Add(hwnd, L"BUTTON", L"Вимкнена", shown | BS_PUSHBUTTON, 220, 48, 100, 28, target::kDisabledButton);
    EnableWindow(disabled, FALSE);
}

void OnCommand(HWND hwnd, int id, int code) {
    switch (id) {
    case target::kShowButton: {
        // MessageBoxW runs its own message loop and returns when the box is closed, so the label
        // changes after that. A click sent instead of posted would wait here all that time.
        int answer = MessageBoxW(hwnd, L"Продовжити?", L"Питання", MB_OKCANCEL | MB_ICONQUESTION);
        Report(answer == IDOK ? L"OK" : L"Скасовано");
        break;
    }
    case target::kDisabledButton:
    case target::kHiddenButton:
        // Shows up if a click gets through to a button that is hidden or disabled.
        Report(L"недосяжна кнопка");
        break;
    case target::kList:
        // List and combo boxes also notify about other things, such as focus, so the code is
        // checked.
        if (code == LBN_SELCHANGE) Report(L"список");
        break;
    case target::kCombo:
        if (code == CBN_SELCHANGE) Report(L"комбо");
        break;
    case target::kCheck:
        Report(L"позначка");
        break;
    case IDOK: // Enter, from IsDialogMessage
        Report(L"Enter");
        break;
    case IDCANCEL: // Esc, from IsDialogMessage
        DestroyWindow(hwnd);
        break;
    }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        Build(hwnd);
        return 0;
    case WM_COMMAND:
        OnCommand(hwnd, LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_LBUTTONDOWN: {
        wchar_t text[64];
        // LOWORD and HIWORD are unsigned; the cast to short brings back negative coordinates:
        // 0xFFFB becomes -5 instead of 65531.
        swprintf(text, 64, L"клац %d,%d", static_cast<int>(static_cast<short>(LOWORD(lp))),
                 static_cast<int>(static_cast<short>(HIWORD(lp))));
        Report(text);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(exitCode);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // An empty or non-numeric command line gives 0.
    exitCode = static_cast<int>(wcstol(commandLine, nullptr, 10));
    WNDCLASSW wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush must be passed as its number plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"ZolDriverTarget";
    if (!RegisterClassW(&wc)) return 100;
    HWND main = CreateWindowW(L"ZolDriverTarget", L"Ціль", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360, 320,
                              nullptr, nullptr, instance, nullptr);
    if (!main) return 101;
    MSG msg;
    // GetMessageW answers 0 for the quit message and -1 for an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Gives the window the Tab, Enter and Esc handling of a dialog. A message it has handled
        // must not be dispatched a second time.
        if (IsDialogMessageW(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
