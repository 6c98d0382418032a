// The driver against a target program of its own, under Wine: start, find, read, act, answer a
// message box, wait for the end with its exit code, and take a screenshot.
#include <gtest/gtest.h>

#include <functional>

#include "Png.h"
#include "Process.h"
#include "Screenshot.h"
#include "recfile/Raised.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "target/TargetIds.h"

using driver::ByClass;
using driver::ByTitle;
using driver::Process;
using driver::Window;

namespace {

// Passed to the target on its command line and expected back when it ends. Being nonzero, it
// cannot be mistaken for an ordinary successful exit.
constexpr int kExitCode = 7;

// Each test starts its own target process, so texts, selections and focus changed by one test do
// not reach another.
class Driver : public testing::Test {
protected:
    Driver()
        : process(Process::Start("driver_target.exe", std::to_string(kExitCode))),
          main(process.WaitForWindow(ByTitle("Ціль"))) {}

    Window Control(int id) const { return main.Control(id); }
    // The target writes here what it has just handled. Waiting for this text shows that an action
    // arrived in the other process.
    Window Result() const { return main.Control(target::kResult); }

    // Must stay declared before main: members are initialised in declaration order, and main is
    // found through the process.
    Process process;
    Window main;
};

} // namespace

TEST_F(Driver, FindsTheWindowByTitleAndByClass) {
    // The class name is given in lower case on purpose: Windows class names ignore case, and the
    // search has to as well.
    EXPECT_EQ(process.WaitForWindow(ByClass("zoldrivertarget")), main);
    EXPECT_EQ(main.Text(), "Ціль");
    EXPECT_EQ(main.ClassName(), "ZolDriverTarget");
    // A window that is not there gives an empty result here, not an exception.
    EXPECT_FALSE(process.FindWindow(ByTitle("Інше")));
}

TEST_F(Driver, ReadsTextsListsAndStates) {
    // The ampersand that marks the access key is part of the text that is read back.
    EXPECT_EQ(Control(target::kShowButton).Text(), "&Показати");
    EXPECT_EQ(Control(target::kEdit).Text(), "Початок");
    EXPECT_EQ(Control(target::kList).Items(), (std::vector<std::string>{"Один", "Два", "Три"}));
    // -1 means that nothing is selected.
    EXPECT_EQ(Control(target::kList).ItemIndex(), -1);
    EXPECT_EQ(Control(target::kCombo).Items(), (std::vector<std::string>{"Альфа", "Бета"}));
    EXPECT_EQ(Control(target::kCombo).ItemIndex(), 1);
    EXPECT_FALSE(Control(target::kCheck).Checked());
    EXPECT_FALSE(Control(target::kHiddenButton).IsVisible());
    // Visible and enabled are separate states: this button is shown but cannot be used.
    EXPECT_TRUE(Control(target::kDisabledButton).IsVisible());
    EXPECT_FALSE(Control(target::kDisabledButton).IsEnabled());
    EXPECT_TRUE(Control(target::kEdit).IsEnabled());
}

TEST_F(Driver, SetsAndTypesTexts) {
    Window edit = Control(target::kEdit);
    edit.SetText("");
    EXPECT_EQ(edit.Text(), "");
    // Typed characters are handled by the target in its own time, so the text is waited for;
    // SetText is checked at once. The letters lie outside ASCII to prove that they survive the
    // trip.
    edit.Type("Текст ґЇ");
    edit.WaitForText("Текст ґЇ");
    edit.SetText("Нове");
    EXPECT_EQ(edit.Text(), "Нове");
}

TEST_F(Driver, SelectsInListsAndTellsTheParent) {
    // Windows does not notify the parent when a selection is set by message, so the text in the
    // result shows that Select does so itself.
    Control(target::kList).Select(2);
    Result().WaitForText("список");
    EXPECT_EQ(Control(target::kList).ItemIndex(), 2);
    Control(target::kCombo).Select(0);
    Result().WaitForText("комбо");
    EXPECT_EQ(Control(target::kCombo).ItemIndex(), 0);
    // The list has three items, so the valid indices are 0 to 2 and 5 must be refused.
    EXPECT_THROW(Control(target::kList).Select(5), Exception);
}

TEST_F(Driver, ClicksACheckBox) {
    Control(target::kCheck).Click();
    // Wait for the target to report the click before reading the state it changed.
    Result().WaitForText("позначка");
    EXPECT_TRUE(Control(target::kCheck).Checked());
}

TEST_F(Driver, RefusesToClickWhatAUserCannot) {
    // Raised hands back the exception that the action threw, and the message must give the reason
    // for the refusal.
    EXPECT_NE(Raised([&] { Control(target::kHiddenButton).Click(); }).Message.find("hidden"),
              std::string::npos);
    EXPECT_NE(Raised([&] { Control(target::kDisabledButton).Click(); }).Message.find("disabled"),
              std::string::npos);
}

TEST_F(Driver, ClicksAtAClientPoint) {
    // The target repeats the coordinates it received, which shows that they are relative to the
    // client area and arrive unchanged.
    main.ClickAt(330, 150);
    Result().WaitForText("клац 330,150");
}

TEST_F(Driver, AnswersAMessageBoxByIdAndByCaption) {
    Control(target::kShowButton).Click();
    // Reached only if Click returns while the target is still inside its modal box. The answer
    // call gives back the text of the box.
    EXPECT_EQ(process.AnswerMessageBox(IDCANCEL), "Продовжити?");
    Result().WaitForText("Скасовано");

    Control(target::kShowButton).Click();
    // #32770 is the window class of system dialogs, message boxes included. The caption is read
    // from the box because it depends on the system language.
    std::string ok = process.WaitForWindow(ByClass("#32770")).Control(IDOK).Text();
    EXPECT_EQ(process.AnswerMessageBox(ok), "Продовжити?");
    Result().WaitForText("OK");
}

TEST_F(Driver, EnterAndTabReachTheDialogKeys) {
    Window edit = Control(target::kEdit);
    driver::Rect r = edit.ClientRect();
    edit.ClickAt(r.Width() / 2, r.Height() / 2);
    // Focus changes in another process, so it is polled; a key sent too early could go to the
    // wrong control.
    driver::WaitUntil("the edit to take the focus", [&] { return process.Focused() == edit; });
    // Moving on with Tab is the work of the target's dialog key handling, not of the edit, so this
    // shows that the key passes through it.
    edit.Key(VK_TAB);
    driver::WaitUntil("the list to take the focus",
                      [&] { return process.Focused() == Control(target::kList); });
    Control(target::kList).Key(VK_RETURN);
    Result().WaitForText("Enter");
}

TEST_F(Driver, EscEndsTheProgramWithItsExitCode) {
    main.Key(VK_ESCAPE);
    EXPECT_EQ(process.WaitForExit(), static_cast<DWORD>(kExitCode));
    EXPECT_FALSE(process.IsRunning());
}

TEST_F(Driver, TheCloseBoxEndsTheProgramWithItsExitCode) {
    main.Close();
    // The window disappears before the process ends, so the two are waited for separately.
    main.WaitUntilGone();
    EXPECT_EQ(process.WaitForExit(), static_cast<DWORD>(kExitCode));
}

TEST_F(Driver, WaitsThatRunOutSayWhatTheyWaitedFor) {
    using std::chrono::milliseconds;
    // Short limits keep the test quick. The message must hold both the time limit and the
    // description of the window sought.
    std::string window = Raised([&] { process.WaitForWindow(ByTitle("Немає"), milliseconds(200)); }).Message;
    EXPECT_NE(window.find("timed out after 200 ms"), std::string::npos) << window;
    EXPECT_NE(window.find("titled \"Немає\""), std::string::npos) << window;
    // Nothing has asked the target to end, so this wait is bound to run out.
    std::string exit = Raised([&] { process.WaitForExit(milliseconds(100)); }).Message;
    EXPECT_NE(exit.find("to end"), std::string::npos) << exit;
    std::string text = Raised([&] { Result().WaitForText("ніколи", milliseconds(100)); }).Message;
    EXPECT_NE(text.find("to show \"ніколи\""), std::string::npos) << text;
    std::string control = Raised([&] { main.Control(999); }).Message;
    EXPECT_NE(control.find("no control with id 999"), std::string::npos) << control;
}

TEST_F(Driver, AWaitForAWindowStopsWhenTheProgramEnds) {
    main.Close();
    // No limit is passed: the wait has to notice that the process has ended and say so, not report
    // a timeout.
    std::string message = Raised([&] { process.WaitForWindow(ByTitle("Немає")); }).Message;
    EXPECT_NE(message.find("ended while waiting"), std::string::npos) << message;
}

TEST_F(Driver, CapturesTheWindowAndTheScreenAsPng) {
    driver::Image shot = driver::CaptureWindow(main);
    driver::Rect r = main.ScreenRect();
    // The picture covers the whole window with its frame, hence the comparison with the screen
    // rectangle and not the client one.
    ASSERT_EQ(shot.Width, r.Width());
    ASSERT_EQ(shot.Height, r.Height());
    // A free point of the client area shows the dialog face colour: the pixels come from the screen.
    POINT free{330, 150};
    ClientToScreen(main.Handle(), &free);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The point goes from client to screen coordinates and then loses the window's origin to
    // become a picture position. COLORREF keeps red in the low byte and the picture keeps it high,
    // so RGB(1, 2, 3), which is 0x030201, is expected as 0x010203.
    EXPECT_EQ(shot.Pixel(free.x - r.Left, free.y - r.Top),
              uint32_t(GetRValue(face)) << 16 | uint32_t(GetGValue(face)) << 8 | GetBValue(face));

    std::string path = driver::OutFolder() + "\\target.png";
    driver::SavePng(shot, path);
    std::string png = ReadBytes(path);
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so a file with image data
    // must be longer.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Bytes 16 to 23 hold the width and height, which must agree with a fresh encoding of the same
    // picture.
    EXPECT_EQ(png.substr(16, 8), driver::EncodePng(shot).substr(16, 8));

    driver::Image screen = driver::CaptureScreen();
    // The virtual screen spans all monitors, so the capture is not limited to the primary one.
    EXPECT_EQ(screen.Width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(screen.Height, GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// A plain test without the fixture, since no target should be running here.
TEST(DriverStart, AMissingProgramIsNamed) {
    std::string message = Raised([] { Process::Start("no_such_program.exe"); }).Message;
    EXPECT_NE(message.find("no_such_program.exe"), std::string::npos) << message;
}
