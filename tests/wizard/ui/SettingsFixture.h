#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "recfile/Settings.h"
#include "support/TempDir.h"
#include "wizard/SettingsForm.h"
#include "wizard/SgnCfgFrame.h"

// The settings form on a new installation of its own: cfg.zol, boib.zol and user.nsi made by our
// generators; the form shown modally and worked from inside its loop as a user works it.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the form, lets act() work it once it stands on the screen, then closes it by close()
    // (Apply when none); the form's settings as written.
    s_Cfg WhileShown(const std::function<void(TFNstr&)>& act,
                     const std::function<void(TFNstr&)>& close = nullptr);

    // Makes row the grid's current line, as the find does.
    static void GoTo(TfrSgnCfg& frame, int row);

    TempDir dir_;
    s_Cfg saved_ = CfgData;
    std::string savedRoot_;
    std::string savedTitle_;
    bool savedNeeded_ = false;
};
