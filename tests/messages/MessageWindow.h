#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Image.h"
#include "messages/DMessages.h"

// The message window this thread shows now, or null.
TDMessages* OpenMessageWindow();

// What a user sees of a message window, read through the window texts.
struct SeenMessage {
    std::string Caption;
    std::string Text;
    // The visible buttons' captions from left to right.
    std::vector<std::string> Buttons;
    // The check box's caption; empty when it is hidden.
    std::string Check;
    // The control ID of the control with the keyboard focus (0 for none of the window's).
    int Focused = 0;
};
SeenMessage LookAt(TDMessages& Window);
// The window as it shows once it is active and painted.
driver::Image PictureOf(TDMessages& Window);

// Counts the top-level windows this thread creates while it exists.
class TopWindowCounter {
public:
    TopWindowCounter();
    ~TopWindowCounter();
    TopWindowCounter(const TopWindowCounter&) = delete;
    TopWindowCounter& operator=(const TopWindowCounter&) = delete;
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    HHOOK hook_;
    int count_ = 0;
};
