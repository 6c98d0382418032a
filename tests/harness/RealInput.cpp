/*
 * Sends mouse and keyboard input by exchanging files with a helper outside the program. Each call
 * writes its arguments as a request file, waits for a reply file of the same base name, and splits
 * that reply into printed output and exit status. The mouse and key functions only build argument
 * lists for this one path, so they share its timeout and its way of failing.
 */
#include "RealInput.h"

#include "Wait.h"
#include "os/win32/Wide.h"

namespace driver {

namespace {

const std::wstring kFolder = L"C:\\run\\xinput";

bool FileExists(const std::wstring& Path) {
    return GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Puts one argument on each line, so an argument must not contain a line break itself.
void WriteRequest(const std::wstring& Path, const std::vector<std::string>& Args) {
    std::string text;
    for (const std::string& arg : Args) text += arg + "\n";
    // Written beside its name and moved in whole: the helper never reads half a request.
    const std::wstring part = Path + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) FailWin("cannot write the input request " + os::Narrow(part));
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    // The file was opened without sharing, so it must be closed before it can be renamed.
    CloseHandle(file);
    if (!ok || written != text.size()) FailWin("cannot write the input request " + os::Narrow(part));
    if (!MoveFileW(part.c_str(), Path.c_str()))
        FailWin("cannot hand over the input request " + os::Narrow(Path));
}

std::string ReadAll(const std::wstring& Path) {
    std::string text;
    HANDLE file =
        CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A reply that can't be opened reads as empty text, which XDoTool then reports as a failure,
    // since its status isn't "0".
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

std::string Joined(const std::vector<std::string>& Args) {
    std::string text = "xdotool";
    for (const std::string& arg : Args) text += " " + arg;
    return text;
}

std::string Coordinate(LONG v) {
    return std::to_string(v);
}

} // namespace

bool RealInputAvailable() {
    const DWORD attributes = GetFileAttributesW(kFolder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string XDoTool(const std::vector<std::string>& Args, const std::function<void()>& Pump) {
    if (!RealInputAvailable()) Fail("no real input: the runner serves none in " + os::Narrow(kFolder));
    static int sequence = 0;
    // The process ID separates programs that run side by side, and the counter separates the calls
    // within one: 1234-1, 1234-2.
    const std::wstring name =
        kFolder + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++sequence);
    const std::wstring done = name + L".done";
    WriteRequest(name + L".req", Args);
    WaitUntil(Joined(Args), [&] {
        // Runs before every check, so windows of the calling program stay responsive during the
        // wait.
        if (Pump) Pump();
        return FileExists(done);
    });
    std::string output = ReadAll(done);
    // Removed before the status is looked at, so a failed call leaves no reply behind either.
    DeleteFileW(done.c_str());
    while (!output.empty() && output.back() == '\n') output.pop_back();
    // The last line is the status and the rest is the output: "77\n0\n" is trimmed to "77\n0",
    // giving status "0" and returning "77\n". A reply of just "0" returns an empty string.
    const size_t last = output.rfind('\n');
    const std::string status = last == std::string::npos ? output : output.substr(last + 1);
    if (status != "0") Fail(Joined(Args) + " failed with status " + status);
    return last == std::string::npos ? std::string() : output.substr(0, last + 1);
}

void RealMouseMove(POINT Screen, const std::function<void()>& Pump) {
    XDoTool({"mousemove", Coordinate(Screen.x), Coordinate(Screen.y)}, Pump);
}

void RealMouseDown(int Button, const std::function<void()>& Pump) {
    XDoTool({"mousedown", std::to_string(Button)}, Pump);
}

void RealMouseUp(int Button, const std::function<void()>& Pump) {
    XDoTool({"mouseup", std::to_string(Button)}, Pump);
}

void RealClick(POINT Screen, int Button, const std::function<void()>& Pump) {
    // Move and click travel in one request, so no second round trip through the folder falls
    // between them.
    XDoTool({"mousemove", Coordinate(Screen.x), Coordinate(Screen.y), "click", std::to_string(Button)}, Pump);
}

void RealDoubleClick(POINT Screen, int Button, const std::function<void()>& Pump) {
    // Well within the platform's double-click time.
    XDoTool({"mousemove", Coordinate(Screen.x), Coordinate(Screen.y), "click", "--repeat", "2", "--delay",
             "60", std::to_string(Button)},
            Pump);
}

void GiveKeyboardTo(HWND Window, const std::function<void()>& Pump) {
    // The display's window of a top-level window, as Wine's display driver notes it.
    const auto display = reinterpret_cast<uintptr_t>(GetPropW(Window, L"__wine_x11_whole_window"));
    // Without this property there is no display window that could take the focus.
    if (display == 0)
        Fail("no window on the display for " + std::to_string(reinterpret_cast<uintptr_t>(Window)));
    const std::string id = std::to_string(display);
    // The printed ID still ends in a line break, hence the one added for the comparison. A window
    // that already has the focus is left alone.
    if (XDoTool({"getwindowfocus"}, Pump) != id + "\n") XDoTool({"windowfocus", "--sync", id}, Pump);
}

void RealKey(const std::string& Keys, const std::function<void()>& Pump) {
    XDoTool({"key", "--delay", "30", Keys}, Pump);
}

void RealType(const std::string& Text, const std::function<void()>& Pump) {
    XDoTool({"type", "--delay", "30", Text}, Pump);
}

} // namespace driver
