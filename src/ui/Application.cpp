/*
 * Runs the user interface of the process: a hidden-size window that stands for the program on the
 * task bar, the message loop, and the last stop for exceptions from callbacks. Run takes messages
 * one by one through HandleMessage and ProcessMessage until terminated_ is set. Key presses are
 * offered to a control before Windows dispatches them. Minimize and Restore work as a pair over
 * the remembered forms and active window. The screen functions ask the system anew at each call,
 * except for the remembered cursor.
 */
#include "ui/Application.h"

#include <commctrl.h>

#include <algorithm>

#include "os/win32/Wide.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "ui/Form.h"
#include "ui/GdiHandles.h"

TScreen Screen;
TApplication Application;

namespace {

BOOL CALLBACK CollectVisible(HWND h, LPARAM lp) {
    if (IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

// Takes a snapshot of the thread's top-level windows, so a caller can show or hide them without
// disturbing a running enumeration.
std::vector<HWND> VisibleThreadWindows() {
    std::vector<HWND> list;
    EnumThreadWindows(GetCurrentThreadId(), CollectVisible, reinterpret_cast<LPARAM>(&list));
    return list;
}

// The form windows that hang on the application's window, tooltips left out: they come and go by
// themselves.
std::vector<HWND> VisibleFormsOf(HWND App) {
    std::vector<HWND> list;
    for (HWND h : VisibleThreadWindows()) {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        // GA_ROOTOWNER follows the whole chain of owners, so a form owned by another form is found
        // too. The application's window is its own root owner and has to be excluded by hand.
        if (h != App && GetAncestor(h, GA_ROOTOWNER) == App && lstrcmpiW(cls, TOOLTIPS_CLASSW) != 0)
            list.push_back(h);
    }
    return list;
}

const wchar_t* const kApplicationClass = L"ZolApplication";

BOOL CALLBACK CollectMonitor(HMONITOR h, HDC, LPRECT, LPARAM lp) {
    auto& l = *reinterpret_cast<std::vector<TMonitor>*>(lp);
    // The structure's size must be set before the call, or GetMonitorInfoW fails.
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    GetMonitorInfoW(h, &mi);
    // The list's size before the insertion serves as the number, so monitors count from 0 in
    // enumeration order.
    l.push_back(TMonitor{h, static_cast<int>(l.size()), (mi.dwFlags & MONITORINFOF_PRIMARY) != 0,
                         mi.rcMonitor, mi.rcWork});
    return TRUE;
}

} // namespace

int TScreen::PixelsPerInch() const {
    return GetDeviceCaps(TWindowDC().Handle(), LOGPIXELSY);
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

RECT TScreen::WorkAreaRect() const {
    // The full screen is the starting value and remains the answer if the system call fails.
    RECT r{0, 0, Width(), Height()};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

std::vector<TMonitor> TScreen::Monitors() const {
    std::vector<TMonitor> list;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

TMonitor TScreen::MonitorFromWindow(HWND hwnd) const {
    // The nearest monitor is chosen even when the window lies outside every screen. The leading ::
    // is needed because the method hides the API function of the same name.
    HMONITOR h = ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    for (const TMonitor& m : Monitors())
        if (m.Handle == h) return m;
    // Reached when the handle is not in the fresh list; front() needs at least one enumerated
    // monitor.
    return Monitors().front();
}

HCURSOR TScreen::CursorHandle(TCursor c) {
    const wchar_t* id = IDC_ARROW;
    switch (c) {
    case crCross:
        id = IDC_CROSS;
        break;
    case crIBeam:
        id = IDC_IBEAM;
        break;
    case crSizeNESW:
        id = IDC_SIZENESW;
        break;
    case crSizeNS:
        id = IDC_SIZENS;
        break;
    case crSizeNWSE:
        id = IDC_SIZENWSE;
        break;
    case crSizeWE:
        id = IDC_SIZEWE;
        break;
    case crHourGlass:
        id = IDC_WAIT;
        break;
    case crNo:
        id = IDC_NO;
        break;
    case crAppStart:
        id = IDC_APPSTARTING;
        break;
    case crHandPoint:
        id = IDC_HAND;
        break;
    case crSizeAll:
        id = IDC_SIZEALL;
        break;
    default:
        break;
    }
    // With a null instance these are shared system cursors, which must not be destroyed. Values
    // without a case get the arrow.
    return LoadCursorW(nullptr, id);
}

// A repeated request for the remembered cursor makes no system call.
void TScreen::SetCursor(TCursor c) {
    if (cursor_ == c) return;
    cursor_ = c;
    ::SetCursor(CursorHandle(c));
}

LRESULT CALLBACK ApplicationWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The messages of the window's creation come before the handle is known.
    if (Application.handle_ != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
    try {
        return Application.WndProc(msg, wp, lp);
    } catch (...) {
        // An exception must not travel through the system's call into this procedure.
        // HandleException rethrows the current one, so it has to be called inside the catch block.
        Application.HandleException(&Application);
        return 0;
    }
}

TApplicationTitle& TApplicationTitle::operator=(const std::string& v) {
    value_ = v;
    // Before the window exists only the text is stored; Handle() uses it when it creates the
    // window.
    if (app_.handle_) SetWindowTextW(app_.handle_, os::Wide(v).c_str());
    return *this;
}

TApplication::TApplication() : TComponent(nullptr) {
    std::string name = ExeName();
    size_t slash = name.find_last_of("\\/");
    // The directory goes first, so that a dot in a folder name is not taken for the extension:
    // "C:\v1.2\setup.exe" becomes "setup.exe", then "setup".
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    Title = name;
}

TApplication::~TApplication() {
    // Components go before the window, since destroying an owner window makes Windows destroy the
    // windows it owns.
    DestroyComponents();
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

// The window is created at the first request and its class registered only if it is not known yet.
// Failure of either step raises and leaves handle_ empty, so a later call tries again.
HWND TApplication::Handle() {
    if (handle_) return handle_;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, kApplicationClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ApplicationWndProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kApplicationClass;
        if (!RegisterClassExW(&wc)) RaiseWinError("RegisterClassEx");
    }
    // No size, so nothing of it shows; visible and not a tool window, so the task bar and Alt+Tab
    // list it.
    HWND h = CreateWindowExW(0, kApplicationClass, os::Wide(Title).c_str(),
                             WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                             GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                             nullptr, nullptr, instance, nullptr);
    if (!h) RaiseWinError("CreateWindowEx");
    // Stored before ShowWindow, because ApplicationWndProc passes messages to WndProc only once
    // the handle matches. SW_SHOWNA shows the window without activating it.
    handle_ = h;
    ShowWindow(h, SW_SHOWNA);
    return handle_;
}

LRESULT TApplication::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command internally, so they are masked off: 0xF022
        // still counts as SC_MINIMIZE, 0xF020. Minimize changes the window state itself, hence no
        // default handling.
        if ((WParam & 0xFFF0) == SC_MINIMIZE) {
            Minimize();
            return 0;
        }
        if ((WParam & 0xFFF0) == SC_RESTORE && minimized_) {
            Restore();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // Chosen on the task bar: the window the user worked in takes the activation.
        if (LOWORD(WParam) != WA_INACTIVE && !IsIconic(handle_)) {
            // Without an active popup this returns the window itself. A disabled window, such as
            // one behind a modal dialog, is not activated.
            HWND last = GetLastActivePopup(handle_);
            if (last && last != handle_ && IsWindowVisible(last) && IsWindowEnabled(last))
                SetActiveWindow(last);
            // Default handling would give the keyboard focus to this window.
            return 0;
        }
        break;
    case WM_CLOSE: {
        // Closing the setup from the task bar closes the window the user sees, as its close box does.
        HWND last = GetLastActivePopup(handle_);
        // Posted, so the close is handled from the queue after this message is finished. The
        // default handling is skipped because it would destroy the application's window.
        if (last && last != handle_) PostMessageW(last, WM_CLOSE, 0, 0);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, Msg, WParam, LParam);
}

bool TApplication::HelpContext(intptr_t Context) {
    return HelpCommand(HELP_CONTEXT, Context);
}

bool TApplication::HelpCommand(uint16_t Command, intptr_t Data) {
    bool result = false;
    bool callHelp = true;
    // The handler can clear callHelp to keep WinHelp from starting, and its own result then
    // stands. If WinHelp is called, its success replaces that result.
    if (OnHelp) result = OnHelp(Command, Data, callHelp);
    if (callHelp && !HelpFile.empty())
        result =
            WinHelpW(Handle(), os::Wide(HelpFile).c_str(), Command, static_cast<ULONG_PTR>(Data)) != FALSE;
    return result;
}

void TApplication::Initialize() {}

void TApplication::RegisterForm(TCustomForm* form) {
    // The first form registered becomes the main form. It is set before DoCreate, so code run
    // during creation already finds it.
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

std::string TApplication::ExeName() const {
    return os::Narrow(ExeNameW());
}

std::wstring TApplication::ExeNameW() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A return value equal to the buffer size means the path was cut off. A path of 300
        // characters fills the first 260, so the buffer grows to 520 and the second call returns
        // 300. A failed call returns 0 and yields an empty path.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path;
}

void TApplication::Run() {
    // Terminate may have been called during start-up; then the main form is not shown at all.
    if (terminated_) return;
    if (ShowMainForm && mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        TWinControl* target = nullptr;
        // The focused window may not belong to a control, so the search climbs through its parents
        // to the nearest TWinControl.
        for (HWND h = msg.hwnd; h && !target; h = GetParent(h))
            target = dynamic_cast<TWinControl*>(FindControl(h));
        if (target) {
            try {
                // True means the key is used up: it is neither translated, so no character message
                // follows, nor dispatched. An exception also ends the message, after being
                // reported for that control.
                if (target->PreProcessKey(static_cast<unsigned short>(msg.wParam), KeyboardShift())) return;
            } catch (...) {
                HandleException(target);
                return;
            }
            // Marks the key as already offered, so that TakeRoutedKey can recognise it while it is
            // being dispatched. The mark is removed after dispatch and does not carry over to a
            // later message.
            routedHwnd_ = msg.hwnd;
            routedMsg_ = msg.message;
            routedKey_ = msg.wParam;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    routedHwnd_ = nullptr;
}

bool TApplication::TakeRoutedKey(HWND hwnd, unsigned msg, uintptr_t key) {
    // A null hwnd must be refused explicitly, as it would equal the cleared mark. A match clears
    // the mark, so the same key is recognised only once.
    if (routedHwnd_ != hwnd || routedMsg_ != msg || routedKey_ != key || !hwnd) return false;
    routedHwnd_ = nullptr;
    return true;
}

void TApplication::HandleMessage() {
    MSG msg;
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    // 0 means WM_QUIT, which ends the loop. A negative result is an error without a usable
    // message, so nothing is dispatched.
    if (r == 0) {
        terminated_ = true;
        return;
    }
    if (r > 0) ProcessMessage(msg);
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit message has been removed from the queue here, so the flag is what tells Run
            // to stop.
            terminated_ = true;
            break;
        }
        ProcessMessage(msg);
    }
}

void TApplication::Wake() {
    // An empty message makes a waiting GetMessageW return. It goes to the calling thread's queue,
    // so it wakes the loop only when called on the loop's thread.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TApplication::Terminate() {
    terminated_ = true;
    // The flag alone would go unnoticed while the loop waits for its next message.
    Wake();
}

void TApplication::ShowException(const std::exception& E) {
    std::string text = E.what();
    // Adds a full stop after letters and digits but not after '.' or '!', which do not sort above
    // '.'. The unsigned cast makes bytes from 0x80 up, as in non-Latin text, count as above it.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    HWND owner = GetActiveWindow();
    if (!owner) owner = Handle();
    MessageBoxW(owner, os::Wide(text).c_str(), os::Wide(Title).c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(TObject* Sender) {
    // Called from the catch blocks of callbacks: nothing may leave it, not even a failing handler.
    try {
        try {
            // Rethrows the exception being handled to learn its type. Without one in progress this
            // ends the program, which the outer catch cannot prevent.
            throw;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(Sender, e);
            else
                ShowException(e);
        } catch (...) {
            // Something not derived from std::exception is passed on as an Exception with empty
            // text, so handlers receive one kind of object.
            Exception e("");
            if (OnException)
                OnException(Sender, e);
            else
                ShowException(e);
        }
    } catch (...) {
        MessageBeep(MB_ICONERROR);
    }
}

void TApplication::Minimize() {
    if (minimized_) return;
    HWND app = Handle();
    // Set before any window is touched, so a nested call returns at once. The active window and
    // the list of forms are taken before hiding, which changes both.
    minimized_ = true;
    activeBeforeMinimize_ = GetActiveWindow();
    // Hidden here rather than left to the system, which does not hide an owned window everywhere.
    hiddenForms_ = VisibleFormsOf(app);
    for (HWND h : hiddenForms_) ShowWindow(h, SW_HIDE);
    ShowWindow(app, SW_MINIMIZE);
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!minimized_) return;
    HWND app = Handle();
    minimized_ = false;
    ShowWindow(app, SW_RESTORE);
    // Forms return only after the application's window is restored, and without activation; the
    // active one is chosen below. A form destroyed in the meantime is skipped.
    for (HWND h : hiddenForms_)
        if (IsWindow(h)) ShowWindow(h, SW_SHOWNA);
    hiddenForms_.clear();
    HWND active = activeBeforeMinimize_;
    // If the remembered window is gone or hidden, the last active popup takes its place.
    if (!active || !IsWindow(active) || !IsWindowVisible(active)) active = GetLastActivePopup(app);
    if (active && active != app) {
        SetForegroundWindow(active);
        SetActiveWindow(active);
    }
    if (OnRestore) OnRestore(this);
}
