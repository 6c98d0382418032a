// The data-set writer's timer as the setup has it: the form library's timer, fired from the
// message loop.
#include <gtest/gtest.h>

#include <memory>

#include "UiHelpers.h"
#include "recfile/Settings.h"
#include "wizard/AdmTimers.h"
#include "wizard/engine/AdmWriter.h"

namespace {

int ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ++ticks;
}

class AdmTimers : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAdmTimers();
        saved = CfgData;
        CfgData.SetAdmPeriodMs(20);
        CfgData.SetFlags(kCfgPeriodicSaving);
    }
    void TearDown() override {
        CfgData = saved;
        SetAdmTimerHost(nullptr);
    }
    static Boib181* Add(int type, uint8_t state) {
        auto& list = AdmPending[static_cast<size_t>(type)];
        if (!list) list = std::make_unique<AdmList>();
        list->push_back(std::make_unique<Boib181>());
        list->back()->SetSaveState(state);
        return list->back().get();
    }
    s_Cfg saved;
};

} // namespace

TEST_F(AdmTimers, TheTimerMarksPendingRecordsFromTheMessageLoop) {
    TAdmWriter writer;
    Boib181* waiting = Add(1, 3);
    Boib181* other = Add(4, 0);
    writer.SetPeriod(1000);
    ASSERT_NE(nullptr, TAdmWriter::Timer());
    EXPECT_EQ(20u, TAdmWriter::Timer()->Interval());
    EXPECT_TRUE(WaitFor([&] { return waiting->SaveState() == kAdmMarked; }));
    EXPECT_EQ(0, other->SaveState());
    EXPECT_TRUE(TAdmWriter::Timer()->Enabled());

    // A new period restarts the running timer; stopped, it marks nothing more.
    writer.SetPeriod(30);
    EXPECT_EQ(30u, TAdmWriter::Timer()->Interval());
    waiting->SetSaveState(0);
    EXPECT_TRUE(WaitFor([&] { return waiting->SaveState() == kAdmMarked; }));
    writer.StopTimer();
    waiting->SetSaveState(3);
    // Several of its periods go by in the message loop, counted by a timer of the same period.
    ticks = 0;
    const UINT_PTR probe = SetTimer(nullptr, 0, 30, Tick);
    EXPECT_TRUE(WaitFor([] { return ticks >= 5; }));
    KillTimer(nullptr, probe);
    EXPECT_EQ(3, waiting->SaveState());

    for (auto& list : AdmPending)
        if (list) list->clear();
    writer.Close();
    EXPECT_EQ(nullptr, TAdmWriter::Timer());
}
