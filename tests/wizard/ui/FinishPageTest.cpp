/*
 * Runs the wizard's finish page modally and checks its texts, their layout, the site button and
 * the ways of closing it. WhileShown queues its callback before ShowModal, because that call
 * blocks until the page closes; the callback waits for the window, lets the test look at it and
 * then closes it. Two globals carry the results out: LaunchAfterInstall, which must be true after
 * closing, and OpenWebAddress, which is swapped for a recorder so that the button's address lands
 * in opened. The fixture sets both before a test and puts the opener back after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiHelpers.h"
#include "Window.h"
#include "wizard/FinishPage.h"
#include "wizard/PageIds.h"
#include "wizard/WizardGlobals.h"

namespace {

// Global because OpenWebAddress is a plain function pointer, so the recorder put there cannot
// capture anything.
std::vector<std::string> opened;

void RecordOpen(const std::string& Address) {
    opened.push_back(Address);
}

class FinishPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        LaunchAfterInstall = false;
        opened.clear();
        OpenWebAddress = RecordOpen;
    }
    void TearDown() override {
        OpenWebAddress = saved_;
        ResetApplication();
    }

    // Shows the page, lets look() see it once it stands on the screen, then closes it by close().
    void WhileShown(const std::function<void(TFrm_6_Finish&)>& look,
                    const std::function<void(TFrm_6_Finish&)>& close) {
        TFrm_6_Finish page(nullptr);
        bool seen = false;
        Later([&] {
            seen = WaitFor([&] { return page.HandleAllocated() && IsWindowVisible(page.Handle()); });
            PumpUntilIdle();
            if (seen) look(page);
            // Called even when the page was not seen; without it ShowModal would not return.
            close(page);
        });
        page.ShowModal();
        EXPECT_TRUE(seen);
    }

private:
    // Initialised when the fixture is constructed, before SetUp installs the recorder, so it holds
    // the opener that was there before.
    void (*saved_)(const std::string&) = OpenWebAddress;
};

// Where a control lies in the client area of its form.
RECT FormRectOf(TControl& c) {
    RECT r{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    // The walk stops at the form, the one ancestor without a parent, so its own position is not
    // added. A control at (10, 5) in a panel at (20, 100) gives (30, 105).
    for (TControl* p = c.Parent(); p && p->Parent(); p = p->Parent()) OffsetRect(&r, p->Left(), p->Top());
    return r;
}

} // namespace

TEST_F(FinishPageTest, ShowsItsTextsOneUnderAnotherInsideTheWindow) {
    WhileShown(
        [](TFrm_6_Finish& page) {
            HWND h = page.Handle();
            EXPECT_FALSE(IsIconic(h));
            EXPECT_EQ(h, GetForegroundWindow());
            EXPECT_EQ(377, page.ClientWidth());
            EXPECT_GE(page.ClientHeight(), 213);

            driver::Window w(h);
            using namespace page_ids;
            EXPECT_EQ("Встановлення програмного комплексу ZOL-5 завершено.", w.Control(kFinishDone).Text());
            EXPECT_EQ(
                "Список дилерів, з якими Ви можете вирішити різні питання по роботі з програмою ZOL-5, а "
                "також форум, на якому розробниками проводиться обговорення Ваших пропозицій і питань, Ви "
                "можете знайти на нашому сайті:",
                w.Control(kFinishDealers).Text());
            EXPECT_EQ("zol5.example", w.Control(kFinishSite).Text());
            EXPECT_EQ("Бажаємо Вам успішної роботи!", w.Control(kFinishWishes).Text());
            EXPECT_EQ("З повагою, команда розробників ПК ZOL-5.", w.Control(kFinishRegards).Text());
            EXPECT_EQ("Закрити", w.Control(kFinishClose).Text());

            // Top to bottom, none over another, all inside the client area above the button bar.
            RECT client{};
            GetClientRect(h, &client);
            const RECT bar = FormRectOf(*page.VSArranger1);
            // Carries the lower edge of the previous control: if Lb1 ends at 40, Lb2 must start at
            // 40 or below.
            int bottom = client.top;
            for (TControl* c :
                 std::vector<TControl*>{page.Lb1, page.Lb2, page.Btn_Site, page.Lb3, page.Lb4}) {
                const RECT r = FormRectOf(*c);
                EXPECT_GE(r.top, bottom) << c->Name;
                EXPECT_GE(r.left, client.left) << c->Caption();
                EXPECT_LE(r.right, client.right) << c->Caption();
                EXPECT_GT(r.bottom, r.top) << c->Caption();
                bottom = r.bottom;
            }
            EXPECT_LE(bottom, bar.top);
            EXPECT_EQ(client.bottom, bar.bottom);

            PostMessageW(page.Btn_Site->Handle(), BM_CLICK, 0, 0);
            // The wait's result is not used: on a timeout the comparison below fails on an empty
            // list.
            WaitFor([] { return !opened.empty(); });
            EXPECT_EQ((std::vector<std::string>{"https://zol5.example/"}), opened);
        },
        [](TFrm_6_Finish& page) { PostMessageW(page.Btn_Close->Handle(), BM_CLICK, 0, 0); });
    EXPECT_TRUE(LaunchAfterInstall);
}

TEST_F(FinishPageTest, EveryWayOfClosingCountsAsFinishing) {
    const std::pair<const char*, std::function<void(TFrm_6_Finish&)>> ways[] = {
        {"close button", [](TFrm_6_Finish& p) { PostMessageW(p.Btn_Close->Handle(), BM_CLICK, 0, 0); }},
        {"close box", [](TFrm_6_Finish& p) { PostMessageW(p.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [](TFrm_6_Finish& p) { PostMessageW(p.Handle(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // SetUp runs once for the whole loop, so the flag is cleared here; otherwise the true left
        // by the first way would pass for the others.
        LaunchAfterInstall = false;
        WhileShown([](TFrm_6_Finish&) {}, close);
        EXPECT_TRUE(LaunchAfterInstall);
    }
}
