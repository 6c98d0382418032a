#include "wizard/Attention.h"

#include <windows.h>

#include "ui/Form.h"

void FlashTaskBarButton(TCustomForm& Form, bool On) {
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = Form.Handle();
    flash.dwFlags = On ? FLASHW_TRAY | FLASHW_TIMERNOFG : FLASHW_STOP;
    FlashWindowEx(&flash);
}

void CallUserTo(TCustomForm& Form) {
    BringWindowToTop(Form.Handle());
    SetForegroundWindow(Form.Handle());
    // Only a window kept from the front flashes: some systems draw a flash as an inactive caption.
    if (GetForegroundWindow() != Form.Handle()) FlashTaskBarButton(Form, true);
}
