/*
 * Starts a program under test, finds its windows and answers its dialogs. Windows are looked up by
 * enumerating the top-level ones, keeping those of the process ID and matching them against a
 * query; the waiting calls repeat that lookup until it succeeds or time runs out. The process
 * handle has one owner at a time, and dropping that owner ends a program that is still running.
 */
#include "Process.h"

#include <utility>

#include "os/win32/Wide.h"

namespace driver {

namespace {

// Carries the filter into the enumeration callback and the matches back out, through its LPARAM.
struct Search {
    DWORD ProcessId;
    bool VisibleOnly;
    std::vector<Window> Found;
};

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<Search*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->ProcessId && (!search->VisibleOnly || IsWindowVisible(hwnd)))
        search->Found.emplace_back(hwnd);
    // TRUE keeps the enumeration going, so that all windows of the process are collected.
    return TRUE;
}

// Accepts a drive prefix such as "C:\x.exe" or a network path starting with two backslashes; other
// names are put under the program's folder by Start.
bool IsAbsolute(const std::string& path) {
    return path.size() >= 2 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'));
}

} // namespace

bool WindowQuery::Matches(const Window& window) const {
    if (VisibleOnly && !window.IsVisible()) return false;
    // An unset class or title restricts nothing, so an empty query matches every window that
    // passes the visibility test.
    if (Class && lstrcmpiW(os::Wide(*Class).c_str(), os::Wide(window.ClassName()).c_str()) != 0) return false;
    return !Title || window.StoredText() == *Title;
}

std::string WindowQuery::Describe() const {
    std::string text = VisibleOnly ? "a visible top-level window" : "a top-level window";
    if (Class) text += " of class \"" + *Class + "\"";
    if (Title) text += " titled \"" + *Title + "\"";
    return text;
}

WindowQuery ByTitle(const std::string& title) {
    WindowQuery query;
    query.Title = title;
    return query;
}

WindowQuery ByClass(const std::string& className) {
    WindowQuery query;
    query.Class = className;
    return query;
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = 0;
    // A result equal to the buffer size means the path was cut off, so the buffer doubles (260,
    // 520, ...) until the path fits.
    while ((size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    if (size == 0) FailWin("GetModuleFileName");
    path.resize(size);
    return os::Narrow(path.data(), path.rfind(L'\\'));
}

Process Process::Start(const std::string& exe, const std::string& arguments) {
    std::string path = IsAbsolute(exe) ? exe : ProgramFolder() + "\\" + exe;
    return Start(os::Wide(path), arguments);
}

Process Process::Start(const std::wstring& exe, const std::string& arguments) {
    std::wstring folder = exe.substr(0, exe.rfind(L'\\'));
    // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
    // to the command line, which is why it gets a buffer of its own.
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + os::Wide(arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info))
        FailWin("starting " + os::Narrow(exe.data(), exe.size()));
    // Only the process handle is kept; closing the thread handle doesn't stop the thread.
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

// The source is left with a null handle, which its destructor skips, so the handle is closed only
// once.
Process::Process(Process&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // Takes over the process held so far and ends it when this block is left, after the new
        // handle is in place.
        Process old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process() {
    if (!handle_) return;
    if (WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(handle_, 255);
        // TerminateProcess returns before the process is gone, so its end is awaited, but for at
        // most five seconds.
        WaitForSingleObject(handle_, 5000);
    }
    CloseHandle(handle_);
}

std::string Process::Describe() const {
    return "process " + std::to_string(id_);
}

bool Process::IsRunning() const {
    return WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

DWORD Process::WaitForExit(Timeout timeout) const {
    DWORD waited = WaitForSingleObject(handle_, static_cast<DWORD>(timeout.count()));
    if (waited == WAIT_TIMEOUT)
        Fail("timed out after " + std::to_string(timeout.count()) + " ms waiting for " + Describe() +
             " to end");
    if (waited != WAIT_OBJECT_0) FailWin("waiting for " + Describe() + " to end");
    // The code is read only after the handle is signaled; before that the system would report
    // STILL_ACTIVE.
    DWORD code = 0;
    if (!GetExitCodeProcess(handle_, &code)) FailWin("GetExitCodeProcess of " + Describe());
    return code;
}

std::vector<Window> Process::TopWindows(bool visibleOnly) const {
    Search search{id_, visibleOnly, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
    // A member is not moved implicitly on return, so the move is spelled out to spare a copy.
    return std::move(search.Found);
}

Window Process::FindWindow(const WindowQuery& query) const {
    for (const Window& w : TopWindows(query.VisibleOnly))
        if (query.Matches(w)) return w;
    return Window();
}

Window Process::WaitForWindow(const WindowQuery& query, Timeout timeout) const {
    Window found;
    WaitUntil(
        query.Describe() + " of " + Describe(),
        [&] {
            // A program that has ended can't open the window any more, so this fails at once
            // instead of using up the timeout.
            if (!IsRunning()) Fail(Describe() + " ended while waiting for " + query.Describe());
            found = FindWindow(query);
            return static_cast<bool>(found);
        },
        timeout);
    return found;
}

Window Process::Focused() const {
    std::vector<Window> windows = TopWindows();
    if (windows.empty()) return Window();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Focus is kept per thread, hence the question goes to the thread that owns the front window.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(windows.front().Handle(), nullptr), &info))
        return Window();
    return Window(info.hwndFocus);
}

std::string Process::AnswerMessageBox(int buttonId, const WindowQuery& dialog, Timeout timeout) const {
    return Answer(dialog, timeout, [&](const Window& box) { return box.Control(buttonId); });
}

std::string Process::AnswerMessageBox(const std::string& buttonCaption, const WindowQuery& dialog,
                                      Timeout timeout) const {
    return Answer(dialog, timeout,
                  [&](const Window& box) { return box.ControlByText("Button", buttonCaption); });
}

std::string Process::Answer(const WindowQuery& dialog, Timeout timeout,
                            const std::function<Window(const Window&)>& button) const {
    Window box = WaitForWindow(dialog, timeout);
    // The text is read before the click, because the dialog and its controls are gone afterwards.
    std::string message = box.StaticTexts();
    button(box).Click();
    box.WaitUntilGone(timeout);
    return message;
}

} // namespace driver
