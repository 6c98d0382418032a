/*
 * Halves the spare work area on each axis and adds the area's own origin, keeping the form's size.
 */
#include "wizard/ScreenCentre.h"

#include "ui/Application.h"
#include "ui/Form.h"

void CentreOnScreen(TCustomForm& Form) {
    const RECT area = Screen.WorkAreaRect();
    Form.SetBounds(area.left + (area.right - area.left - Form.Width()) / 2,
                   area.top + (area.bottom - area.top - Form.Height()) / 2, Form.Width(), Form.Height());
}
