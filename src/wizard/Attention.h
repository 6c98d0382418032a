#pragma once

class TCustomForm;

// Draws the user's eye to a wizard window: its task-bar button flashes until the window comes to
// the front, or stops flashing.
void FlashTaskBarButton(TCustomForm& Form, bool On);
// Brings a window that was made while the user looked elsewhere to the front, and flashes its
// task-bar button when the system keeps it from there. The windows are not minimised and restored
// to get there: with no hidden application window of its own, that would flicker the very windows
// the user sees, and a window manager may leave them minimised.
void CallUserTo(TCustomForm& Form);
