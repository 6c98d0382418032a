/*
 * Counts overlapping holds on one shared record: the first hold fills it, and the release that
 * brings the count to zero restores the windows if they can still take it.
 */
#include "ui/SavedActivation.h"

#include "ui/Application.h"

namespace {

int holders = 0;
HWND savedActive = nullptr;
HWND savedFocus = nullptr;

bool CanTake(HWND Window) {
    return Window && IsWindow(Window) && IsWindowVisible(Window) && IsWindowEnabled(Window);
}

} // namespace

void HoldActivation() {
    if (holders++ > 0) return;
    savedActive = GetActiveWindow();
    savedFocus = GetFocus();
}

void ReleaseActivation(HWND Holder) {
    if (holders == 0 || --holders > 0) return;
    // Copied and cleared before SetActiveWindow, which sends messages at once: a handler may start
    // a new hold that writes the record.
    const HWND active = savedActive, focus = savedFocus;
    savedActive = savedFocus = nullptr;
    // The user may have gone to another window meanwhile: that one keeps the activation.
    const HWND now = GetActiveWindow();
    if (now && now != Holder && now != Application.Handle()) return;
    if (!CanTake(active) || active == Holder) return;
    SetActiveWindow(active);
    if (CanTake(focus) && (focus == active || IsChild(active, focus))) SetFocus(focus);
}
