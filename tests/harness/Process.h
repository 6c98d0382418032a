#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Wait.h"
#include "Window.h"

namespace driver {

// Which top-level windows to find: the given title and/or class (both exact, cp1251; the class
// case-insensitive, as Windows compares classes); hidden windows only when asked.
struct WindowQuery {
    std::optional<std::string> Title;
    std::optional<std::string> Class;
    bool VisibleOnly = true;

    bool Matches(const Window& window) const;
    std::string Describe() const;
};

WindowQuery ByTitle(const std::string& title);
WindowQuery ByClass(const std::string& className);

// The folder of the running test program (C:\run under the Wine runner), without a trailing '\'.
std::string ProgramFolder();

// A program under test, started by the driver. The destructor ends it when it still runs, so a
// failed test leaves nothing behind; only this process, by its handle.
class Process {
public:
    // Starts an exe (a relative name lies in ProgramFolder()) with a command-line tail, in the
    // exe's folder.
    static Process Start(const std::string& exe, const std::string& arguments = "");
    // The same for an absolute path as the system names it (it may hold characters outside cp1251).
    static Process Start(const std::wstring& exe, const std::string& arguments = "");

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    DWORD Id() const { return id_; }
    bool IsRunning() const;
    // The exit code; raises when the process is still running after the timeout.
    DWORD WaitForExit(Timeout timeout = kWait) const;

    // Its top-level windows, in z-order.
    std::vector<Window> TopWindows(bool visibleOnly = true) const;
    // The first match, or an empty Window.
    Window FindWindow(const WindowQuery& query) const;
    Window WaitForWindow(const WindowQuery& query, Timeout timeout = kWait) const;
    // The window holding the keyboard focus in the thread of its first visible top-level window,
    // or an empty Window.
    Window Focused() const;

    // Waits for a dialog (by default a system message box), presses its button by control ID
    // (IDOK, IDCANCEL, IDYES, IDNO, ...) or by caption, waits until the dialog is gone and returns
    // the dialog's message (StaticTexts).
    std::string AnswerMessageBox(int buttonId, const WindowQuery& dialog = ByClass("#32770"),
                                 Timeout timeout = kWait) const;
    std::string AnswerMessageBox(const std::string& buttonCaption,
                                 const WindowQuery& dialog = ByClass("#32770"),
                                 Timeout timeout = kWait) const;

private:
    Process(HANDLE handle, DWORD id) : handle_(handle), id_(id) {}
    std::string Describe() const;
    std::string Answer(const WindowQuery& dialog, Timeout timeout,
                       const std::function<Window(const Window&)>& button) const;

    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
};

} // namespace driver
