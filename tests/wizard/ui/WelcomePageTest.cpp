/*
 * Drives the real welcome page as a user would: each Run builds a fresh page, reads its controls
 * through a callback and clicks one button. The outcome is then judged by the modal result and by
 * the globals the page shares with the wizard, chiefly WizardPage, WizardFatal and
 * WizardScaleWanted. SetUp must put those globals into a known state before each test, because
 * they outlive the page.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageTestHelpers.h"
#include "UiHelpers.h"
#include "controls/Lang.h"
#include "messages/TextLang.h"
#include "os/Clock.h"
#include "os/FileSystem.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "wizard/PageIds.h"
#include "wizard/WelcomePage.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

using namespace page_ids;

namespace {

// Written by the handlers that SetUp installs and emptied there, so an empty string after a run
// means that the handler reported nothing.
std::string CriticalDetail;
std::string ShownException;

class WelcomePage : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        WizardPage = 1;
        WizardFatal = false;
        WizardScaleWanted = true;
        WizardTitle.clear();
        LegalNoticeText.clear();
        Application.Title = "";
        // Starts from a language other than the one expected, so the first test proves that
        // showing the page sets index 0 and elg_Ukr.
        TextLangIndex = 1;
        InterfaceLang = elg_Rus;
        CriticalDetail.clear();
        ShownException.clear();
        // Records the detail in place of the usual display, so a fatal error can be checked after
        // the click.
        CriticalErrorDisplay = [](const char* const(&)[2], const std::string& Detail) {
            CriticalDetail = Detail;
        };
        Application.OnException = [](TObject*, const std::exception& E) { ShownException = E.what(); };
    }
    void TearDown() override {
        CriticalErrorDisplay = nullptr;
        Application.OnException = nullptr;
        // The package lies in the program's own folder, not in a temporary one; left behind, it
        // would let the test without a package go on to page 3.
        os::DiscardFile(package);
        WizardScaleWanted = true;
        // The page turned the wizard scale on; the pages tested after it start unscaled.
        SetWizardScaleWanted(GetWizardScale(), false);
        ResetApplication();
    }

    // Shows a new welcome page, reads it back with Read and then clicks the button Click.
    TModalResult Run(
        int Click, const std::function<void(HWND)>& Read = [](HWND) {}) {
        TFrm_1_Lang page(nullptr);
        return ShowAndDo(page, [&](HWND form) {
            // Reading has to come before the click, since the click ends the showing.
            Read(form);
            ClickControl(form, Click);
        });
    }

    const std::string package = ExeFolder() + "zol5_3110.ins";
};

} // namespace

TEST_F(WelcomePage, ShowsItsTextsAndBuildsTheWizardTextsTheSameAtEveryShowing) {
    const std::string notice = "© ZOL-5, 2003-" + std::to_string(os::LocalNow().Year) + MakerLine;
    // The second showing starts from the texts the first one left, so a page that appended to them
    // instead of rebuilding them would fail here.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Run(kWelcomeExit, [&](HWND form) {
            EXPECT_EQ(0, GetWindowTextLengthW(form)) << "the welcome page has no caption";
            EXPECT_EQ("Редакція 3.11.0", ControlText(form, kVersionLabel));
            EXPECT_EQ("Зменшити інтерфейс", ControlText(form, kScaleButton));
            EXPECT_EQ("Скасувати", ControlText(form, kWelcomeExit));
            EXPECT_EQ("Далі", ControlText(form, kWelcomeNext));
            EXPECT_TRUE(ControlEnabled(form, kWelcomeNext));
            EXPECT_EQ(FindControlById(form, kWelcomeNext), GetFocus());
        });
        EXPECT_EQ("Встановлення ZOL-5 (3.11.0).", Application.Title.str());
        EXPECT_EQ("Встановлення ZOL-5 (3.11.0). ", WizardTitle);
        EXPECT_EQ(notice, LegalNoticeText);
        EXPECT_EQ("ZOL5_3110", DefaultLinkName);
        EXPECT_EQ(0, TextLangIndex);
        EXPECT_EQ(elg_Ukr, InterfaceLang);
    }
}

TEST_F(WelcomePage, ExitLeavesTheWizard) {
    EXPECT_EQ(mrCancel, Run(kWelcomeExit));
    EXPECT_EQ(0, WizardPage);
}

TEST_F(WelcomePage, TheScaleButtonTogglesTheChoiceAndShowsTheOtherCaptionOnANewPage) {
    const struct {
        bool wantedBefore;
        const char* caption;
    } cases[] = {{true, "Зменшити інтерфейс"}, {false, "Збільшити інтерфейс"}, {true, "Зменшити інтерфейс"}};
    // The rows form a chain: each click leaves the choice that the next row expects, true to false
    // to true and finally false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_EQ(c.wantedBefore, WizardScaleWanted);
        // Page 7 is a marker: finding 1 afterwards proves that the click itself set the page.
        WizardPage = 7;
        EXPECT_EQ(mrOk, Run(kScaleButton,
                            [&](HWND form) { EXPECT_EQ(c.caption, ControlText(form, kScaleButton)); }));
        EXPECT_EQ(1, WizardPage);
        EXPECT_EQ(!c.wantedBefore, WizardScaleWanted);
    }
}

TEST_F(WelcomePage, NextWithThePackageBesideTheProgramGoesToTheLicencePage) {
    // One byte is enough, as this step depends on the file being there and not on its content.
    WriteBytes(package, "x");
    EXPECT_EQ(mrOk, Run(kWelcomeNext));
    EXPECT_EQ(3, WizardPage);
    EXPECT_FALSE(WizardFatal);
    EXPECT_TRUE(CriticalDetail.empty());
}

TEST_F(WelcomePage, NextWithoutThePackageIsFatalAndNamesTheFile) {
    EXPECT_EQ(mrCancel, Run(kWelcomeNext));
    // The page number stays at 1, unlike after Exit, which sets 0; both return mrCancel, so
    // WizardFatal tells the two apart.
    EXPECT_EQ(1, WizardPage);
    EXPECT_TRUE(WizardFatal);
    EXPECT_EQ("File not exists \"zol5_3110.ins\"", CriticalDetail);
    EXPECT_EQ("File not exists \"zol5_3110.ins\"", ShownException);
}
