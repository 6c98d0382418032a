#include "UiShots.h"

#include "Png.h"
#include "Screenshot.h"
#include "UiWait.h"
#include "Window.h"

driver::Image Picture(HWND window) {
    PumpUntilIdle();
    return driver::CaptureWindow(driver::Window(window));
}

void SaveShot(HWND window, const std::string& fileName) {
    driver::SavePng(Picture(window), driver::OutFolder() + "\\" + fileName);
}
