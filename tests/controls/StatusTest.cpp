// The status window around long work: nested levels and the texts and bars they put back, the
// window sized to its text, the bar's steps, hiding and showing.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BoibFixture.h"
#include "LangTestHelpers.h"
#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "controls/FrmStatus.h"
#include "controls/Status.h"
#include "support/WaitFactor.h"

namespace {

std::string Shown() {
    return FrmStatus ? FrmStatus->Text : std::string("(none)");
}

bool ShownOnScreen() {
    return FrmStatus && IsWindowVisible(FrmStatus->Handle());
}

// The outer size in pixels, frame included. The status window must exist when this is called.
SIZE WindowSize() {
    RECT r{};
    GetWindowRect(FrmStatus->Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application.ProcessMessages();
        // A cursor other than the default, so a test can tell the earlier cursor being put back
        // from a plain reset to crDefault.
        Screen.SetCursor(crIBeam);
    }
    void TearDown() override {
        // Dropped before the messages are pumped: an action still waiting may hold references to
        // locals of a test that has already returned.
        DropLaterActions();
        Screen.SetCursor(crDefault);
        Application.ProcessMessages();
    }
};

} // namespace

TEST_F(StatusTest, NestedTextsComeBackInOrder) {
    TWStatus outer, middle, inner;
    // The last argument says whether the level keeps the text it replaces. The outermost one has
    // nothing to keep; the two inside it pass true, and their ends put the texts back in reverse
    // order.
    StatusBegin(outer, "Розпакування", false);
    ASSERT_NE(FrmStatus, nullptr);
    // Kept because FrmStatus is null after the last end, and the test still has to see that the
    // window itself was destroyed.
    HWND window = FrmStatus->Handle();
    EXPECT_TRUE(ShownOnScreen());
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
    StatusBegin(middle, "Перевірка", true);
    StatusBegin(inner, "Копіювання", true);
    EXPECT_EQ(FrmStatus->NestingCount, 3);
    EXPECT_EQ(Shown(), "Копіювання");
    StatusEnd(inner);
    EXPECT_EQ(Shown(), "Перевірка");
    StatusEnd(middle);
    EXPECT_EQ(Shown(), "Розпакування");
    EXPECT_EQ(FrmStatus->NestingCount, 1);
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
    StatusEnd(outer);
    EXPECT_EQ(FrmStatus, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Screen.Cursor(), crIBeam) << "the cursor before the first level";
}

TEST_F(StatusTest, ALevelThatSavedNothingLeavesItsOwnText) {
    TWStatus outer;
    StatusBegin(outer, "Зовнішній", false);
    {
        TWStatus inner;
        StatusBegin(inner, "Внутрішній", false);
        // An empty PrevText is how a level shows that it has nothing to put back, so ending it
        // leaves the text on screen alone.
        EXPECT_TRUE(inner.PrevText.empty());
        StatusEnd(inner);
    }
    EXPECT_EQ(Shown(), "Внутрішній");
    EXPECT_EQ(FrmStatus->NestingCount, 1);
    // Beginning a counted level again does not count it twice.
    StatusBegin(outer, "Знову", true);
    EXPECT_EQ(FrmStatus->NestingCount, 1);
    // One end is enough after two begins of outer, because the count rose only once.
    StatusEnd(outer);
    EXPECT_EQ(FrmStatus, nullptr);
}

TEST_F(StatusTest, ALevelLeftOpenIsEndedWhenItGoesOutOfScope) {
    {
        // No StatusEnd follows on purpose: the destructor of the level has to close the window and
        // put the cursor back, as it would when an exception leaves the block.
        TWStatus level;
        StatusBegin(level, "Робота", false);
        ASSERT_NE(FrmStatus, nullptr);
    }
    EXPECT_EQ(FrmStatus, nullptr);
    EXPECT_EQ(Screen.Cursor(), crIBeam);
}

TEST_F(StatusTest, TextsComeByNumberAndHashBreaksLines) {
    // Supplies the numbered messages and has to stay alive while they are looked up.
    const BoibFixture texts(AddStatusTexts);
    const struct {
        // The numbered message comes first and Text is appended directly, so a line break between
        // them needs its own leading #. Number 0 adds no message, and 77 with an empty text also
        // gives an empty string.
        int MsgNo;
        const char* Text;
        const char* Shown;
    } cases[] = {
        {1, "", "Зачекайте, будь ласка..."},
        {1, "#Крок 2 з 3", "Зачекайте, будь ласка...\r\nКрок 2 з 3"},
        {0, "Рядок#другий#третій", "Рядок\r\nдругий\r\nтретій"},
        {0, "", ""},
        {77, "", ""},
    };
    for (const auto& c : cases) {
        TWStatus level;
        StatusBegin(level, c.MsgNo, c.Text, false);
        EXPECT_EQ(Shown(), c.Shown) << c.Text;
        EXPECT_TRUE(ShownOnScreen()) << "an empty text shows an empty box";
        StatusEnd(level);
    }
}

TEST_F(StatusTest, TheWindowFitsItsText) {
    TWStatus level;
    // The same level is begun again and again below. That replaces the text and resizes the window
    // without nesting deeper, so the single StatusEnd at the bottom closes it.
    StatusBegin(level, "Один рядок", false);
    const SIZE one = WindowSize();
    StatusBegin(level, "Один рядок#і другий", false);
    const SIZE two = WindowSize();
    EXPECT_GT(two.cy, one.cy);
    // A bar adds its height.
    StatusBegin(level, "Один рядок#і другий", 10, -1, false);
    EXPECT_EQ(WindowSize().cy, two.cy + FrmStatus->Bar->Height());
    // A longer text wraps within a third of the work area's width; one that would then stand higher
    // than a third of the work area's height gets twice that width.
    const auto repeated = [](int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += "Довгий текст повідомлення ";
        return text;
    };
    const int third = Screen.WorkAreaWidth() / 3;
    // Long enough to wrap but still low enough for the narrow width. The lower bound makes sure
    // that the window really uses the room, rather than wrapping into a thin column.
    StatusBegin(level, repeated(30), false);
    EXPECT_GT(WindowSize().cx, third / 2);
    EXPECT_LE(WindowSize().cx, third);
    EXPECT_LE(WindowSize().cy, Screen.WorkAreaHeight() / 3);
    // Five times the text would stand too high at one third of the width, so the limit moves to
    // two thirds.
    StatusBegin(level, repeated(150), false);
    EXPECT_GT(WindowSize().cx, third);
    EXPECT_LE(WindowSize().cx, 2 * third);
    // In this overload the bar's maximum comes before the left position, so 5 is the window's left
    // edge.
    StatusBegin(level, "Ліворуч", -1, 5, false);
    RECT r{};
    GetWindowRect(FrmStatus->Handle(), &r);
    EXPECT_EQ(r.left, 5);
    StatusEnd(level);
}

TEST_F(StatusTest, CentredOverTheMainFormAndNeverItself) {
    std::unique_ptr<TForm> owned = ShowMainForm();
    TForm* main = owned.get();
    {
        TWStatus level;
        StatusBegin(level, "Над головною формою", false);
        RECT r{};
        GetWindowRect(FrmStatus->Handle(), &r);
        // The main form stands at 40, 30 and measures 500 x 400, so its centre is 290, 230. One
        // pixel of tolerance covers the halving of odd sizes.
        EXPECT_NEAR((r.left + r.right) / 2, 40 + 250, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, 30 + 200, 1);
        EXPECT_EQ(FrmStatus->GetRefWindow(), main->Handle());
        EXPECT_EQ(Application.MainForm(), main);
    }
    // The level above has already gone out of scope, so the next begin creates a new window with
    // no main form present.
    owned.reset();
    // Without a main form the window measures itself on the desktop's monitor and does not become
    // the main form, whose closing would end the program.
    TWStatus level;
    StatusBegin(level, "Без головної форми", false);
    EXPECT_EQ(FrmStatus->GetRefWindow(), GetDesktopWindow());
    EXPECT_EQ(Application.MainForm(), nullptr);
    // With a single level this hides the window. Were it the main form, its disappearance could
    // end the program, which the next check rules out.
    StatusRestore(level);
    EXPECT_FALSE(Application.Terminated());
    StatusEnd(level);
}

// Centred over a main form near the screen's corner, a window wider or taller than that form still
// starts on the screen: the beginning of its lines stays in sight.
TEST_F(StatusTest, AWindowWiderThanTheMainFormStaysOnTheScreen) {
    std::unique_ptr<TForm> main = ShowMainForm();
    std::string text;
    for (int i = 0; i < 100; ++i) text += "Копіювання файлів еталонів ";
    TWStatus level;
    StatusBegin(level, text, false);
    RECT r{};
    GetWindowRect(FrmStatus->Handle(), &r);
    EXPECT_GT(r.right - r.left, 500) << "wider than the main form";
    // The main form's centre is at x = 290, so a window 700 pixels wide would start at 290 - 350 =
    // -60. The left edge is held at the work area instead.
    EXPECT_EQ(r.left, Screen.WorkAreaLeft());
    EXPECT_GE(r.top, Screen.WorkAreaTop());
    StatusEnd(level);
}

// The window measures itself on the monitor of the form the user works in: the active form, else
// the main form, else the desktop; never a message box or the status window itself.
TEST_F(StatusTest, MeasuredOnTheActiveFormElseTheMainFormElseTheDesktop) {
    TWStatus level;
    StatusBegin(level, "Без форм", false);
    EXPECT_EQ(FrmStatus->GetRefWindow(), GetDesktopWindow()) << "no form at all";
    // Hiding and showing makes the status window the active one, which is the case that must not
    // lead it to choose itself.
    FrmStatus->Hide();
    FrmStatus->Show();
    ASSERT_EQ(GetActiveWindow(), FrmStatus->Handle());
    EXPECT_EQ(FrmStatus->GetRefWindow(), GetDesktopWindow()) << "only the status window";

    // A form that is not the main one, active while there is no main form.
    TForm other(nullptr);
    other.SetBounds(600, 300, 300, 200);
    other.Show();
    // Activation may need messages to be handled first, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == other.Handle(); }));
    EXPECT_EQ(FrmStatus->GetRefWindow(), other.Handle()) << "an active form without a main form";

    std::unique_ptr<TForm> owned = ShowMainForm();
    TForm* main = owned.get();
    EXPECT_EQ(FrmStatus->GetRefWindow(), main->Handle()) << "the main form active";
    // Shown anew so that it becomes active again while a main form exists: the active form has to
    // win over the main one.
    other.Hide();
    other.Show();
    EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == other.Handle(); }));
    EXPECT_EQ(FrmStatus->GetRefWindow(), other.Handle()) << "another form active";
    FrmStatus->Hide();
    FrmStatus->Show();
    ASSERT_EQ(GetActiveWindow(), FrmStatus->Handle());
    EXPECT_EQ(FrmStatus->GetRefWindow(), main->Handle()) << "the status window active";

    // The platform's message box over the main form.
    main->Hide();
    main->Show();
    HWND duringBox = nullptr, box = nullptr;
    // Queued before the box opens, because ShowException does not return until the box is closed.
    // The action runs inside the box's own message loop, waits until the active window belongs to
    // no control of the program, and presses OK.
    Later([&] {
        WaitFor([&] {
            box = GetActiveWindow();
            return box && !FindControl(box);
        });
        // Read while the box is still open; once OK is handled, the main form would be active
        // again and the check would show nothing.
        duringBox = FrmStatus->GetRefWindow();
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Application.ShowException(std::runtime_error("Збій"));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(duringBox, box);
    EXPECT_EQ(duringBox, main->Handle()) << "a message box active";
    StatusEnd(level);
}

TEST_F(StatusTest, TheBarStepsAndStopsAtItsMaximum) {
    EXPECT_EQ(StatusGetPos(), -1) << "no window";
    TWStatus level;
    StatusBegin(level, "Без смуги", false);
    // With the bar hidden, stepping and setting a position have no effect, and the position reads
    // -1 just as it does without a window.
    StatusStep();
    StatusSetPos(3);
    EXPECT_EQ(StatusGetPos(), -1) << "the bar hidden";
    StatusBegin(level, "Зі смугою", 3, -1, false);
    EXPECT_TRUE(FrmStatus->Bar->Visible());
    EXPECT_EQ(FrmStatus->Bar->Max(), 3);
    EXPECT_EQ(StatusGetPos(), 0);
    // A step from the maximum starts over at 1, not at 0: with a maximum of 3, five steps give 1,
    // 2, 3, 1, 2. Setting a position behaves differently and is cut to the maximum, so 99 gives 3.
    const int steps[] = {1, 2, 3, 1, 2};
    for (int expected : steps) {
        StatusStep();
        EXPECT_EQ(StatusGetPos(), expected);
    }
    StatusSetPos(99);
    EXPECT_EQ(StatusGetPos(), 3);
    StatusSetPos(2);
    EXPECT_EQ(StatusGetPos(), 2);
    StatusEnd(level);
}

TEST_F(StatusTest, AnInnerLevelPutsTheOuterBarBack) {
    TWStatus outer;
    StatusBegin(outer, "Файли", 10, -1, false);
    StatusSetPos(4);
    {
        TWStatus inner;
        // Saving covers the bar as well as the text. This level has no bar of its own, so the
        // outer one is hidden until the end restores its maximum of 10 and position of 4.
        StatusBegin(inner, "Перевірка", true);
        EXPECT_FALSE(FrmStatus->Bar->Visible());
        EXPECT_EQ(inner.PrevMax, 10);
        EXPECT_EQ(inner.PrevPos, 4);
        StatusEnd(inner);
    }
    EXPECT_TRUE(FrmStatus->Bar->Visible());
    EXPECT_EQ(FrmStatus->Bar->Max(), 10);
    EXPECT_EQ(StatusGetPos(), 4);
    EXPECT_EQ(Shown(), "Файли");
    StatusEnd(outer);
}

TEST_F(StatusTest, RestoreHidesASingleLevelAndTheNextBeginShowsIt) {
    TWStatus outer;
    StatusBegin(outer, "Перша", false);
    TWStatus inner;
    StatusBegin(inner, "Друга", 5, -1, true);
    // Puts back the text, bar and cursor but leaves the level counted, so the window stays visible
    // for two levels. PrevText is emptied, which keeps the later end from putting the text back a
    // second time.
    StatusRestore(inner);
    EXPECT_EQ(Shown(), "Перша");
    EXPECT_TRUE(inner.PrevText.empty());
    EXPECT_FALSE(FrmStatus->Bar->Visible());
    EXPECT_TRUE(ShownOnScreen()) << "two levels: still shown";
    EXPECT_EQ(Screen.Cursor(), crIBeam);
    StatusEnd(inner);
    // Now only one level is left, so the window is hidden, yet it is not destroyed and the count
    // stays at 1. Beginning the same level again shows it without raising the count.
    StatusRestore(outer);
    EXPECT_FALSE(ShownOnScreen());
    EXPECT_EQ(FrmStatus->NestingCount, 1);
    StatusBegin(outer, "Знову", false);
    EXPECT_TRUE(ShownOnScreen());
    StatusShow(false);
    EXPECT_FALSE(ShownOnScreen());
    StatusShow(true);
    EXPECT_TRUE(ShownOnScreen());
    StatusEnd(outer);
    // Showing after the last end must do nothing, and above all not create a window that no level
    // would close.
    StatusShow(true);
    EXPECT_EQ(FrmStatus, nullptr);
}

TEST_F(StatusTest, ALevelBegunAndEndedWhileMessagesArePumpedKeepsTheWindow) {
    bool ran = false;
    // A whole level begins and ends inside the begin of another. The outer level has to be counted
    // before it pumps messages; otherwise the end in here would find itself the last one and
    // destroy the window the outer level is about to use.
    Later([&] {
        TWStatus timer;
        StatusBegin(timer, "Таймер", true);
        StatusEnd(timer);
        ran = true;
    });
    // The action's timer is due before the level begins, whose pumping runs it.
    ASSERT_EQ(WAIT_OBJECT_0, MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                                       static_cast<DWORD>(5000 * WaitFactor()), QS_TIMER));
    TWStatus level;
    StatusBegin(level, "Основна робота", false);
    // The wait above only notices the timer and dispatches nothing, so the action can have run
    // only inside StatusBegin.
    EXPECT_TRUE(ran);
    ASSERT_NE(FrmStatus, nullptr);
    EXPECT_EQ(FrmStatus->NestingCount, 1);
    EXPECT_EQ(Shown(), "Основна робота");
    StatusEnd(level);
    EXPECT_EQ(FrmStatus, nullptr);
}

TEST_F(StatusTest, Screenshot) {
    const BoibFixture texts(AddStatusTexts);
    TWStatus level;
    // The overload with a message number orders its last arguments differently: left position,
    // saving, then the bar's maximum, here 10.
    StatusBegin(level, 1, "#Копіювання файлів еталонів", -1, false, 10);
    StatusSetPos(6);
    const driver::Image shot = Picture(FrmStatus->Handle());
    // The system's inactive-caption gradient colour around the text, above the bar.
    const COLORREF back = GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    RECT client{};
    GetClientRect(FrmStatus->Handle(), &client);
    // A point at the client's left edge, three rows above the bar. It is converted to screen
    // coordinates and then made relative to the window's corner, because the picture includes the
    // frame.
    POINT corner{0, client.bottom - FrmStatus->Bar->Height() - 3};
    ClientToScreen(FrmStatus->Handle(), &corner);
    RECT window{};
    GetWindowRect(FrmStatus->Handle(), &window);
    // COLORREF keeps red in the lowest byte, while the picture's pixel has it in the highest of
    // three, so the bytes are swapped: 0x332211 becomes 0x112233.
    EXPECT_EQ(shot.Pixel(corner.x - window.left + 3, corner.y - window.top),
              static_cast<uint32_t>(GetRValue(back) << 16 | GetGValue(back) << 8 | GetBValue(back)));
    driver::SavePng(shot, driver::OutFolder() + "\\status-window.png");
    StatusEnd(level);
}
