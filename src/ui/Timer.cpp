/*
 * Runs system timers that have no window and finds the object for a tick through a map from timer
 * id to TTimer. Update kills the old timer and starts one from the current settings.
 */
#include "ui/Timer.h"

#include <map>

#include "ui/Application.h"

namespace {

std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    Update();
}

TTimer::~TTimer() {
    if (id_) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
    }
}

void TTimer::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(unsigned v) {
    if (interval_ == v) return;
    interval_ = v;
    Update();
}

void TTimer::Update() {
    if (id_) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
    if (!enabled_ || interval_ == 0) return;
    id_ = SetTimer(nullptr, 0, interval_, TimerProc);
    if (id_) Timers()[id_] = this;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Timers().find(id);
    // KillTimer leaves a tick that is already queued, so one may arrive for an id no longer in the
    // map.
    if (it == Timers().end()) return;
    TTimer* t = it->second;
    try {
        if (t->OnTimer) t->OnTimer(t);
    } catch (...) {
        Application.HandleException(t);
    }
}
