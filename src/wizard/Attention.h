#pragma once

class TCustomForm;

// Draws the user's eye to a wizard window: its task-bar button starts or stops flashing (the
// caption keeps its look).
void FlashTaskBarButton(TCustomForm& Form, bool On);
// Minimises and restores the application around a flash of the form's button, then brings the
// form to the front: the way a window that was started in the background gets the user's eye.
void CallUserTo(TCustomForm& Form);
