#include "ui/SavedActivation.h"

#include "ui/Application.h"

namespace {

bool CanTake(HWND Window) {
    return Window && IsWindow(Window) && IsWindowVisible(Window) && IsWindowEnabled(Window);
}

} // namespace

void TSavedActivation::Save() {
    active_ = GetActiveWindow();
    focus_ = GetFocus();
}

void TSavedActivation::Restore(HWND Holder) {
    const HWND active = active_, focus = focus_;
    active_ = focus_ = nullptr;
    // The user may have gone to another window meanwhile: that one keeps the activation.
    const HWND now = GetActiveWindow();
    if (now && now != Holder && now != Application.Handle()) return;
    if (!CanTake(active) || active == Holder) return;
    SetActiveWindow(active);
    if (CanTake(focus) && (focus == active || IsChild(active, focus))) SetFocus(focus);
}
