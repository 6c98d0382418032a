/*
 * Checks how a monitor's size and density become the density the wizard's windows are drawn at,
 * and how a form is brought to it. TakeMonitorMeasure fills a TWizardScale, Active switches the
 * enlargement on, WizardTargetPPI gives the resulting density and ApplyWizardScale resizes the
 * form and its controls. Most tests use a record of their own, so the shared one from
 * GetWizardScale stays untouched.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

namespace {

// A made-up handle that serves purely as an identity to compare; it must not reach a Windows call
// that expects a real monitor.
HMONITOR FakeMonitor(int n) {
    return reinterpret_cast<HMONITOR>(static_cast<intptr_t>(0x1000 + n));
}

HMONITOR PrimaryMonitor() {
    return MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY);
}

} // namespace

TEST(WizardScale, DefaultsAndTheOneRecord) {
    const TWizardScale fresh;
    EXPECT_EQ(nullptr, fresh.Monitor);
    EXPECT_EQ(96, fresh.MonitorPPI);
    EXPECT_EQ(13, fresh.CheckBoxW);
    EXPECT_EQ(13, fresh.CheckBoxH);
    EXPECT_EQ(1, fresh.Num);
    EXPECT_EQ(1, fresh.Den);
    EXPECT_FALSE(fresh.Needed);
    EXPECT_FALSE(fresh.Active);

    TWizardScale& scale = GetWizardScale();
    EXPECT_EQ(&scale, WizardScale);
    EXPECT_EQ(&scale, &GetWizardScale());
}

TEST(WizardScale, MonitorRules) {
    struct Case {
        int width, height, ppi;
        int num, den;
        bool needed;
        int activePPI;
    };
    // A wide monitor is measured by height against 600, a tall or square one by width against 800.
    // So 1920x1080 at 96 gives 96 * 1080 / 600 = 172.8, rounded to 173, and 1080x1920 gives 96 *
    // 1080 / 800 = 129.6, rounded to 130. At 192 the same 172.8 is below the monitor's own
    // density, and no enlargement is needed.
    const Case cases[] = {
        {1920, 1080, 96, 1080, 600, true, 173},   {1024, 768, 96, 768, 600, true, 123},
        {800, 600, 96, 600, 600, false, 96},      {1080, 1920, 96, 1080, 800, true, 130},
        {1920, 1080, 192, 1080, 600, false, 192}, {1024, 1024, 96, 1024, 800, true, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.ppi));
        TWizardScale scale;
        TakeMonitorMeasure(scale, FakeMonitor(1), c.width, c.height, c.ppi);
        EXPECT_EQ(FakeMonitor(1), scale.Monitor);
        EXPECT_EQ(c.num, scale.Num);
        EXPECT_EQ(c.den, scale.Den);
        EXPECT_EQ(c.ppi, scale.MonitorPPI);
        EXPECT_EQ(c.needed, scale.Needed);
        // Not wanted: every window at its monitor's own density.
        EXPECT_EQ(c.ppi, WizardTargetPPI(scale));
        scale.Active = scale.Needed;
        EXPECT_EQ(c.activePPI, WizardTargetPPI(scale));
    }
}

TEST(WizardScale, NeededStaysAfterASmallerMonitor) {
    TWizardScale scale;
    TakeMonitorMeasure(scale, FakeMonitor(1), 1920, 1080, 96);
    TakeMonitorMeasure(scale, FakeMonitor(2), 800, 600, 96);
    // The need is remembered from the first monitor, while the ratio is that of the second: 600 /
    // 600 leaves the target at 96 even when active.
    EXPECT_TRUE(scale.Needed);
    EXPECT_EQ(600, scale.Num);
    scale.Active = true;
    EXPECT_EQ(96, WizardTargetPPI(scale));
}

TEST(WizardScale, MeasuresAMonitorOnlyOnce) {
    TWizardScale scale;
    MeasureWizardMonitor(scale, nullptr);
    ASSERT_EQ(PrimaryMonitor(), scale.Monitor);
    EXPECT_EQ(Screen.PixelsPerInch(), scale.MonitorPPI);
    EXPECT_GT(scale.Num, 1);
    // A value no measuring would give; it survives the second call only if the known monitor is
    // not measured again.
    scale.Num = 5;
    MeasureWizardMonitor(scale, nullptr);
    EXPECT_EQ(5, scale.Num);
}

TEST(WizardScale, WantedFollowsTheNeed) {
    TWizardScale scale;
    TakeMonitorMeasure(scale, PrimaryMonitor(), 1920, 1080, 96);
    SetWizardScaleWanted(scale, true);
    EXPECT_TRUE(scale.Active);
    SetWizardScaleWanted(scale, false);
    EXPECT_FALSE(scale.Active);

    TWizardScale small;
    TakeMonitorMeasure(small, PrimaryMonitor(), 800, 600, 96);
    // Wanting alone does not activate the scale: 800x600 has no need of it, so Active stays false.
    SetWizardScaleWanted(small, true);
    EXPECT_FALSE(small.Active);
}

TEST(WizardScale, CheckBoxGlyphIsMeasured) {
    int w = 0, h = 0;
    GetCheckBoxGlyphSize(w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    TWizardScale scale;
    TakeMonitorMeasure(scale, FakeMonitor(1), 1920, 1080, 96);
    EXPECT_EQ(w, scale.CheckBoxW);
    EXPECT_EQ(h, scale.CheckBoxH);
}

TEST(WizardScale, ApplyScalesTheFormOnceAndMakesOwnFontsCyrillic) {
    TForm form(nullptr);
    form.SetClientSize(480, 360);
    TLabel label(&form);
    label.SetParent(&form);
    label.SetBounds(96, 48, 96, 24);
    label.Font().SetCharset(ANSI_CHARSET);
    TLabel inherits(&form);
    inherits.SetParent(&form);
    inherits.SetParentFont(true);

    TWizardScale scale;
    // The form's real monitor is paired with an invented size, so the expected 173 does not depend
    // on the screen in use.
    TakeMonitorMeasure(scale, MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), 1920, 1080, 96);
    scale.Active = true;
    ApplyWizardScale(scale, form);
    // The width becomes 480 * 173 / 96 = 865.
    EXPECT_EQ(MulDiv(480, 173, 96), form.ClientWidth());
    EXPECT_EQ(MulDiv(360, 173, 96), form.ClientHeight());
    EXPECT_EQ(MulDiv(96, 173, 96), label.Left());
    EXPECT_EQ(173, form.Font().PixelsPerInch());
    EXPECT_EQ(RUSSIAN_CHARSET, label.Font().Charset());
    // Setting the charset on this label would have given it a font of its own and cut it off from
    // the form's.
    EXPECT_TRUE(inherits.ParentFont());

    ApplyWizardScale(scale, form);
    // A repeated call must change nothing; scaling 865 again would give about 1559.
    EXPECT_EQ(MulDiv(480, 173, 96), form.ClientWidth());

    // Scaling no longer wanted: back to the monitor's own density.
    scale.Active = false;
    ApplyWizardScale(scale, form);
    EXPECT_EQ(96, form.Font().PixelsPerInch());
    // Going up and back rounds twice, so one pixel of difference is allowed.
    EXPECT_NEAR(480, form.ClientWidth(), 1);
}
