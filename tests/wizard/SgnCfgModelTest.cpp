/*
 * Drives SgnCfgModel without a window. A test fills the global CfgData, has the model read it
 * through InitFlags or InitColours, sends keys, clicks or searches, and checks rows, texts,
 * pictures and return codes. ApplyFlags and StoreColours then carry the choices back to CfgData
 * and report extra bits in changed. The same class serves two lists: 22 rows of flags in four
 * groups that expand and collapse, and 15 line colours without groups.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controls/core/ImageNumbers.h"
#include "recfile/Settings.h"
#include "rtl/DateTime.h"
#include "wizard/engine/AdmWriter.h"
#include "wizard/engine/SgnCfgModel.h"

namespace {

// Rows of FlagTable by what they are.
constexpr int kGroup1 = 0, kRememberStart = 1, kUpdates = 4, kAutoSave = 5, kGroup2 = 6, kGrid = 10;
// A row's index is its header's index plus its number in the group: 2.4 is 6 + 4 = 10, and 4.2 is
// 19 + 2 = 21, the last row. Inserting a row shifts all the constants after it.
constexpr int kBackground = 12, kGroup3 = 13, kGroup4 = 19, kLastRow = 21;

// Restores CfgData after each test, since the model writes to the global. The copy in saved is
// made at construction, before a test body can clear it.
class SgnCfg : public ::testing::Test {
protected:
    ~SgnCfg() override { CfgData = saved; }
    s_Cfg saved = CfgData;
    SgnCfgModel m;
    // Starting values that no row index and no requested action share, so a test can tell whether
    // OnKey set them.
    int show = -1;
    SgnCfgAction action = SgnCfgAction::None;
};

TEST_F(SgnCfg, InitTakesGroupsFromFlags2AndRowsFromTheirWords) {
    CfgData.Clear();
    CfgData.SetFlags(0x00040001);               // 1.1 and 1.5
    CfgData.SetFlags2(0x20000000 | 0x00000001); // group 2 expanded, 2.4 on
    CfgData.SetAdmPeriodMs(60000);
    CfgData.SetAdmPeriod(EncodeTime(0, 1, 0, 0));
    m.InitFlags(false);
    m.MarkGroups(0);
    EXPECT_EQ(m.LineCount, 22);
    EXPECT_EQ(m.PeriodRow, kAutoSave);
    EXPECT_EQ(m.BackgroundRow, kBackground);
    EXPECT_DOUBLE_EQ(m.PeriodTime, EncodeTime(0, 1, 0, 0));
    struct Case {
        int line;
        bool on;
        bool hidden;
        int image;
    } cases[] = {
        {kGroup1, false, false, eil16x16_BkClsY}, {kRememberStart, true, true, eil16x16_CbChkd},
        {kAutoSave, true, true, eil16x16_CbChkd}, {kGroup2, false, false, eil16x16_BkOpnY},
        {kGrid, true, false, eil16x16_CbChkd},    {kBackground, false, false, eil16x16_CbUnch},
        {kGroup3, false, false, eil16x16_BkClsY}, {kLastRow, false, true, eil16x16_CbUnch},
    };
    // For a header, expansion shows in the picture and in the rows below it, not in IsOn: group 2
    // is open and still reports false. Auto-save is on yet hidden, because its group is collapsed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(m.IsOn(c.line), c.on);
        EXPECT_EQ(m.Hidden(c.line), c.hidden);
        EXPECT_EQ(m.LineImage(c.line), c.image);
    }
    EXPECT_FALSE(m.AllExpanded);
    // A group holding a row that is on is shown bold and italic.
    EXPECT_EQ(m.LineText(kGroup1), "\x01S10\x02ЖК\x01"
                                   "1. Загальні");
    // Group 3 has no row on and so lacks the second style letter; in group 1 the rows that count,
    // 1.1 and 1.5, are hidden ones. The literal is split after \x01 because a hex escape takes in
    // every hex digit that follows, and the caption begins with a digit.
    EXPECT_EQ(m.LineText(kGroup3), "\x01S10\x02Ж\x01"
                                   "3. Робота з будовами");
    EXPECT_EQ(m.LineText(kGrid), "2.4 Відображення таблиць з сіткою");
}

TEST_F(SgnCfg, RestrictedExpandsEveryGroupAndRefusesGroupKeys) {
    CfgData.Clear();
    m.InitFlags(true);
    m.MarkGroups(0);
    EXPECT_TRUE(m.AllExpanded);
    for (int i = 0; i < m.LineCount; ++i) EXPECT_FALSE(m.Hidden(i)) << i;
    // CfgData was cleared, so the open groups come from the argument of InitFlags and not from
    // stored bits. The keys that would fold them return 0, while Ins still switches a row.
    for (uint16_t key : {kKeyEnter, kKeyF2, kKeyF3}) EXPECT_EQ(m.OnKey(key, kGroup1, show, action), 0);
    EXPECT_EQ(m.OnKey(kKeyIns, kUpdates, show, action), rfRemeasure);
    EXPECT_TRUE(m.IsOn(kUpdates));
}

TEST_F(SgnCfg, KeysSwitchRowsAndGroups) {
    CfgData.Clear();
    m.InitFlags(false);
    m.MarkGroups(0);
    EXPECT_TRUE(m.AllCollapsed);
    EXPECT_EQ(m.OnKey(kKeyEnter, kGroup2, show, action), rfRemeasureTarget);
    // Expanding a group asks for its first row to be brought into view, here row 7.
    EXPECT_EQ(show, kGroup2 + 1);
    EXPECT_FALSE(m.Hidden(kGrid));
    EXPECT_EQ(m.OnKey(kKeyIns, kGrid, show, action), rfRemeasure);
    EXPECT_TRUE(m.IsOn(kGrid));
    // Position 5 is a byte offset: the marker before the style letters is \x01, S, 1, 0 and \x02.
    EXPECT_EQ(m.LineText(kGroup2).find("ЖК"), 5u);
    EXPECT_EQ(m.OnKey(kKeyF2, kGrid, show, action), rfRemeasureTarget);
    EXPECT_TRUE(m.AllExpanded);
    EXPECT_FALSE(m.AllCollapsed);
    EXPECT_EQ(m.OnKey(kKeyF3, kGrid, show, action), rfRemeasureTarget);
    EXPECT_EQ(show, kGroup2); // the row's group header is the last line shown at or before it
    EXPECT_TRUE(m.AllCollapsed);
    EXPECT_EQ(m.OnKey(kKeyEsc, kGrid, show, action), 0);
    EXPECT_EQ(action, SgnCfgAction::None);
}

TEST_F(SgnCfg, CollapsingOneOfFourExpandedGroupsKeepsTheAllExpandedMark) {
    CfgData.Clear();
    m.InitFlags(false);
    m.MarkGroups(1);
    SgnCfgMenu menu;
    m.Popup(kGroup1, menu);
    EXPECT_FALSE(menu.AllExpandEnabled);
    m.OnKey(kKeyEnter, kGroup4, show, action);
    // The mark stays set after a single group is collapsed, and the menu follows it: expanding all
    // remains disabled although the last row is now hidden. A change that recomputes the mark on
    // each key breaks this test.
    EXPECT_TRUE(m.AllExpanded);
    EXPECT_TRUE(m.Hidden(kLastRow));
    menu = {};
    m.Popup(kGroup4, menu);
    EXPECT_FALSE(menu.AllExpandEnabled);
    EXPECT_TRUE(menu.AllCollapseEnabled);
    EXPECT_FALSE(menu.SetSgnEnabled);
    EXPECT_EQ(menu.ExpandCaption, "Розгорнути");
    // The same menu object is filled again from here on, so Popup has to overwrite the captions
    // and enabled marks of the row before. A caption names what the command would do next, not the
    // present state.
    m.Popup(kGroup1, menu);
    EXPECT_EQ(menu.ExpandCaption, "Згорнути");
    m.Popup(kUpdates, menu);
    EXPECT_FALSE(menu.ExpandEnabled);
    EXPECT_TRUE(menu.SetSgnEnabled);
    EXPECT_EQ(menu.SetSgnCaption, "Встановити ознаку");
    m.OnKey(kKeyIns, kUpdates, show, action);
    m.Popup(kUpdates, menu);
    EXPECT_EQ(menu.SetSgnCaption, "Скинути ознаку");
}

TEST_F(SgnCfg, ClicksSwitchFlagRowsInTheirPictureColumnOnly) {
    CfgData.Clear();
    m.InitFlags(false);
    // Column 0 holds the picture. A header does not switch even there; it answers to a double
    // click, which maps to Enter, while a flag row maps to Ins.
    EXPECT_TRUE(m.ClickSwitches(kUpdates, 0));
    EXPECT_FALSE(m.ClickSwitches(kUpdates, 1));
    EXPECT_FALSE(m.ClickSwitches(kGroup1, 0));
    EXPECT_EQ(m.DoubleClickKey(kGroup1), kKeyEnter);
    EXPECT_EQ(m.DoubleClickKey(kUpdates), kKeyIns);
}

TEST_F(SgnCfg, FindPassesOverGroupsWrapsAndTakesLatinLookAlikes) {
    CfgData.Clear();
    m.InitFlags(false);
    struct Step {
        const char* text;
        // A search runs from the row after the last hit to the end. With no hit it gives -1 and
        // the next one starts at the top, as after rows 7 and 8. If the last hit was row 21,
        // nothing is left below it, so the search goes to the top at once without a -1 between.
        std::vector<int> rows; // successive searches; -1 = none found, start over
    } steps[] = {
        {"нді", {20, 21, 20}},                            // the group "4. НДІ" itself is never found
        {"сеанс", {21, 21}},                              // found in the last row: the next search wraps
        {"ABTOMAT", {kUpdates, kAutoSave, -1, kUpdates}}, // Latin look-alikes find Cyrillic
        {"заголовками", {7, 8, -1}},
        {"немає такого", {-1, -1}},
        {"", {-1, -1}}, // Enter in the empty box, whose button is disabled
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        m.SetFindText(s.text);
        EXPECT_EQ(*s.text != '\0', m.FindEnabled());
        for (int row : s.rows) EXPECT_EQ(m.FindNext(), row);
    }
}

TEST_F(SgnCfg, ApplyStoresChangedRowsAndCollectsTheirExtraBits) {
    CfgData.Clear();
    CfgData.SetFlags(0x00100000); // 1.4 on
    m.InitFlags(false);
    m.MarkGroups(0);
    uint32_t changed = 0;
    m.ApplyFlags(changed);
    // Only rows that differ from their stored bit count as changed, so applying an untouched model
    // reports nothing.
    EXPECT_EQ(changed, 0u); // every row matches its word
    EXPECT_EQ(CfgData.Flags(), 0x00100000u);

    int show = 0;
    m.OnKey(kKeyIns, kUpdates, show, action);  // off: extra 0x800
    m.OnKey(kKeyIns, 2, show, action);         // 1.2 on: extra 0x80
    m.OnKey(kKeyEnter, kGroup3, show, action); // expanded: Flags2 0x40000000, extra 0x1000
    m.ApplyFlags(changed);
    // One extra bit for each of the three changes, whether the row went on or off, together
    // 0x1880. The flag words hold other bits: 1.4 has lost 0x100000 and 1.2 has gained 0x10000.
    EXPECT_EQ(changed, 0x800u | 0x80u | 0x1000u);
    EXPECT_EQ(CfgData.Flags(), 0x00010000u);
    EXPECT_EQ(CfgData.Flags2(), 0x40000000u);
}

TEST_F(SgnCfg, AutoSavePeriodComesFromHoursAndMinutes) {
    CfgData.Clear();
    m.InitFlags(false);
    m.OnKey(kKeyIns, kAutoSave, show, action);
    m.PeriodTime = EncodeTime(1, 30, 45, 0); // the seconds do not count
    uint32_t changed = 0;
    m.ApplyFlags(changed);
    // 1 h 30 min is 90 minutes of 60000 ms, or 5400000. The 45 seconds are dropped here but kept
    // in AdmPeriod, which stores the chosen time as it is.
    EXPECT_EQ(CfgData.AdmPeriodMs(), 5400000u);
    EXPECT_DOUBLE_EQ(CfgData.AdmPeriod(), EncodeTime(1, 30, 45, 0));
    EXPECT_EQ(changed, 0x400u);
    EXPECT_EQ(TAdmWriter::Timer(), nullptr); // the writer's final flush deleted it
    EXPECT_EQ(TAdmWriter::InstanceCount(), 0);
    EXPECT_EQ(PeriodMsOf(EncodeTime(0, 5, 59, 999)), 300000u);
}

TEST_F(SgnCfg, AutoSaveRowOffKeepsThePeriod) {
    CfgData.Clear();
    CfgData.SetAdmPeriodMs(600000);
    m.InitFlags(false);
    m.PeriodTime = EncodeTime(2, 0, 0, 0);
    uint32_t changed = 0;
    m.ApplyFlags(changed);
    // With the row off, the two hours in PeriodTime, which would be 7200000 ms, are ignored.
    EXPECT_EQ(CfgData.AdmPeriodMs(), 600000u);
}

// A damaged settings file whose period is no number leaves the picker at 00:00, as the form's picker
// does: the row on, the period of 00:00 replaces the stored one.
TEST_F(SgnCfg, APeriodThatIsNoNumberIsTakenAsMidnight) {
    for (double period : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(period);
        CfgData.Clear();
        // The row has to be on: if it were off, ApplyFlags would keep the stored period and the
        // replacement by 0 would not show.
        CfgData.SetFlags(kCfgPeriodicSaving);
        CfgData.SetAdmPeriodMs(1800000);
        CfgData.SetAdmPeriod(period);
        m.InitFlags(true);
        EXPECT_EQ(m.PeriodTime, 0.0);
        uint32_t changed = 0;
        m.ApplyFlags(changed);
        EXPECT_EQ(CfgData.AdmPeriodMs(), 0u);
        EXPECT_EQ(CfgData.AdmPeriod(), 0.0);
    }
}

TEST_F(SgnCfg, ColoursSwitchRestoreAndStore) {
    CfgData.Clear();
    for (int i = 0; i < kLineColours; ++i) CfgData.SetLineColors(i, kDefaultLineColour);
    CfgData.SetLineColorOn(3, 1);
    // Entry 3 alone departs from the default colour, which gives RestoreColours something to undo.
    CfgData.SetLineColors(3, 0x0000FF);
    m.InitColours();
    EXPECT_EQ(m.LineCount, 15);
    EXPECT_TRUE(m.IsOn(3));
    EXPECT_EQ(m.LineImage(3), eil16x16_CbChkd);
    EXPECT_EQ(m.LineText(10), "ЗВР (тільки для будов C)");
    EXPECT_EQ(m.OnKey(kKeyEnter, 3, show, action), rfResized);
    EXPECT_EQ(action, SgnCfgAction::ChooseColour);
    EXPECT_EQ(m.OnKey(kKeyEsc, 3, show, action), 0);
    // In this list Esc asks the caller to go back to the flags; in the flag list it leaves action
    // at None.
    EXPECT_EQ(action, SgnCfgAction::ReturnToFlags);
    // The list has no groups: the keys of the groups leave every entry shown.
    for (uint16_t key : {kKeyF2, kKeyF3}) EXPECT_EQ(m.OnKey(key, 3, show, action), 0);
    for (int i = 0; i < m.LineCount; ++i) EXPECT_FALSE(m.Hidden(i)) << i;
    EXPECT_EQ(m.DoubleClickKey(0), kKeyEnter);
    EXPECT_TRUE(m.ClickSwitches(0, 0));
    SgnCfgMenu menu;
    m.Popup(3, menu);
    EXPECT_EQ(menu.SetSgnCaption, "Скинути ознаку");

    m.OnKey(kKeyIns, 0, show, action);
    uint32_t changed = 0;
    m.StoreColours(changed);
    // Switching entry 0 on reaches CfgData but sets no bit in changed. The bit 0x1000 appears only
    // at the second store, after RestoreColours has put entry 3 back to the default colour.
    EXPECT_EQ(changed, 0u);
    EXPECT_EQ(CfgData.LineColorOn(0), 1);
    m.RestoreColours();
    m.StoreColours(changed);
    EXPECT_EQ(changed, 0x1000u);
    EXPECT_EQ(CfgData.LineColors(3), kDefaultLineColour);
}

} // namespace
