/*
 * Sends scroll messages to the form that holds a vertical scroll bar, and mouse messages to the
 * bar itself. A scroll code turns into a proposed position, the handler may change it, and the
 * result is stored in the bar and its window. The hint text comes from a callback given at
 * construction, which is asked only while hints are on, the parent is not busy and the mouse is
 * over the bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LangTestHelpers.h"
#include "controls/ZVSB.h"

namespace {

class ZVSBTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The callback reads bar, which is set only once new has returned, so it must not be
        // called during construction.
        bar = new TZVSB(form.get(), [this](TWinControl* parent, std::string& text) {
            ++asked;
            EXPECT_EQ(parent, form.get());
            text = "Рядок " + std::to_string(bar->Position() + 1);
        });
        bar->SetBounds(200, 0, 14, 150);
        ShowForm();
    }
    // The scroll action code as the system reports it to the bar's parent.
    void Send(int code, int thumb = 0) {
        // SendMessage returns after the form has handled the message, so the results can be
        // checked at once.
        SendMessageW(form->Handle(), WM_VSCROLL, MAKEWPARAM(code, thumb),
                     reinterpret_cast<LPARAM>(bar->Handle()));
    }
    TZVSB* bar = nullptr;
    int asked = 0;
};

TEST_F(ZVSBTest, MadeAsTheGridsSlider) {
    EXPECT_EQ(bar->Kind(), sbVertical);
    EXPECT_FALSE(bar->TabStop);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 0);
    EXPECT_EQ(bar->SmallChange, 1);
    EXPECT_EQ(bar->LargeChange, 1);
    EXPECT_EQ(bar->Parent(), form.get());
    ASSERT_TRUE(bar->HandleAllocated());
    EXPECT_NE(GetWindowLongW(bar->Handle(), GWL_STYLE) & SBS_VERT, 0);
}

TEST_F(ZVSBTest, ReportsItsScrollCodes) {
    bar->SetMax(10);
    struct Case {
        int Code;
        int Thumb;
        TScrollCode Reported;
        int Pos;
    };
    // Every row starts from 5 with both steps at 1, so line and page codes give 4 or 6; the track
    // and position codes take the thumb value, and the end code moves nothing.
    const Case cases[] = {
        {SB_LINEUP, 0, scLineUp, 4},
        {SB_LINEDOWN, 0, scLineDown, 6},
        {SB_PAGEUP, 0, scPageUp, 4},
        {SB_PAGEDOWN, 0, scPageDown, 6},
        {SB_THUMBTRACK, 8, scTrack, 8},
        {SB_THUMBPOSITION, 9, scPosition, 9},
        {SB_TOP, 0, scTop, 0},
        {SB_BOTTOM, 0, scBottom, 10},
        {SB_ENDSCROLL, 0, scEndScroll, 5},
    };
    for (const Case& c : cases) {
        bar->SetPosition(5);
        std::vector<std::pair<TScrollCode, int>> seen;
        bar->OnScroll = [&](TObject* sender, TScrollCode code, int& pos) {
            EXPECT_EQ(sender, bar);
            seen.push_back({code, pos});
        };
        Send(c.Code, c.Thumb);
        ASSERT_EQ(seen.size(), 1u) << c.Code;
        EXPECT_EQ(seen[0].first, c.Reported) << c.Code;
        EXPECT_EQ(seen[0].second, c.Pos) << c.Code;
        EXPECT_EQ(bar->Position(), c.Pos) << c.Code;
        EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), c.Pos) << c.Code;
    }
}

TEST_F(ZVSBTest, TheHandlerDecidesThePosition) {
    bar->SetMax(10);
    bar->SetPosition(5);
    bar->OnScroll = [](TObject*, TScrollCode, int& pos) { pos = 2; };
    Send(SB_LINEDOWN);
    EXPECT_EQ(bar->Position(), 2);
}

TEST_F(ZVSBTest, HintOfThePositionUnderTheMouse) {
    bar->SetMax(10);
    bar->SetPosition(3);
    bar->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(asked, 0) << "hints off: the source is never asked";
    bar->SetShowHint(true);
    bool busy = true;
    bar->ParentBusy = [&] { return busy; };
    bar->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(asked, 0) << "a busy parent keeps the hint";
    EXPECT_EQ(bar->Hint, "");
    busy = false;
    bar->UpdateHint();
    EXPECT_EQ(bar->Hint, "Рядок 4");
    bar->Perform(CM_MOUSELEAVE, 0, 0);
    // A refreshed hint would read "Рядок 8"; the old text shows that UpdateHint leaves the hint
    // alone once the mouse has left.
    bar->SetPosition(7);
    bar->UpdateHint();
    EXPECT_EQ(bar->Hint, "Рядок 4") << "the mouse has left";
    EXPECT_EQ(asked, 1);
}

} // namespace
