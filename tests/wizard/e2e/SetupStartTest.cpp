// The start of the setup, end to end: zol5setup.exe started from its folder and driven by its
// control IDs, as a user would, up to the licence agreement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Png.h"
#include "Screenshot.h"
#include "SetupRun.h"
#include "os/FileSystem.h"
#include "support/FolderNames.h"
#include "wizard/PageIds.h"

using driver::Window;
using namespace page_ids;

namespace {

const char* const kLicenceTitle = "Встановлення ZOL-5 (3.11.0). Ліцензійна угода";
const char* const kDestinationTitle = "Встановлення ZOL-5 (3.11.0). Вибір місця призначення";

// The page is centred on the screen at the size the wizard scale gave it (the screen of these tests
// calls for the scale: the page is larger than designed).
void ExpectCentredAndScaled(const Window& Page) {
    const driver::Rect r = Page.ScreenRect();
    EXPECT_GT(r.Width(), 374 + 20);
    EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (r.Left + r.Right) / 2, 1);
    EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (r.Top + r.Bottom) / 2, 1);
}

void SaveScreen(const Window& Page, const std::string& Name) {
    driver::SavePng(driver::CaptureWindow(Page), driver::OutFolder() + "\\" + Name);
}

} // namespace

TEST(SetupStart, TheWelcomePageShowsTheVersionAndExitEndsWithCodeZero) {
    SetupRun run(std::nullopt);
    Window welcome = run.WaitForPage(kWelcomeNext);
    EXPECT_EQ("", welcome.Text()) << "the welcome page has no caption";
    EXPECT_EQ("Редакція 3.11.0", welcome.Control(kVersionLabel).Text());
    EXPECT_EQ("Зменшити інтерфейс", welcome.Control(kScaleButton).Text());
    EXPECT_EQ("Скасувати", welcome.Control(kWelcomeExit).Text());
    EXPECT_EQ("Далі", welcome.Control(kWelcomeNext).Text());
    EXPECT_TRUE(welcome.Control(kWelcomeNext).IsEnabled());
    EXPECT_EQ(welcome.Control(kWelcomeNext), run.Setup().Focused());
    ExpectCentredAndScaled(welcome);
    SaveScreen(welcome, "welcome.png");

    welcome.Control(kWelcomeExit).Click();
    EXPECT_EQ(0u, run.Setup().WaitForExit());
}

TEST(SetupStart, NextWithoutThePackageShowsTheCriticalBoxThenTheErrorAndEndsWithCodeOne) {
    SetupRun run(std::nullopt);
    run.WaitForPage(kWelcomeNext).Control(kWelcomeNext).Click();
    EXPECT_EQ("Подальше виконання програми неможливе.\nДані помилки:\nFile not exists \"zol5_3110.ins\"",
              run.AnswerBox("Критична помилка!", "OK"));
    // The standard exception display, titled with the application's title.
    EXPECT_EQ("File not exists \"zol5_3110.ins\"", run.Setup().AnswerMessageBox(IDOK, ExceptionDisplay()));
    EXPECT_EQ(1u, run.Setup().WaitForExit());
}

// The setup reads its package by a cp1251 path, and "#" separates an alias from a file name in the
// record files' paths: a folder holding either kind of character is refused on Next with a message
// naming it, before anything is created, and the setup stays on the welcome page.
TEST(SetupStart, AFolderTheSetupCannotNameIsRefusedOnNextAndNothingIsCreated) {
    const struct {
        std::wstring folder;
        std::string message;
    } cases[] = {
        {L"DIST#1", "Встановлення неможливе!!!\nТека, з якої запущено встановлення, містить символ \"#\":\n"},
        {L"Jos\u00e9 \u0141\u00f3d\u017a",
         "Встановлення неможливе!!!\nТека, з якої запущено встановлення, містить символи поза кодуванням\n"
         "Windows-1251 (на їх місці показано \"?\"):\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> drive = Names("D:\\");
        SetupRun run(std::string("package"), c.folder);
        SCOPED_TRACE(run.Folder());
        Window welcome = run.WaitForPage(kWelcomeNext);
        welcome.Control(kWelcomeNext).Click();
        EXPECT_EQ(c.message + run.Folder() + "\\", run.AnswerBox("Помилка!", "OK"));
        EXPECT_TRUE(welcome.IsVisible());
        welcome.Control(kWelcomeExit).Click();
        EXPECT_EQ(0u, run.Setup().WaitForExit());
        EXPECT_EQ(drive, Names("D:\\"));
        std::vector<std::string> beside;
        for (const auto& e : std::filesystem::directory_iterator(run.WideFolder()))
            beside.push_back(e.path().filename().string());
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ((std::vector<std::string>{"zol5_3110.ins", "zol5setup.exe"}), beside);
    }
}

TEST(SetupStart, WithThePackageTheLicencePageOpensNextOnlyWhileTheAgreementIsTicked) {
    SetupRun run(std::string("package"));
    run.WaitForPage(kWelcomeNext).Control(kWelcomeNext).Click();
    Window licence = run.Setup().WaitForWindow(driver::ByTitle(kLicenceTitle));
    Window agree = licence.Control(kAgreeCheck);
    Window next = licence.Control(kLicenceNext);
    EXPECT_EQ("Прийняти ліцензійну угоду", agree.Text());
    EXPECT_EQ("Назад", licence.Control(kLicenceBack).Text());
    EXPECT_EQ("Далi", next.Text());
    EXPECT_EQ(0u, licence.Control(kLicenceMemo).Text().find("ЛІЦЕНЗІЙНА УГОДА"));
    EXPECT_EQ(0u, licence.Control(kLegalNotice).Text().find("© ZOL-5, 2003-"));
    EXPECT_FALSE(agree.Checked());
    EXPECT_FALSE(next.IsEnabled());
    // The legal notice is the page's last line, under the button bar.
    const driver::Rect notice = licence.Control(kLegalNotice).ScreenRect();
    EXPECT_GT(notice.Top, next.ScreenRect().Bottom);
    EXPECT_EQ(licence.ClientRect().Height(), notice.Bottom - licence.Control(kLicenceMemo).ScreenRect().Top);
    SaveScreen(licence, "licence.png");

    for (bool ticked : {true, false, true}) {
        agree.Click();
        driver::WaitUntil("the agreement ticked " + std::to_string(ticked),
                          [&] { return agree.Checked() == ticked && next.IsEnabled() == ticked; });
    }
    // The destination page follows; its close box ends the setup as a cancel.
    next.Click();
    Window destination = run.Setup().WaitForWindow(driver::ByTitle(kDestinationTitle));
    destination.Close();
    EXPECT_EQ(0u, run.Setup().WaitForExit());
}

TEST(SetupStart, BackReturnsToTheWelcomePageAndTheAgreementStartsUntickedAgain) {
    SetupRun run(std::string("package"));
    run.WaitForPage(kWelcomeNext).Control(kWelcomeNext).Click();
    Window licence = run.Setup().WaitForWindow(driver::ByTitle(kLicenceTitle));
    licence.Control(kAgreeCheck).Click();
    driver::WaitUntil("Next enabled", [&] { return licence.Control(kLicenceNext).IsEnabled(); });
    licence.Control(kLicenceBack).Click();
    licence.WaitUntilGone();

    Window welcome = run.WaitForPage(kWelcomeNext);
    EXPECT_EQ("Редакція 3.11.0", welcome.Control(kVersionLabel).Text());
    ExpectCentredAndScaled(welcome);
    welcome.Control(kWelcomeNext).Click();
    licence = run.Setup().WaitForWindow(driver::ByTitle(kLicenceTitle));
    EXPECT_FALSE(licence.Control(kAgreeCheck).Checked());
    EXPECT_FALSE(licence.Control(kLicenceNext).IsEnabled());

    // The close box ends the setup like a cancel.
    licence.Close();
    EXPECT_EQ(0u, run.Setup().WaitForExit());
}

TEST(SetupStart, TheScaleButtonRebuildsTheWelcomePageWithTheOtherCaption) {
    SetupRun run(std::nullopt);
    Window welcome = run.WaitForPage(kScaleButton);
    for (const char* caption : {"Збільшити інтерфейс", "Зменшити інтерфейс"}) {
        SCOPED_TRACE(caption);
        welcome.Control(kScaleButton).Click();
        welcome.WaitUntilGone();
        welcome = run.WaitForPage(kScaleButton);
        EXPECT_EQ(caption, welcome.Control(kScaleButton).Text());
        EXPECT_EQ("Редакція 3.11.0", welcome.Control(kVersionLabel).Text());
    }
    welcome.Close();
    EXPECT_EQ(0u, run.Setup().WaitForExit());
}
