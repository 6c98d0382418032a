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

class TApplication;

// Application.Title: reads as a string; assigning it also renames the application's window.
class TApplicationTitle {
public:
    explicit TApplicationTitle(TApplication& App) : app_(App) {}
    TApplicationTitle(const TApplicationTitle&) = delete;
    TApplicationTitle& operator=(const TApplicationTitle&) = delete;
    TApplicationTitle& operator=(const std::string& v);
    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }

private:
    TApplication& app_;
    std::string value_;
};

// Context help: Command is HELP_CONTEXT (and the like), Data its number. Setting CallHelp false
// keeps the help file from being opened; the result says whether help was given.
using THelpEvent = std::function<bool(uint16_t Command, intptr_t Data, bool& CallHelp)>;

// The program: its message loop, the modal loops' end on Terminate, the display of exceptions, and
// the hidden window that every top-level form hangs on.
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

    // The application's window: never seen (no size), owner of every top-level form, it carries the
    // title on the task bar and in Alt+Tab and takes minimising and restoring. Made on first use.
    HWND Handle();
    TApplicationTitle Title{*this};
    std::string ExeName() const;
    // The same as the system names it (a character outside cp1251 is kept).
    std::wstring ExeNameW() const;

    // The help entry: HelpContext calls OnHelp, then, unless that declined, the help file.
    std::string HelpFile;
    THelpEvent OnHelp;
    bool HelpContext(intptr_t Context);
    bool HelpCommand(uint16_t Command, intptr_t Data);

    // The standard exception display: the title, the message (with a full stop), OK and the error icon.
    void ShowException(const std::exception& E);
    // For catch blocks of callbacks: gives the current exception to OnException or ShowException.
    void HandleException(TObject* Sender);
    std::function<void(TObject* Sender, const std::exception& E)> OnException;

    // Minimises the application's window and hides every form on it; Restore shows them again and
    // gives the focus back. Each calls its handler after the change.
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
    friend class TApplicationTitle;
    friend LRESULT CALLBACK ApplicationWndProc(HWND, UINT, WPARAM, LPARAM);
    void RegisterForm(TCustomForm* form);
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    void Wake();
    void ProcessMessage(MSG& msg);

    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool minimized_ = false;
    HWND handle_ = nullptr;
    // The forms Minimize hid and the one that was active, for Restore.
    std::vector<HWND> hiddenForms_;
    HWND activeBeforeMinimize_ = nullptr;
    int modalLevel_ = 0;
    HWND routedHwnd_ = nullptr;
    unsigned routedMsg_ = 0;
    uintptr_t routedKey_ = 0;
};

extern TScreen Screen;
extern TApplication Application;
