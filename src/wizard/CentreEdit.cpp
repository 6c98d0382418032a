/*
 * Replaces the two lowest style bits of the edit, its alignment, with ES_CENTER.
 */
#include "wizard/CentreEdit.h"

#include <windows.h>

#include "ui/WinControl.h"

void CentreEditText(TWinControl& Control) {
    HWND h = Control.Handle();
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    SetWindowLongPtrW(h, GWL_STYLE, (style & ~LONG_PTR(3)) | ES_CENTER);
}
