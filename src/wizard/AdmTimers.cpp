/*
 * Adapts the form library's TTimer and message loop to the interfaces the data-set writer works
 * with. The writer asks the installed host for timers; each wraps one TTimer and passes its ticks
 * to the given callback without the sender.
 */
#include "wizard/AdmTimers.h"

#include "ui/Application.h"
#include "ui/Timer.h"
#include "wizard/engine/AdmWriter.h"

namespace {

class FormTimer : public AdmTimer {
public:
    explicit FormTimer(std::function<void()> onTimer) : timer_(nullptr) {
        // Off until the writer enables it, so no tick comes before that.
        timer_.SetEnabled(false);
        timer_.OnTimer = [onTimer = std::move(onTimer)](TObject*) { onTimer(); };
    }
    bool Enabled() const override { return timer_.Enabled(); }
    void SetEnabled(bool on) override { timer_.SetEnabled(on); }
    unsigned Interval() const override { return timer_.Interval(); }
    void SetInterval(unsigned ms) override { timer_.SetInterval(ms); }

private:
    TTimer timer_;
};

class FormTimerHost : public AdmTimerHost {
public:
    std::unique_ptr<AdmTimer> CreateTimer(std::function<void()> onTimer) override {
        return std::make_unique<FormTimer>(std::move(onTimer));
    }
    void ProcessMessages() override { Application.ProcessMessages(); }
};

} // namespace

void InstallAdmTimers() {
    // Static, because the writer is handed a plain pointer that must outlive this call.
    static FormTimerHost host;
    SetAdmTimerHost(&host);
}
