#include "wizard/Attention.h"

#include <windows.h>

#include "ui/Form.h"

void FlashTaskBarButton(TCustomForm& Form, bool On) {
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = Form.Handle();
    flash.dwFlags = On ? FLASHW_TRAY : FLASHW_STOP;
    flash.uCount = On ? 1 : 0;
    FlashWindowEx(&flash);
}

void CallUserTo(TCustomForm& Form) {
    FlashTaskBarButton(Form, false);
    FlashTaskBarButton(Form, true);
    BringWindowToTop(Form.Handle());
    SetForegroundWindow(Form.Handle());
}
