/*
 * Collects records per document type in memory and writes them to the ".adm" files when the last
 * open writer is closed. All writers share the pending lists, one timer and an instance count: the
 * first writer drops old lists, and the last one out flushes. If that last one is destroyed
 * without Close, the pending records are discarded unwritten. The timer writes nothing itself; its
 * ticks only mark records of the first document types.
 */
#include "wizard/engine/AdmWriter.h"

#include <chrono>
#include <thread>

#include "recfile/Aliases.h"
#include "recfile/Settings.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "structs/StructDict.h"

std::array<std::unique_ptr<AdmList>, kDocTypeCount> AdmPending;

namespace {

constexpr int kAdmStruct = 181;
constexpr int kNewFileReplaced = 6;
constexpr int kMarkedTypes = 3; // document types 0, 1 and 2

class PassiveTimer : public AdmTimer {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override { enabled_ = on; }
    unsigned Interval() const override { return interval_; }
    void SetInterval(unsigned ms) override { interval_ = ms; }

private:
    bool enabled_ = false;
    unsigned interval_ = 0;
};

// Serves while no other host is set: its timers keep their settings but drop the callback, so no
// tick ever comes.
class PassiveHost : public AdmTimerHost {
public:
    std::unique_ptr<AdmTimer> CreateTimer(std::function<void()>) override {
        return std::make_unique<PassiveTimer>();
    }
    void ProcessMessages() override {}
};

PassiveHost passiveHost;
AdmTimerHost* timerHost = &passiveHost;

std::unique_ptr<AdmTimer> timer;
bool busy = false;
int instances = 0;

} // namespace

void SetAdmTimerHost(AdmTimerHost* host) {
    // Null brings the passive host back; a timer that already exists is kept.
    timerHost = host ? host : &passiveHost;
}

std::string DocTypeTag(int DocType) {
    return DocType >= 0 && DocType < kDocTypeCount ? DocTypeTable[DocType].Tag : "";
}

std::string AdmFileName(int DocType) {
    // A type out of range raises an error here, while DocTypeTag answers it with an empty text.
    if (DocType < 0 || DocType >= kDocTypeCount)
        RaiseErrorByNumber("Неверный тип документа " + std::to_string(DocType), 0);
    return AliasFolder(DocTypeTag(DocType)) + DocTypeTable[DocType].Code + ".adm";
}

TAdmWriter::TAdmWriter() {
    if (instances == 0)
        for (auto& list : AdmPending) list.reset();
    ++instances;
}

TAdmWriter::~TAdmWriter() {
    if (!closed_) Release(false);
}

void TAdmWriter::Close() {
    if (closed_) return;
    // Set before the release, so that when writing raises an error the destructor does not count
    // this writer out a second time.
    closed_ = true;
    Release(true);
}

void TAdmWriter::Release(bool write) {
    if (instances > 0) --instances;
    if (instances == 0) Flush(write);
}

void TAdmWriter::Flush(bool Final) {
    // No tick should mark records while the lists are being written and emptied.
    if (timer) timer->SetEnabled(false);
    if (Final) {
        for (int t = 0; t < kDocTypeCount; ++t) {
            const AdmList* list = AdmPending[static_cast<size_t>(t)].get();
            // A type with nothing pending is skipped before its file is created, so an existing
            // file stays untouched.
            if (!list || list->empty()) continue;
            const std::string name = AdmFileName(t);
            if (!StructDict) RaiseErrorByNumber("Словарь структур не загружен для записи файла " + name, 0);
            auto file = WFile::CreateMode(name, kNewFileReplaced);
            for (const auto& item : *list) {
                StructDict->PackRec(kAdmStruct, item.get(), 0, &rec_);
                file->WriteRec(rec_);
            }
            file->Close();
        }
    }
    // Runs without Final too, which is how unwritten records are dropped; the list objects
    // themselves remain.
    for (auto& list : AdmPending)
        if (list) list->clear();
    timer.reset();
}

void TAdmWriter::SetPeriod(int Ms) {
    if (timer) {
        // An unchanged period returns early and leaves the timer enabled or disabled as it was.
        if (timer->Interval() == static_cast<unsigned>(Ms)) return;
        StopTimer();
        timer->SetEnabled(false);
        busy = false;
        timer->SetInterval(static_cast<unsigned>(Ms));
        timer->SetEnabled(true);
    } else {
        timer = timerHost->CreateTimer(&TAdmWriter::OnTimer);
        busy = false;
        timer->SetEnabled(false);
        timer->SetInterval(CfgData.AdmPeriodMs());
    }
    // The configuration flag has the last word on both paths, even over the SetEnabled(true)
    // above.
    EnableByFlags();
}

void TAdmWriter::SetTimerEnabled(bool on) {
    if (timer) timer->SetEnabled(on);
}

void TAdmWriter::EnableByFlags() {
    if (timer) timer->SetEnabled((CfgData.Flags() & kCfgPeriodicSaving) != 0);
}

void TAdmWriter::StopTimer() {
    if (!timer) return;
    // Waits for a tick in progress to finish, letting the host handle messages meanwhile.
    while (busy) {
        timerHost->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    timer->SetEnabled(false);
}

void TAdmWriter::OnTimer() {
    if (!timer) return;
    // Switched off for the length of the pass, so a slow pass is not entered again by the next
    // tick.
    timer->SetEnabled(false);
    busy = true;
    for (int t = 0; t < kMarkedTypes; ++t) {
        const AdmList* list = AdmPending[static_cast<size_t>(t)].get();
        if (!list) continue;
        // Only save states 0 and 3 become kAdmMarked; records in other states keep theirs.
        for (const auto& item : *list)
            if (item->SaveState() == 0 || item->SaveState() == 3) item->SetSaveState(kAdmMarked);
    }
    busy = false;
    timer->SetEnabled(true);
}

AdmTimer* TAdmWriter::Timer() {
    return timer.get();
}

int TAdmWriter::InstanceCount() {
    return instances;
}
