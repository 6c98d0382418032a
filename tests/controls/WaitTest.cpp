// The wait window around long work: shown in its guard's scope where and as large as it belongs,
// nested texts restored, nothing while suppressed.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "BoibFixture.h"
#include "LangTestHelpers.h"
#include "Png.h"
#include "Screenshot.h"
#include "controls/NZText.h"
#include "controls/Wait.h"
#include "controls/WaitForm.h"

namespace {

// Reads the text from the window itself, so a test sees what is displayed. Without a wait window
// it gives a marker, which makes a comparison fail instead of using a null pointer.
std::string Shown() {
    return FWait ? WindowText(FWait->ZText1->Handle()) : std::string("(none)");
}

// FWait must exist here, so call this only while a wait is open.
RECT ScreenRect() {
    RECT r{};
    GetWindowRect(FWait->Handle(), &r);
    return r;
}

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application.ProcessMessages();
        Screen.SetCursor(crDefault);
    }
    void TearDown() override {
        // Suppression outlasts a guard, and a test may end with it still on, as
        // SuppressedShowsNothing does. Lifting it here keeps the next test from waiting for a
        // window that never opens.
        WaitAllow();
        Screen.SetCursor(crDefault);
        Application.ProcessMessages();
    }
    LangScope lang{elg_Ukr};
};

} // namespace

TEST_F(WaitTest, WithoutAMainFormTheWindowIsCentredOnTheWorkArea) {
    ASSERT_EQ(Application.MainForm(), nullptr);
    HWND window = nullptr;
    {
        // The inner block ends the guard's life before the checks below, which look at what its
        // destructor left behind.
        TNZWait guard;
        EXPECT_TRUE(WaitBegin(guard, 0, false, "Копіювання файлів"));
        ASSERT_NE(FWait, nullptr);
        // The handle is kept because FWait is null after the end, and IsWindow still has to be
        // asked about the old window.
        window = FWait->Handle();
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(guard.Outermost, 1);
        EXPECT_EQ(Shown(), "Копіювання файлів");
        EXPECT_EQ(Screen.Cursor(), crHourGlass);
        // 250 wide; never lower than its 149 pixels, although 110 is asked for.
        const RECT r = ScreenRect();
        const RECT area = Screen.WorkAreaRect();
        EXPECT_EQ(r.right - r.left, 250);
        EXPECT_EQ(r.bottom - r.top, 149);
        EXPECT_EQ(r.left, area.left + (area.right - area.left - 250) / 2);
        EXPECT_EQ(r.top, area.top + (area.bottom - area.top - 149) / 2);
        // The text is the second piece, centred, inside an etched border.
        const TxLayout& l = FWait->ZText1->Layouts(1);
        ASSERT_EQ(l.Count, 1);
        EXPECT_EQ(l.Lines[0].Align(), eha_Center);
        EXPECT_GT(l.Lines[0].Items[0].X, 20);
        EXPECT_TRUE(FWait->ZText1->Border());
    }
    EXPECT_EQ(FWait, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Screen.Cursor(), crDefault);
}

TEST_F(WaitTest, UnderTheMainFormsClientPoint) {
    std::unique_ptr<TForm> owned = ShowMainForm();
    TForm* main = owned.get();
    // The expected place is the client point (80, 200). It is converted because GetWindowRect
    // answers in screen coordinates.
    POINT p{80, 200};
    ClientToScreen(main->Handle(), &p);
    {
        TNZWait guard;
        ASSERT_TRUE(WaitBegin(guard, 0, false, "Зачекайте"));
        const RECT r = ScreenRect();
        EXPECT_EQ(r.left, p.x);
        EXPECT_EQ(r.top, p.y);
        EXPECT_EQ(r.right - r.left, 250);
        EXPECT_EQ(r.bottom - r.top, 149);
    }
    EXPECT_EQ(FWait, nullptr);
    // Destroying the form also clears Application.MainForm, which the test without a main form
    // requires to be null.
    owned.reset();
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST_F(WaitTest, NestedGuardsRestoreTheirTexts) {
    Screen.SetCursor(crIBeam);
    TNZWait outer;
    ASSERT_TRUE(WaitBegin(outer, 0, false, "Розпакування"));
    const RECT placed = ScreenRect();
    {
        TNZWait inner;
        // With UpdateText true the nested begin replaces the text and keeps the former one in its
        // own guard, from where its end puts it back.
        ASSERT_TRUE(WaitBegin(inner, 0, true, "Перевірка"));
        EXPECT_EQ(inner.Outermost, 0);
        EXPECT_EQ(inner.SavedText, "Розпакування");
        EXPECT_EQ(Shown(), "Перевірка");
        {
            // Without UpdateText neither the text nor the place changes.
            TNZWait quiet;
            ASSERT_TRUE(WaitBegin(quiet, 0, false, "Інше"));
            EXPECT_EQ(Shown(), "Перевірка");
            EXPECT_EQ(ScreenRect().left, placed.left);
            EXPECT_TRUE(quiet.SavedText.empty());
        }
        EXPECT_EQ(Shown(), "Перевірка");
        // Its end only put the cursor back.
        EXPECT_EQ(Screen.Cursor(), crIBeam);
    }
    EXPECT_EQ(Shown(), "Розпакування");
    // This ends the wait ahead of the guard's destructor, which still runs when the test returns
    // and then finds no window.
    WaitEnd(outer);
    EXPECT_EQ(FWait, nullptr);
    EXPECT_EQ(Screen.Cursor(), crIBeam) << "the cursor before the first begin";
}

TEST_F(WaitTest, TheOutermostEndAlwaysClosesTheWindow) {
    // Locals are destroyed in reverse order of declaration, so std::optional is what lets the
    // outer guard end before the inner one.
    std::optional<TNZWait> outer(std::in_place), inner(std::in_place);
    ASSERT_TRUE(WaitBegin(*outer, 0, false, "Перше"));
    ASSERT_TRUE(WaitBegin(*inner, 0, true, "Друге"));
    outer.reset();
    EXPECT_EQ(FWait, nullptr);
    // The inner guard still holds the text it saved, but there is no window left to restore it to.
    // Its end must cope with that and must not open one.
    inner.reset();
    EXPECT_EQ(FWait, nullptr);
    // A later wait opens a window of its own.
    TNZWait again;
    ASSERT_TRUE(WaitBegin(again, 0, false, "Знову"));
    EXPECT_EQ(Shown(), "Знову");
}

TEST_F(WaitTest, StatusTextsComeByNumber) {
    const BoibFixture texts(AddStatusTexts);
    // A known number supplies the text and the caller's text is appended to it. Number 0 leaves
    // the caller's text alone, and 77, which has no text here, adds nothing and is no error.
    const struct {
        int MsgNo;
        const char* Text;
        const char* Shown;
    } cases[] = {
        {1, "", "Зачекайте, будь ласка..."},
        {1, " (1 з 3)", "Зачекайте, будь ласка... (1 з 3)"},
        {0, "Лише текст", "Лише текст"},
        {77, "", ""},
    };
    for (const auto& c : cases) {
        TNZWait guard;
        ASSERT_TRUE(WaitBegin(guard, c.MsgNo, false, c.Text));
        EXPECT_EQ(FWait->ZText1->Texts(1), c.Shown) << c.MsgNo;
    }
}

TEST_F(WaitTest, SuppressedShowsNothing) {
    Screen.SetCursor(crIBeam);
    WaitSuppress();
    {
        TNZWait guard;
        // A refused begin returns false and leaves Outermost at 0, so this guard's end has nothing
        // to close and does not touch the cursor.
        EXPECT_FALSE(WaitBegin(guard, 0, false, "Нічого"));
        EXPECT_EQ(FWait, nullptr);
        EXPECT_EQ(Screen.Cursor(), crIBeam);
        EXPECT_EQ(guard.Outermost, 0);
    }
    EXPECT_EQ(Screen.Cursor(), crIBeam);
    WaitAllow();
    {
        TNZWait guard;
        EXPECT_TRUE(WaitBegin(guard, 0, false, "Тепер видно"));
        EXPECT_NE(FWait, nullptr);
        // Suppressed while shown: the guard that opened the window still closes it.
        TNZWait inner;
        // From here a begin is refused although the window is open, and even UpdateText true does
        // not change its text.
        WaitSuppress();
        EXPECT_FALSE(WaitBegin(inner, 0, true, "Ні"));
        EXPECT_EQ(Shown(), "Тепер видно");
    }
    EXPECT_EQ(FWait, nullptr);
    EXPECT_EQ(Screen.Cursor(), crIBeam);
}

TEST_F(WaitTest, Screenshot) {
    const BoibFixture texts(AddStatusTexts);
    TNZWait guard;
    ASSERT_TRUE(WaitBegin(guard, 1, false,
                          "#Копіювання \xA6"
                          "BЕталонів\xA6"
                          "b#\xA6"
                          "aNVкрок 2 з 3"));
    const driver::Image shot = Picture(FWait->Handle());
    // Sky blue inside the etched border.
    EXPECT_EQ(shot.Pixel(10, shot.Height - 10), 0xA6CAF0u);
    driver::SavePng(shot, driver::OutFolder() + "\\wait-window.png");
}

TEST_F(WaitTest, TheTextGoesToTheInterfaceLanguage) {
    for (ELang l : {elg_Rus, elg_Ukr}) {
        // The language is set before the wait begins, and the guard is declared after it, so the
        // window closes before the former language returns.
        LangScope scope(l);
        TNZWait guard;
        ASSERT_TRUE(WaitBegin(guard, 0, false, "Текст"));
        EXPECT_EQ(FWait->ZText1->Lang(), l);
        // The text goes to the slot of the current language alone. The other slot stays empty and
        // is not filled with a copy.
        EXPECT_EQ(FWait->ZText1->Texts(l == elg_Rus ? nzt_Text2R : nzt_Text2U), "Текст");
        EXPECT_EQ(FWait->ZText1->Texts(l == elg_Rus ? nzt_Text2U : nzt_Text2R), "");
    }
}
