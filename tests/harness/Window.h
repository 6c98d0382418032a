#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wait.h"

// One window of the program under test, top-level or control, seen from the driver's process.
// Reads are sent messages with a timeout (the target answers them between its own messages).
// Actions that may run a handler (click, keys, typed characters) are posted: a handler that opens
// a modal dialog would otherwise hold the driver until the dialog closes. A posted action has
// happened once its visible effect shows; wait for that effect (WaitForText, WaitUntil,
// Process::WaitForWindow). Texts are cp1251.
namespace driver {

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

class Window {
public:
    Window() = default;
    explicit Window(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    bool operator==(const Window& other) const { return handle_ == other.handle_; }

    // For messages: class, control ID and text, read without sending a message.
    std::string Describe() const;

    bool Exists() const;
    bool IsVisible() const;
    bool IsEnabled() const;
    std::string ClassName() const;
    int Id() const;
    std::string Text() const;
    // The text the system keeps for the window, read without a message (so it cannot block or fail).
    std::string StoredText() const;
    Rect ScreenRect() const;
    Rect ClientRect() const;

    // The first descendant with the control ID; raises when there is none.
    Window Control(int id) const;
    // Every descendant, depth first in z-order.
    std::vector<Window> Descendants() const;
    // The first descendant of the class (case-insensitive) whose text is the caption, '&'
    // ignored on both sides; raises when there is none.
    Window ControlByText(const std::string& className, const std::string& caption) const;
    // The non-empty texts of the descendants of class "Static" (a message box's message), in order,
    // joined by "\n".
    std::string StaticTexts() const;

    // A list box (LB_*) or a combo box (CB_*), chosen by the window class.
    std::vector<std::string> Items() const;
    int ItemIndex() const;
    // Selects as a user would: sets the selection and posts the parent the selection-change
    // notification.
    void Select(int index) const;

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int CheckState() const;
    bool Checked() const { return CheckState() == BST_CHECKED; }

    // Posts BM_CLICK; raises when the control is hidden or disabled, as a user could not click it.
    void Click() const;
    // Posts a left button press and release at a client point.
    void ClickAt(int x, int y) const;
    // Posts WM_CHAR for each character.
    void Type(const std::string& text) const;
    // Posts WM_KEYDOWN and WM_KEYUP of a virtual key (VK_RETURN, VK_ESCAPE, VK_TAB, ...).
    void Key(int virtualKey) const;
    // Sends WM_SETTEXT (an edit then notifies its parent of the change).
    void SetText(const std::string& text) const;
    // Posts WM_CLOSE, as the close box does.
    void Close() const;

    void WaitForText(const std::string& text, Timeout timeout = kWait) const;
    // Until the window is destroyed or hidden.
    void WaitUntilGone(Timeout timeout = kWait) const;

private:
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp, const char* what) const;
    void Post(UINT msg, WPARAM wp, LPARAM lp, const char* what) const;
    bool IsCombo() const;

    HWND handle_ = nullptr;
};

} // namespace driver
