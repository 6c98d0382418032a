/*
 * Exercises the global Application and Screen objects with real windows. Both outlive a single
 * test, so the fixture resets the application around each one, and tests undo the handlers and the
 * cursor they set. Where a call blocks in a message loop, the step that ends it is queued with
 * Later beforehand.
 */
#include <gtest/gtest.h>

#include "UiHelpers.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetApplication(); }
    void TearDown() override {
        // The form goes before the application is reset; in tests that create none the pointer is
        // null and delete does nothing.
        delete main;
        ResetApplication();
    }
    TForm* main = nullptr;
};

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    Application.CreateForm(main);
    ASSERT_EQ(Application.MainForm(), main);
    main->SetCaption("Головна");
    // Queued first because Run does not return until the form closes. WM_CLOSE is posted, so it is
    // handled after this lambda has ended.
    Later([&] {
        EXPECT_TRUE(IsWindowVisible(main->Handle()));
        PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
    });
    Application.Run();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(main->Visible());
}

TEST_F(ApplicationTest, MinimiseAndRestoreRaiseTheirEvents) {
    Application.CreateForm(main);
    main->Show();
    std::string events;
    Application.OnMinimize = [&](TObject*) { events += "min "; };
    Application.OnRestore = [&](TObject*) { events += "restore "; };
    SendMessageW(main->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Application.Minimized());
    // Already minimised, so this call must not add a second "min ".
    Application.Minimize();
    SendMessageW(main->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(Application.Minimized());
    // The handlers hold a reference to the local events, while the form lives on until TearDown.
    Application.OnMinimize = nullptr;
    Application.OnRestore = nullptr;
    EXPECT_EQ(events, "min restore ");
}

TEST_F(ApplicationTest, TheScreenCursorOverridesEveryWindow) {
    TForm form(nullptr);
    form.Show();
    Screen.SetCursor(crHourGlass);
    EXPECT_EQ(SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()), HTCLIENT),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    // Screen is shared, so the override is lifted for later tests.
    Screen.SetCursor(crDefault);
    EXPECT_EQ(Screen.Cursor(), crDefault);
}

TEST_F(ApplicationTest, ScreenDescribesTheDisplay) {
    EXPECT_GT(Screen.PixelsPerInch(), 0);
    EXPECT_GT(Screen.Width(), 0);
    ASSERT_GE(Screen.MonitorCount(), 1);
    TMonitor m = Screen.Monitor(0);
    // The width is that of monitor 0, not a sum over several monitors.
    EXPECT_EQ(m.Width(), Screen.Width());
    EXPECT_LE(Screen.WorkAreaWidth(), Screen.Width());
    EXPECT_FALSE(Application.ExeName().empty());
}

TEST_F(ApplicationTest, MainFormCentrePlacesADialogOverTheMainForm) {
    Application.CreateForm(main);
    main->SetBounds(100, 100, 600, 400);
    main->Show();
    TForm dialog(nullptr);
    dialog.Position = poMainFormCenter;
    dialog.SetBounds(0, 0, 200, 100);
    Later([&] { dialog.ModalResult = mrOk; });
    dialog.ShowModal();
    // Centred on the main form: 100 + (600 - 200) / 2 = 300 across and 100 + (400 - 100) / 2 = 250
    // down.
    EXPECT_EQ(dialog.Left(), 300);
    EXPECT_EQ(dialog.Top(), 250);
}

TEST_F(ApplicationTest, AFramesControlsJoinTheFormsTabOrder) {
    TForm form(nullptr);
    auto* first = new TEdit(&form);
    first->SetParent(&form);
    auto* frame = new TFrame(&form);
    frame->SetParent(&form);
    frame->SetAlign(alBottom);
    auto* inFrame = new TButton(frame);
    inFrame->SetParent(frame);
    form.Show();
    first->SetFocus();
    SendMessageW(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(form.ActiveControl(), inFrame);
    EXPECT_TRUE(inFrame->Focused());
    // Nothing sets the frame's width; it comes from the bottom alignment.
    EXPECT_EQ(frame->Width(), form.ClientWidth());
}

} // namespace
