#pragma once

class TCustomForm;

// Draws the user's eye to a wizard window: its task-bar button starts or stops flashing (the
// caption keeps its look).
void FlashTaskBarButton(TCustomForm& Form, bool On);
// Brings a window that was made while the user looked elsewhere to the front, flashing its
// task-bar button. The windows are not minimised and restored to get there: with no hidden
// application window of its own, that would flicker the very windows the user sees, and a window
// manager may leave them minimised.
void CallUserTo(TCustomForm& Form);
