/*
 * Drives a window of another process through nothing but its handle: questions and settings are
 * sent messages that wait a bounded time for an answer, actions are posted messages that return at
 * once. The methods funnel these through Send and Post, which first check that the window still
 * exists and raise with the message's name when the call fails. Error texts come from Describe,
 * which sends no message itself and so works on a target that does not answer. No state is kept
 * besides the handle, so the waits can call Text or IsVisible again and again and see the present
 * state.
 */
#include "Window.h"

#include <algorithm>

#include "os/win32/Wide.h"
#include "support/Polling.h"

namespace driver {

namespace {

// How long a read may wait for the target to answer.
const UINT kSendTimeoutMs = static_cast<UINT>(Stretched(std::chrono::milliseconds(5000)).count());
// A target that has not looked at its messages for five seconds counts as hung, and a send to it fails
// at once; an emulated target is often that busy while it starts, so there a send waits its time.
const UINT kSendFlags = WaitFactor() > 1 ? SMTO_NORMAL : SMTO_NORMAL | SMTO_ABORTIFHUNG;

// Drops an '&' and keeps the character after it, whatever that is: "&Save" gives "Save" and "A&&B"
// gives "A&B". An '&' at the very end has nothing to mark and stays.
std::string WithoutAmpersands(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        result += text[i];
    }
    return result;
}

// Windows matches class names without regard to case, so a window created as "BUTTON" may report
// "Button"; the comparison has to overlook that too.
bool SameClass(const std::string& a, const char* b) {
    return lstrcmpiW(os::Wide(a).c_str(), os::Wide(b).c_str()) == 0;
}

// EnumChildWindows calls this in the caller's thread before it returns, so lp can point to a local
// vector. TRUE asks for the next window; FALSE would cut the list short.
BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<Window>*>(lp)->emplace_back(hwnd);
    return TRUE;
}

} // namespace

// Uses StoredText rather than Text: Text goes through Send, whose failure path calls Describe, so
// a silent target would be asked again while its error is being built.
std::string Window::Describe() const {
    if (!Exists()) return "a window that no longer exists";
    return "window of class \"" + ClassName() + "\" id " + std::to_string(Id()) + " \"" + StoredText() + "\"";
}

bool Window::Exists() const {
    return handle_ && IsWindow(handle_);
}

// IsWindowVisible looks at the parents as well, so a shown control inside a hidden form counts as
// hidden.
bool Window::IsVisible() const {
    return Exists() && IsWindowVisible(handle_);
}

bool Window::IsEnabled() const {
    return Exists() && IsWindowEnabled(handle_);
}

std::string Window::ClassName() const {
    wchar_t name[256] = {};
    // Zero means failure and gives an empty name, which matches no class in the searches.
    int size = GetClassNameW(handle_, name, 256);
    return os::Narrow(name, size > 0 ? size : 0);
}

int Window::Id() const {
    return GetDlgCtrlID(handle_);
}

// Asks for the length first, then for the text. The system carries the WM_GETTEXT buffer across
// the process border, so a local string will do; the extra character is for the terminating zero.
std::string Window::Text() const {
    auto size = static_cast<size_t>(Send(WM_GETTEXTLENGTH, 0, 0, "WM_GETTEXTLENGTH"));
    std::wstring text(size + 1, L'\0');
    auto got =
        static_cast<size_t>(Send(WM_GETTEXT, size + 1, reinterpret_cast<LPARAM>(text.data()), "WM_GETTEXT"));
    // The text may change between the two messages and the length may be an upper estimate, so the
    // smaller of the two numbers is taken.
    return os::Narrow(text.data(), std::min(got, size));
}

// For a window of another process GetWindowTextW reads the caption the system stores and does not
// ask the control. What a user typed into an edit may therefore be missing here; Text gets that.
std::string Window::StoredText() const {
    std::wstring text(static_cast<size_t>(std::max(GetWindowTextLengthW(handle_), 0)) + 1, L'\0');
    int size = GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()));
    return os::Narrow(text.data(), static_cast<size_t>(std::max(size, 0)));
}

Rect Window::ScreenRect() const {
    RECT r{};
    if (!GetWindowRect(handle_, &r)) FailWin("GetWindowRect of " + Describe());
    return {r.left, r.top, r.right, r.bottom};
}

Rect Window::ClientRect() const {
    RECT r{};
    if (!GetClientRect(handle_, &r)) FailWin("GetClientRect of " + Describe());
    return {r.left, r.top, r.right, r.bottom};
}

// EnumChildWindows goes down into children of children by itself, so no recursion is needed here.
std::vector<Window> Window::Descendants() const {
    std::vector<Window> result;
    EnumChildWindows(handle_, Collect, reinterpret_cast<LPARAM>(&result));
    return result;
}

Window Window::Control(int id) const {
    for (const Window& w : Descendants())
        if (w.Id() == id) return w;
    Fail("no control with id " + std::to_string(id) + " in " + Describe());
}

Window Window::ControlByText(const std::string& className, const std::string& caption) const {
    std::string wanted = WithoutAmpersands(caption);
    // The class is compared first, so Text sends its messages just to windows of the wanted class.
    for (const Window& w : Descendants())
        if (SameClass(w.ClassName(), className.c_str()) && WithoutAmpersands(w.Text()) == wanted) return w;
    Fail("no " + className + " \"" + caption + "\" in " + Describe());
}

std::string Window::StaticTexts() const {
    std::string result;
    for (const Window& w : Descendants()) {
        if (!SameClass(w.ClassName(), "Static")) continue;
        std::string text = w.Text();
        if (text.empty()) continue;
        if (!result.empty()) result += '\n';
        result += text;
    }
    return result;
}

// List boxes and combo boxes use different message numbers for the same question, so the callers
// need this answer before they send. "ComboLBox" is the drop-down part of a combo box and takes
// the LB_ messages. Other classes raise.
bool Window::IsCombo() const {
    std::string name = ClassName();
    // The form library's controls are superclasses of the system's, named "Zol" + its class.
    if (name.rfind("Zol", 0) == 0) name.erase(0, 3);
    if (SameClass(name, "ComboBox")) return true;
    if (SameClass(name, "ListBox") || SameClass(name, "ComboLBox")) return false;
    Fail(Describe() + " is neither a list box nor a combo box");
}

std::vector<std::string> Window::Items() const {
    bool combo = IsCombo();
    auto count = Send(combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, "GETCOUNT");
    std::vector<std::string> items;
    // An error answer to the count is negative, so the loop does not run and the list is empty.
    for (LRESULT i = 0; i < count; ++i) {
        auto size = Send(combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0, "GETTEXTLEN");
        if (size < 0) Fail("item " + std::to_string(i) + " of " + Describe() + " has no text");
        std::wstring text(static_cast<size_t>(size) + 1, L'\0');
        auto got =
            Send(combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()), "GETTEXT");
        // A failed read answers -1, which the clamp turns into an empty text; the upper bound
        // keeps the length inside the buffer.
        items.push_back(os::Narrow(text.data(), static_cast<size_t>(std::clamp<LRESULT>(got, 0, size))));
    }
    return items;
}

// Gives -1 when nothing is selected, the value of both CB_ERR and LB_ERR.
int Window::ItemIndex() const {
    return static_cast<int>(Send(IsCombo() ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, "GETCURSEL"));
}

void Window::Select(int index) const {
    bool combo = IsCombo();
    auto result = Send(combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0, "SETCURSEL");
    // Index -1 clears the selection, and the control answers that with the error value even on
    // success, so the error counts for other indexes alone.
    if (result == (combo ? CB_ERR : LB_ERR) && index != -1)
        Fail("cannot select item " + std::to_string(index) + " of " + Describe());
    // Setting the selection by message does not notify the parent, so the notification is made
    // here: control ID in the low word, code in the high word, the control's handle in lParam. It
    // is posted, so its handler cannot hold the driver.
    WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
    HWND parent = GetParent(handle_);
    if (!PostMessageW(parent, WM_COMMAND, MAKEWPARAM(Id(), code), reinterpret_cast<LPARAM>(handle_)))
        FailWin("posting the selection change of " + Describe());
}

int Window::CheckState() const {
    return static_cast<int>(Send(BM_GETCHECK, 0, 0, "BM_GETCHECK"));
}

void Window::Click() const {
    // A message put straight into the queue bypasses the system's own routing of mouse input,
    // which would keep a click from a hidden or disabled control; hence both checks.
    if (!IsVisible()) Fail("cannot click the hidden " + Describe());
    if (!IsEnabled()) Fail("cannot click the disabled " + Describe());
    Post(BM_CLICK, 0, 0, "BM_CLICK");
}

void Window::ClickAt(int x, int y) const {
    if (!IsVisible()) Fail("cannot click the hidden " + Describe());
    if (!IsEnabled()) Fail("cannot click the disabled " + Describe());
    // Client coordinates, x in the low 16 bits and y in the high 16. The real mouse pointer does
    // not move.
    LPARAM point = MAKELPARAM(x, y);
    Post(WM_MOUSEMOVE, 0, point, "WM_MOUSEMOVE");
    Post(WM_LBUTTONDOWN, MK_LBUTTON, point, "WM_LBUTTONDOWN");
    Post(WM_LBUTTONUP, 0, point, "WM_LBUTTONUP");
}

void Window::Type(const std::string& text) const {
    // One message per UTF-16 unit with a repeat count of 1. The characters arrive ready made, so
    // the keyboard layout has no part in them.
    for (char16_t c : Cp1251ToUtf16(text)) Post(WM_CHAR, c, 1, "WM_CHAR");
}

// Being posted, the keys pass through the target's message loop, where IsDialogMessage can turn
// Enter or Esc into a command; a sent message would go past the loop to the window procedure.
void Window::Key(int virtualKey) const {
    // Bits 16 to 23 of lParam hold the scan code and the low word the repeat count: scan code 1
    // gives 0x00010001 on the press. The release adds bits 30 and 31, was down and is going up:
    // 0xC0010001.
    LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC)) << 16;
    Post(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), scan | 1, "WM_KEYDOWN");
    Post(WM_KEYUP, static_cast<WPARAM>(virtualKey), scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31),
         "WM_KEYUP");
}

void Window::SetText(const std::string& text) const {
    std::wstring wide = os::Wide(text);
    if (!Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), "WM_SETTEXT"))
        Fail(Describe() + " refused the text \"" + text + "\"");
}

void Window::Close() const {
    Post(WM_CLOSE, 0, 0, "WM_CLOSE");
}

void Window::WaitForText(const std::string& text, Timeout timeout) const {
    WaitUntil(
        Describe() + " to show \"" + text + "\"", [&] { return Text() == text; }, timeout);
}

void Window::WaitUntilGone(Timeout timeout) const {
    // Described before the wait, since afterwards Describe could just say that the window no
    // longer exists.
    std::string what = Describe() + " to close";
    WaitUntil(
        what, [&] { return !IsVisible(); }, timeout);
}

// A zero from SendMessageTimeoutW means that no answer came. The control's own answer comes back
// in result, so error values such as LB_ERR are returned as they are, for the caller to judge.
LRESULT Window::Send(UINT msg, WPARAM wp, LPARAM lp, const char* what) const {
    if (!Exists()) Fail(std::string(what) + " to a window that no longer exists");
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(handle_, msg, wp, lp, kSendFlags, kSendTimeoutMs, &result))
        FailWin(std::string(what) + " to " + Describe() + " got no answer");
    return static_cast<LRESULT>(result);
}

// Success means that the message is in the target's queue, not that it has been handled.
void Window::Post(UINT msg, WPARAM wp, LPARAM lp, const char* what) const {
    if (!Exists()) Fail(std::string(what) + " to a window that no longer exists");
    if (!PostMessageW(handle_, msg, wp, lp)) FailWin(std::string("posting ") + what + " to " + Describe());
}

} // namespace driver
