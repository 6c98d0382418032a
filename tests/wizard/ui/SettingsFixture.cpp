/*
 * Builds a demo installation on disk, shows the settings form over it and returns the settings
 * read back from the file after the form closes. SetUp saves the globals it changes and TearDown
 * restores them, so tests do not affect each other.
 */
#include "SettingsFixture.h"

#include <windows.h>

#include "DemoTree.h"
#include "PackageFixture.h"
#include "UiHelpers.h"
#include "controls/DataModule.h"
#include "controls/Scaling.h"
#include "messages/TextLang.h"
#include "os/FileSystem.h"
#include "recfile/BoibFile.h"
#include "recfile/SettingsFile.h"
#include "wizard/WizardGlobals.h"

void SettingsFixture::SetUp() {
    savedRoot_ = InstallRoot;
    savedTitle_ = WizardTitle;
    savedNeeded_ = AutoScaleNeeded;
    ResetApplication();
    WizardTitle = "Встановлення ZOL-5 (3.11.0). ";
    InstallRoot = dir_ / "ZOL5_3110";
    ASSERT_TRUE(os::ForceDirectories(InstallRoot + "\\Cfg"));
    ASSERT_TRUE(os::ForceDirectories(InstallRoot + "\\INF\\USERNSI"));
    s_Cfg demo;
    FillDemoSettings(demo);
    WriteBytes(InstallRoot + "\\Cfg\\cfg.zol",
               fixture::CfgBytes(std::string(demo.Block.begin(), demo.Block.end()),
                                 {demo.Strings.begin(), demo.Strings.end()}));
    WriteBytes(InstallRoot + "\\Cfg\\boib.zol", fixture::BoibBytes());
    WriteBytes(InstallRoot + "\\INF\\USERNSI\\user.nsi", fixture::UserNsiBytes(256));
    AutoScaleNeeded = true;
    // Created once and kept: TearDown does not free it, and later tests reuse it.
    if (!DM_Misc) CreateDM_Misc();
}

void SettingsFixture::TearDown() {
    // Goes first because a queued action may refer to locals of the finished test.
    DropLaterActions();
    CfgData = saved_;
    InstallRoot = savedRoot_;
    WizardTitle = savedTitle_;
    AutoScaleNeeded = savedNeeded_;
    TextLangIndex = 1;
    ResetApplication();
}

s_Cfg SettingsFixture::WhileShown(const std::function<void(TFNstr&)>& act,
                                  const std::function<void(TFNstr&)>& close) {
    TFNstr form(nullptr);
    bool seen = false;
    Later([&] {
        // If the form never appears, act is skipped but the form is still told to close, so the
        // test fails below instead of hanging.
        seen = WaitFor([&] { return form.HandleAllocated() && IsWindowVisible(form.Handle()); });
        PumpUntilIdle();
        if (seen) act(form);
        if (close)
            close(form);
        else
            PostMessageW(form.ZButton1->Handle(), BM_CLICK, 0, 0);
    });
    form.ShowModal();
    EXPECT_TRUE(seen);
    EXPECT_EQ(nullptr, BoibFile);
    EXPECT_EQ(nullptr, form.FlagsFrame);
    // Read from disk, so the caller sees what was really saved and not what the form held.
    s_Cfg written;
    ReadCfgFile(InstallRoot + "\\Cfg\\", &written);
    return written;
}

void SettingsFixture::GoTo(TfrSgnCfg& frame, int row) {
    // The row has to be set first, since the command itself carries no row.
    frame.tbCfg->SetTargetLine(row);
    frame.tbCfg->TabCommand(2057);
}
