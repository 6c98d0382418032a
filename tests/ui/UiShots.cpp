#include "UiShots.h"

#include "Png.h"
#include "Screenshot.h"
#include "UiWait.h"
#include "Window.h"

driver::Image Picture(HWND window) {
    PumpUntilIdle();
    // The caret blinks: it would show or not by the moment the picture is taken.
    const bool hidden = HideCaret(nullptr) != FALSE;
    // Wine hands a window's painting to the display from the thread's message loop, while the
    // thread is idle at most every 50 ms: the picture is the one that a further pump, after the
    // capture's own wait, leaves as it was. A few rounds at most: an animation never settles.
    driver::Image picture = driver::CaptureWindow(driver::Window(window));
    for (int round = 0; round < 5; ++round) {
        PumpUntilIdle();
        driver::Image again = driver::CaptureWindow(driver::Window(window));
        const bool same = again.Rgb == picture.Rgb;
        picture = std::move(again);
        if (same) break;
    }
    if (hidden) ShowCaret(nullptr);
    return picture;
}

void SaveShot(HWND window, const std::string& fileName) {
    driver::SavePng(Picture(window), driver::OutFolder() + "\\" + fileName);
}
