#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/Form.h"

// The control with this ID anywhere in a form's window tree, or null.
HWND FindControlById(HWND Form, int Id);
// The text of the control with this ID in a form's window, cp1251.
std::string ControlText(HWND Form, int Id);
// The same as the window holds it, UTF-16.
std::wstring ControlTextW(HWND Form, int Id);
bool ControlEnabled(HWND Form, int Id);
// Clicks the control as a user would (BM_CLICK) and handles the messages that follow.
void ClickControl(HWND Form, int Id);
// Shows the form modally and runs Action inside its modal loop; gives the modal result, mrAbort when
// the action left the form open.
TModalResult ShowAndDo(TCustomForm& Form, const std::function<void(HWND Form)>& Action);
