/*
 * Checks how a screen's size and density become an interface scale, and how that scale reaches
 * fonts, plain values and whole control trees. ProposeScale and ScaleFontSizeAt take their inputs
 * as arguments and are checked against tables. DetectScreenScale leaves the monitor size, density
 * and proposal in globals, SetInterfaceScale turns those into the fraction ScaleNum/ScaleDen, and
 * the form, font and value functions then work by that fraction. Because the globals outlive a
 * test, one fixture saves and restores them, and a second one builds a small form on top of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/Scaling.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

// Every test starts unscaled at 96 dpi and leaves the globals as it found them.
class ScalingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list fills Saved by position, so its order must match the order of the members
        // there. A global added to one must be added at the same place in the other, and to
        // TearDown.
        saved_ = {ScreenPPI, MonitorSize,   ProposedScaleNum, AutoScaleNeeded, ScaleNum,
                  ScaleDen,  ScalingActive, ScaledPx1,        ScaledPx2,       ScrollBarWidth};
        ScreenPPI = 96;
        // Equal numerator and denominator mean a factor of 1. A test picks its scale by changing
        // ScaleNum alone: 144 gives 144/96 = 1.5.
        ScaleNum = ScaleDen = 96;
        ScaledPx1 = 1;
        ScaledPx2 = 2;
    }
    void TearDown() override {
        ScreenPPI = saved_.ppi;
        MonitorSize = saved_.monitor;
        ProposedScaleNum = saved_.proposed;
        AutoScaleNeeded = saved_.needed;
        ScaleNum = saved_.num;
        ScaleDen = saved_.den;
        ScalingActive = saved_.active;
        ScaledPx1 = saved_.px1;
        ScaledPx2 = saved_.px2;
        ScrollBarWidth = saved_.scrollBar;
    }

private:
    struct Saved {
        int ppi;
        SIZE monitor;
        int proposed;
        bool needed;
        int num, den;
        bool active;
        int px1, px2, scrollBar;
    } saved_{};
};

// One screen and the proposal expected for it. The scale is counted in 96ths of an 800 x 600
// design, the smaller side ratio wins and the fraction is cut off: 1080 * 96 / 600 = 172.8 gives
// 172, while the width of 1920 would allow 230.
struct ProposalCase {
    int width, height, ppi;
    // Reaching the screen's own density is enough at 144 dpi (144 against 144), but not at 96,
    // where a proposal of 96 would change nothing.
    bool needed;
    int proposed;
};

TEST(ScaleRules, ProposalFollowsTheLimitingSide) {
    const ProposalCase cases[] = {
        {1920, 1080, 96, true, 172},  // height limits
        {800, 600, 96, false, 96},    // the design screen itself
        {1024, 768, 120, true, 122},  // 96-dpi units 819 x 615: the width limits
        {1280, 1024, 96, true, 153},  // width limits
        {640, 480, 96, false, 76},    // a tie goes to the width
        {1024, 768, 144, false, 122}, // too small for its density
        {1200, 900, 144, true, 144},  // exactly the density's own size
    };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.ppi);
        const TScaleProposal p = ProposeScale(c.width, c.height, c.ppi);
        EXPECT_EQ(p.Needed, c.needed);
        EXPECT_EQ(p.ProposedNum, c.proposed);
    }
}

TEST(ScaleRules, FontSizesAtTheScale) {
    struct Case {
        // The heights show rounding in two steps, first to whole pixels at 96 dpi and then at the
        // scale. 8 points are 10.67, so 11 pixels, and 11 * 120 / 96 = 13.75 gives 14; converting
        // the resulting 10 points directly would give 13. They are negative because Windows takes
        // a negative font height as character height without internal leading.
        int points, num, den, ppi, size, heightPx;
    };
    const Case cases[] = {
        {10, 96, 96, 96, 10, -13},
        {10, 144, 96, 96, 15, -20},
        {8, 120, 96, 96, 10, -14},
        // A 120-dpi screen: the pixel height decides.
        {10, 120, 96, 120, 10, -16},
        {10, 96, 96, 120, 8, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.points << "pt at " << c.num << "/" << c.den << ", " << c.ppi << " dpi");
        int h = 0;
        EXPECT_EQ(ScaleFontSizeAt(c.points, c.num, c.den, c.ppi, &h), c.size);
        EXPECT_EQ(h, c.heightPx);
        // The height pointer is optional, and leaving it out must not change the size.
        EXPECT_EQ(ScaleFontSizeAt(c.points, c.num, c.den, c.ppi, nullptr), c.size);
    }
}

TEST_F(ScalingTest, DetectMeasuresTheFirstMonitorWithoutAWindow) {
    // Without a main form there is no window to fall back on, so the null handle below has to lead
    // to monitor 0.
    ASSERT_EQ(Application.MainForm(), nullptr);
    ASSERT_GT(Screen.MonitorCount(), 0);
    DetectScreenScale(nullptr);
    const TMonitor m = Screen.Monitor(0);
    EXPECT_EQ(MonitorSize.cx, m.Width());
    EXPECT_EQ(MonitorSize.cy, m.Height());
    EXPECT_EQ(ScreenPPI, Screen.PixelsPerInch());
    // The expected values are computed from the live monitor, so the test holds on whatever screen
    // it runs.
    const TScaleProposal p = ProposeScale(m.Width(), m.Height(), ScreenPPI);
    EXPECT_EQ(AutoScaleNeeded, p.Needed);
    EXPECT_EQ(ProposedScaleNum, p.ProposedNum);
}

TEST_F(ScalingTest, DetectMeasuresTheMonitorOfAWindow) {
    TForm form(nullptr);
    form.SetBounds(10, 10, 200, 100);
    // Asking for the handle creates the window, and its bounds are set before that, so both
    // lookups see it at the same place.
    const TMonitor m = Screen.MonitorFromWindow(form.Handle());
    DetectScreenScale(form.Handle());
    EXPECT_EQ(MonitorSize.cx, m.Width());
    EXPECT_EQ(MonitorSize.cy, m.Height());
}

TEST_F(ScalingTest, SetInterfaceScaleTakesTheUsersChoice) {
    struct Case {
        bool needed;
        int proposed, ppi;
        bool scaled;
        int num;
        bool active;
        // The pixel widths grow only while scaling is active: at 172/96 they become 1.79 and 3.58,
        // rounded to 2 and 4, but at the inactive 120/96 the second stays 2. The scroll bar
        // follows the density instead: 14 at 96 dpi, also under a scale of 172, and 14 * 120 / 96
        // = 17.5, so 18, at 120 dpi.
        int px1, px2, scrollBar;
    };
    const Case cases[] = {
        {true, 172, 96, true, 172, true, 2, 4, 14},    // accepted enlargement
        {true, 172, 96, false, 96, false, 1, 2, 14},   // declined: the screen density
        {true, 122, 120, false, 120, false, 1, 2, 18}, // declined on 120 dpi: 120/96, yet not active
        {false, 76, 96, true, 76, true, 1, 2, 14},     // not needed: the proposal whatever the choice
        {false, 76, 96, false, 76, false, 1, 2, 14},
        {false, 96, 96, true, 96, false, 1, 2, 14}, // nothing to scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "proposed " << c.proposed << (c.scaled ? " scaled" : " unscaled"));
        // The first case leaves 2 and 4 behind, while the declined case after it expects 1 and 2,
        // so each case starts from the unscaled widths.
        ScaledPx1 = 1;
        ScaledPx2 = 2;
        AutoScaleNeeded = c.needed;
        ProposedScaleNum = c.proposed;
        ScreenPPI = c.ppi;
        SetInterfaceScale(c.scaled);
        EXPECT_EQ(ScaleNum, c.num);
        EXPECT_EQ(ScaleDen, 96);
        EXPECT_EQ(ScalingActive, c.active);
        EXPECT_EQ(ScaledPx1, c.px1);
        EXPECT_EQ(ScaledPx2, c.px2);
        EXPECT_EQ(ScrollBarWidth, c.scrollBar);
    }
}

TEST_F(ScalingTest, ScaleFontSizeAndScaleValueFollowTheGlobals) {
    int h = 0;
    EXPECT_EQ(ScaleFontSize(10, &h), 10);
    EXPECT_EQ(h, -13);
    EXPECT_EQ(ScaleValue(100), 100);
    // From here the factor is 1.5 with the density still 96, so results change through ScaleNum
    // alone.
    ScaleNum = 144;
    EXPECT_EQ(ScaleFontSize(10, &h), 15);
    EXPECT_EQ(h, -20);
    EXPECT_EQ(ScaleFontSize(10), 15);
    EXPECT_EQ(ScaleValue(100), 150);
}

TEST_F(ScalingTest, CheckBoxGlyphIsOneTwelfthOfTheSystemBitmap) {
    int w = 0, h = 0;
    // The size comes back twice, through the reference arguments and in the global CheckBoxSize,
    // and the two must agree.
    MeasureCheckBox(w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(CheckBoxSize.cx, w);
    EXPECT_EQ(CheckBoxSize.cy, h);
}

// Adds a form with two kinds of children: a label with a font of its own and a button that follows
// the form's font. Scaling has to change the first directly and let the second take the form's
// result.
class ScaleFormTest : public ScalingTest {
protected:
    void SetUp() override {
        ScalingTest::SetUp();
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetClientSize(200, 100);
        own_ = new TLabel(form_.get());
        // Switched off before the bounds are set, so that the label keeps the given 80 x 15
        // instead of fitting itself to its text.
        own_->SetAutoSize(false);
        own_->SetParent(form_.get());
        own_->SetBounds(10, 20, 80, 15);
        own_->Font().SetName("Courier New");
        own_->Font().SetHeight(-11);
        own_->Font().SetCharset(ANSI_CHARSET);
        inherited_ = new TButton(form_.get());
        inherited_->SetParent(form_.get());
        inherited_->SetBounds(100, 60, 75, 25);
        // The button's font is never set, so this height reaches it through its parent.
        form_->Font().SetHeight(-13);
    }
    std::unique_ptr<TForm> form_;
    // Both children are owned by form_, so these plain pointers are valid only while the form
    // lives and must not be deleted here.
    TLabel* own_ = nullptr;
    TButton* inherited_ = nullptr;
};

TEST_F(ScaleFormTest, UnscaledOnlyTheFontsChange) {
    ScaleForm(form_.get());
    EXPECT_EQ(form_->ClientWidth(), 200);
    EXPECT_EQ(form_->ClientHeight(), 100);
    EXPECT_EQ(own_->Left(), 10);
    EXPECT_EQ(own_->Width(), 80);
    EXPECT_EQ(form_->Font().Name(), "Arial");
    EXPECT_EQ(own_->Font().Name(), "Arial");
    EXPECT_EQ(own_->Font().Height(), -11);
    EXPECT_EQ(own_->Font().Charset(), RUSSIAN_CHARSET);
    EXPECT_TRUE(inherited_->ParentFont());
    EXPECT_EQ(inherited_->Font().Name(), "Arial");
    // Every font is rebuilt Cyrillic, TrueType-matched and ClearType-smoothed, an inherited one too:
    // the window's own font says so.
    for (TControl* c : std::initializer_list<TControl*>{form_.get(), own_, inherited_}) {
        EXPECT_EQ(c->Font().OutPrecision(), OUT_TT_PRECIS);
        EXPECT_EQ(c->Font().Quality(), CLEARTYPE_QUALITY);
    }
    LOGFONTW lf{};
    // Asks the button's window for the font it really draws with, since the control's properties
    // could be right while the window still held an older font.
    auto font = reinterpret_cast<HFONT>(SendMessageW(inherited_->Handle(), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
    EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, 4);
    EXPECT_EQ(lf.lfQuality, 5);
}

TEST_F(ScaleFormTest, ScaledSizesAndExactFontHeights) {
    ScaleNum = 144;
    ScaleForm(form_.get());
    EXPECT_EQ(form_->ClientWidth(), 300);
    EXPECT_EQ(form_->ClientHeight(), 150);
    EXPECT_EQ(own_->Left(), 15);
    EXPECT_EQ(own_->Top(), 30);
    EXPECT_EQ(own_->Width(), 120);
    EXPECT_EQ(inherited_->Left(), 150);
    // 25 * 1.5 = 37.5, rounded up to 38.
    EXPECT_EQ(inherited_->Height(), 38);
    // -11 * 1.5 = -16.5, rounded away from zero as MulDiv does.
    EXPECT_EQ(own_->Font().Height(), -17);
    EXPECT_EQ(form_->Font().Height(), -20);
    EXPECT_TRUE(inherited_->ParentFont());
    // -13 * 1.5 = -19.5 gives -20. The button must get this once, through the form; scaling its
    // font again would give -30 and break the link to the parent.
    EXPECT_EQ(inherited_->Font().Height(), -20);
}

TEST_F(ScaleFormTest, ScrollingControlScalesLikeAForm) {
    // 192/96 doubles everything, so no rounding is involved.
    ScaleNum = 192;
    auto* panel = new TPanel(form_.get());
    panel->SetParent(form_.get());
    panel->SetBounds(0, 0, 100, 50);
    auto* inside = new TLabel(form_.get());
    inside->SetAutoSize(false);
    inside->SetParent(panel);
    inside->SetBounds(5, 5, 40, 10);
    inside->Font().SetHeight(-10);
    ScaleScrollingControl(panel);
    EXPECT_EQ(panel->Width(), 200);
    EXPECT_EQ(inside->Left(), 10);
    EXPECT_EQ(panel->Font().Name(), "Arial");
    EXPECT_EQ(inside->Font().Height(), -20);
    // Outside the panel nothing moves.
    EXPECT_EQ(own_->Left(), 10);
}

} // namespace
