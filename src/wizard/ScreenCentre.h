#pragma once

class TCustomForm;

// Centres a form on the screen's work area again: for a window that its show handler has scaled,
// after the platform centred it at its designed size.
void CentreOnScreen(TCustomForm& Form);
