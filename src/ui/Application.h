#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

class TCustomForm;

enum TCursor {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crHourGlass = -11,
    crNo = -18,
    crAppStart = -19,
    crHandPoint = -21,
    crSizeAll = -22
};

struct TMonitor {
    HMONITOR Handle = nullptr;
    int MonitorNum = 0;
    bool Primary = false;
    RECT BoundsRect{};
    RECT WorkareaRect{};
    int Left() const { return BoundsRect.left; }
    int Top() const { return BoundsRect.top; }
    int Width() const { return BoundsRect.right - BoundsRect.left; }
    int Height() const { return BoundsRect.bottom - BoundsRect.top; }
};

// The display: its resolution, size, monitors and the cursor that overrides every window's own.
class TScreen {
public:
    int PixelsPerInch() const;
    int Width() const;
    int Height() const;
    // The work area of the primary monitor.
    RECT WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().left; }
    int WorkAreaTop() const { return WorkAreaRect().top; }
    int WorkAreaWidth() const { return WorkAreaRect().right - WorkAreaRect().left; }
    int WorkAreaHeight() const { return WorkAreaRect().bottom - WorkAreaRect().top; }
    int MonitorCount() const { return static_cast<int>(Monitors().size()); }
    TMonitor Monitor(int i) const { return Monitors().at(static_cast<size_t>(i)); }
    std::vector<TMonitor> Monitors() const;
    TMonitor MonitorFromWindow(HWND hwnd) const;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    static HCURSOR CursorHandle(TCursor c);

private:
    TCursor cursor_ = crDefault;
};

// The program: its message loop, the modal loops' end on Terminate, and the display of exceptions.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Makes a form owned by the application; the first one made becomes the main form.
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        RegisterForm(Reference);
    }
    TCustomForm* MainForm() const { return mainForm_; }
    bool ShowMainForm = true;

    // The message loop until Terminate; returns at once when already terminated.
    void Run();
    // Handles every waiting message and returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    // Ends Run and every running modal loop (which then gives mrCancel).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets loops run again after Terminate (a test program runs many).
    void ClearTerminated() { terminated_ = false; }

    std::string Title;
    std::string ExeName() const;

    // The standard exception display: the title, the message (with a full stop), OK and the error icon.
    void ShowException(const std::exception& E);
    // For catch blocks of callbacks: gives the current exception to OnException or ShowException.
    void HandleException(TObject* Sender);
    std::function<void(TObject* Sender, const std::exception& E)> OnException;

    void Minimize();
    void Restore();
    bool Minimized() const { return minimized_; }
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // The loop routes a key-down before dispatching it; the window procedure then must not route it again.
    bool TakeRoutedKey(HWND hwnd, unsigned msg, uintptr_t key);
    // Modal loops running now.
    int ModalLevel() const { return modalLevel_; }

private:
    friend class TCustomForm;
    void RegisterForm(TCustomForm* form);
    void Wake();
    void ProcessMessage(MSG& msg);

    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool minimized_ = false;
    int modalLevel_ = 0;
    HWND routedHwnd_ = nullptr;
    unsigned routedMsg_ = 0;
    uintptr_t routedKey_ = 0;
};

extern TScreen Screen;
extern TApplication Application;
