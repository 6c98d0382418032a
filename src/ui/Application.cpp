#include "ui/Application.h"

#include <algorithm>

#include "os/Cp1251.h"
#include "rtl/Exception.h"
#include "ui/Form.h"

TScreen Screen;
TApplication Application;

namespace {

std::wstring ToWide(const std::string& s) {
    std::u16string u = Cp1251ToUtf16(s);
    return std::wstring(u.begin(), u.end());
}

std::string FromWide(const std::wstring& w) {
    return Utf16ToCp1251(std::u16string(w.begin(), w.end()));
}

BOOL CALLBACK CollectVisible(HWND h, LPARAM lp) {
    if (IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

std::vector<HWND> VisibleThreadWindows() {
    std::vector<HWND> list;
    EnumThreadWindows(GetCurrentThreadId(), CollectVisible, reinterpret_cast<LPARAM>(&list));
    return list;
}

BOOL CALLBACK CollectMonitor(HMONITOR h, HDC, LPRECT, LPARAM lp) {
    auto& l = *reinterpret_cast<std::vector<TMonitor>*>(lp);
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    GetMonitorInfoW(h, &mi);
    l.push_back(TMonitor{h, static_cast<int>(l.size()), (mi.dwFlags & MONITORINFOF_PRIMARY) != 0,
                         mi.rcMonitor, mi.rcWork});
    return TRUE;
}

} // namespace

int TScreen::PixelsPerInch() const {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

RECT TScreen::WorkAreaRect() const {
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
    HMONITOR h = ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    for (const TMonitor& m : Monitors())
        if (m.Handle == h) return m;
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
    return LoadCursorW(nullptr, id);
}

void TScreen::SetCursor(TCursor c) {
    if (cursor_ == c) return;
    cursor_ = c;
    ::SetCursor(CursorHandle(c));
}

TApplication::TApplication() : TComponent(nullptr) {
    std::string name = ExeName();
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    Title = name;
}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::Initialize() {}

void TApplication::RegisterForm(TCustomForm* form) {
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

std::string TApplication::ExeName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FromWide(path);
}

void TApplication::Run() {
    if (terminated_) return;
    if (ShowMainForm && mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        TWinControl* target = nullptr;
        for (HWND h = msg.hwnd; h && !target; h = GetParent(h))
            target = dynamic_cast<TWinControl*>(FindControl(h));
        if (target) {
            try {
                if (target->PreProcessKey(static_cast<unsigned short>(msg.wParam), KeyboardShift())) return;
            } catch (...) {
                HandleException(target);
                return;
            }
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
    if (routedHwnd_ != hwnd || routedMsg_ != msg || routedKey_ != key || !hwnd) return false;
    routedHwnd_ = nullptr;
    return true;
}

void TApplication::HandleMessage() {
    MSG msg;
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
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
            terminated_ = true;
            break;
        }
        ProcessMessage(msg);
    }
}

void TApplication::Wake() {
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TApplication::Terminate() {
    terminated_ = true;
    Wake();
}

void TApplication::ShowException(const std::exception& E) {
    std::string text = E.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, ToWide(text).c_str(), ToWide(Title).c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(TObject* Sender) {
    // Called from the catch blocks of callbacks: nothing may leave it, not even a failing handler.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(Sender, e);
            else
                ShowException(e);
        } catch (...) {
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
    minimized_ = true;
    for (HWND h : VisibleThreadWindows())
        if (FindControl(h)) ShowWindow(h, SW_MINIMIZE);
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!minimized_) return;
    minimized_ = false;
    for (HWND h : VisibleThreadWindows())
        if (FindControl(h) && IsIconic(h)) ShowWindow(h, SW_RESTORE);
    if (OnRestore) OnRestore(this);
}
