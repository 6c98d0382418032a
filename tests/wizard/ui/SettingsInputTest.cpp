// The flags of the settings form worked through the grid's own input: keys and mouse messages posted to
// the grid's window at the points where its rows stand, checked by the rows' states, the controls over
// the rows and what cfg.zol gets.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "UiHelpers.h"
#include "recfile/Settings.h"

namespace {

constexpr int kStartGroup = 0, kRemember = 1, kOneNumbering = 2, kDestroy = 3, kAutoSaveRow = 5;
constexpr int kScreenGroup = 6, kBuildsTitles = 7, kBackgroundRow = 12, kBuildsGroup = 13;
constexpr int kBaseGroup = 19, kLastRow = 21;
constexpr int kPictureColumn = 0, kCaptionColumn = 1;

// The window whose popup menu the timer below works: it picks the menu's first item.
HWND menuOwner = nullptr;

void CALLBACK PickFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!OpenMenu()) return;
    KillTimer(nullptr, timer);
    for (WORD vk : {VK_DOWN, VK_RETURN}) {
        PostMessageW(menuOwner, WM_KEYDOWN, vk, 1);
        PostMessageW(menuOwner, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    }
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!OpenMenu()) return;
    KillTimer(nullptr, timer);
    EndMenu();
}

class SettingsInputTest : public SettingsFixture {
protected:
    // A key in the grid, which has the focus from the click into it that comes first.
    static void Key(TZTable& grid, WORD vk) {
        EXPECT_TRUE(HasFocus(grid.Handle())) << "a key goes to the window with the focus";
        KeyToFocus(vk);
    }
    // The page row that shows line, -1 when none does.
    static int SlotOf(const TZTable& grid, int line) {
        for (int i = 0; i < grid.PageRowCount(); ++i)
            if (grid.PageLines()[static_cast<size_t>(i)] == line) return i;
        return -1;
    }
    // A point in the middle of line's row, in column col; the line must stand on the page.
    static POINT At(const TZTable& grid, int line, int col) {
        const int slot = SlotOf(grid, line);
        EXPECT_GE(slot, 0) << "line " << line << " is not on the page";
        if (slot < 0) return {0, 0};
        const TZCell& cell = *grid.ShapCells()[static_cast<size_t>(grid.ShapHeadCount() + col)];
        const int top = grid.RowTops()[static_cast<size_t>(slot)];
        const int bottom = grid.RowTops()[static_cast<size_t>(slot + 1)];
        return {cell.Inner.Left + 4, grid.DataRect().Top + (top + bottom) / 2};
    }
    static void Click(TZTable& grid, int line, int col) {
        const POINT p = At(grid, line, col);
        ClickAt(grid.Handle(), p.x, p.y);
    }
    static void DoubleClick(TZTable& grid, int line, int col) {
        const POINT p = At(grid, line, col);
        DoubleClickAt(grid.Handle(), p.x, p.y);
    }
    // A right click of the display on line: the popup menu opens, and proc works it from within its
    // loop.
    static void RightClick(TZTable& grid, int line, TIMERPROC proc) {
        const POINT p = At(grid, line, kCaptionColumn);
        menuOwner = grid.Handle();
        SetTimer(nullptr, 0, 20, proc);
        RealPressAt(grid.Handle(), p.x, p.y, 3);
        RealReleaseAt(grid.Handle(), p.x, p.y, 3);
    }
    // Presses a key until the cursor stands on line, at most limit times.
    static void KeyTo(TZTable& grid, WORD vk, int line, int limit = 30) {
        for (int i = 0; i < limit && grid.CurLine() != line; ++i) Key(grid, vk);
        EXPECT_EQ(line, grid.CurLine());
    }
    static std::vector<int> HiddenLines(TZTable& grid) {
        std::vector<int> hidden;
        for (int i = 0; i < grid.LineCount(); ++i)
            if (grid.IsLineHidden(i)) hidden.push_back(i);
        return hidden;
    }
    // The picker stands at the right end of its row, or is hidden when the row is not on the page.
    static void ExpectPickerInItsRow(TfrSgnCfg& flags) {
        TZTable& grid = *flags.tbCfg;
        TDateTimePicker& picker = *flags.AutoDtTm;
        const int slot = SlotOf(grid, kAutoSaveRow);
        if (slot < 0 || grid.IsLineHidden(kAutoSaveRow)) {
            EXPECT_FALSE(picker.Visible()) << "the picker stays where its row has gone";
            return;
        }
        ASSERT_TRUE(picker.Visible());
        const int top = grid.Top() + grid.DataRect().Top + grid.RowTops()[static_cast<size_t>(slot)];
        const int bottom = grid.Top() + grid.DataRect().Top + grid.RowTops()[static_cast<size_t>(slot + 1)];
        EXPECT_GE(picker.Top(), top);
        EXPECT_LE(picker.Top() + picker.Height(), bottom + 1);
        EXPECT_EQ(grid.ShapCells()[1]->Inner.Right, picker.Left() + picker.Width());
    }
};

TEST_F(SettingsInputTest, ArrowsInsAndClicksSwitchTheFlagsThatCfgZolGets) {
    bool remember = false, numbering = false, destroy = false, titles = false;
    const s_Cfg written = WhileShown([&](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        SgnCfgModel& model = flags.Model;
        remember = model.IsOn(kRemember);
        numbering = model.IsOn(kOneNumbering);
        destroy = model.IsOn(kDestroy);
        titles = model.IsOn(kBuildsTitles);
        ASSERT_EQ(0, grid.CurLine());

        // Down to 1.1 and Ins: switched; Ins again: back; Ins once more: switched.
        Key(grid, VK_DOWN);
        EXPECT_EQ(kRemember, grid.CurLine());
        for (bool expected : {!remember, remember, !remember}) {
            Key(grid, VK_INSERT);
            EXPECT_EQ(expected, model.IsOn(kRemember));
        }
        // A click in the picture column makes the row current and switches it.
        Click(grid, kOneNumbering, kPictureColumn);
        EXPECT_EQ(kOneNumbering, grid.CurLine());
        EXPECT_EQ(!numbering, model.IsOn(kOneNumbering));
        // A click on the caption only makes the row current.
        Click(grid, kDestroy, kCaptionColumn);
        EXPECT_EQ(kDestroy, grid.CurLine());
        EXPECT_EQ(destroy, model.IsOn(kDestroy));
        // A double click on the caption switches the row.
        DoubleClick(grid, kBuildsTitles, kCaptionColumn);
        EXPECT_EQ(kBuildsTitles, grid.CurLine());
        EXPECT_EQ(!titles, model.IsOn(kBuildsTitles));
        // Up moves back; a group header does not switch and, in the setup, stays expanded.
        KeyTo(grid, VK_UP, kScreenGroup);
        Click(grid, kScreenGroup, kPictureColumn);
        DoubleClick(grid, kScreenGroup, kCaptionColumn);
        for (WORD vk : {VK_RETURN, VK_F2, VK_F3}) Key(grid, vk);
        EXPECT_EQ(kScreenGroup, grid.CurLine());
        EXPECT_EQ(std::vector<int>{}, HiddenLines(grid));
        EXPECT_EQ(!titles, model.IsOn(kBuildsTitles));
    });
    EXPECT_EQ(!remember, (written.Flags() & 0x00000001u) != 0);
    EXPECT_EQ(!numbering, (written.Flags() & 0x00010000u) != 0);
    EXPECT_EQ(destroy, (written.Flags2() & 0x00000002u) != 0);
    EXPECT_EQ(!titles, (written.Flags() & 0x00200000u) != 0);
}

// A double click in the picture column is a click and a double click: the flag switches twice, so it
// stands as before, and the click is reported once.
TEST_F(SettingsInputTest, ADoubleClickOnAFlagsPictureSwitchesItTwice) {
    bool remember = false;
    int clicks = 0;
    const s_Cfg written = WhileShown([&](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        remember = flags.Model.IsOn(kRemember);
        grid.TabOnClick = [&clicks, click = grid.TabOnClick](TObject* sender, int line, int col) {
            ++clicks;
            click(sender, line, col);
        };
        const POINT p = At(grid, kRemember, kPictureColumn);
        DoubleClickAt(grid.Handle(), p.x, p.y);
        EXPECT_EQ(kRemember, grid.CurLine());
        EXPECT_EQ(remember, flags.Model.IsOn(kRemember));
    });
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(remember, (written.Flags() & 0x00000001u) != 0);
}

TEST_F(SettingsInputTest, ThePopupMenuSwitchesTheFlagUnderTheMouse) {
    bool remember = false, destroy = false;
    const s_Cfg written = WhileShown([&](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        remember = flags.Model.IsOn(kRemember);
        destroy = flags.Model.IsOn(kDestroy);
        // The menu opens on the row under the mouse and names what its item does there.
        RightClick(grid, kRemember, PickFirstItem);
        EXPECT_EQ(kRemember, grid.CurLine());
        EXPECT_EQ(remember ? "Скинути ознаку" : "Встановити ознаку", flags.mSetSgn->Caption);
        EXPECT_EQ(!remember, flags.Model.IsOn(kRemember));
        // On a group header it has nothing to switch.
        RightClick(grid, kScreenGroup, CloseMenu);
        EXPECT_EQ(kScreenGroup, grid.CurLine());
        EXPECT_FALSE(flags.mSetSgn->Enabled);
        // Closed there, it keeps no flag row from switching by Ins.
        KeyTo(grid, VK_UP, kDestroy);
        Key(grid, VK_INSERT);
        EXPECT_EQ(!destroy, flags.Model.IsOn(kDestroy));
    });
    EXPECT_EQ(!remember, (written.Flags() & 0x00000001u) != 0);
    EXPECT_EQ(!destroy, (written.Flags2() & 0x00000002u) != 0);
}

TEST_F(SettingsInputTest, ThePeriodPickerFollowsItsRowAsThePageMoves) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        ASSERT_TRUE(flags.Model.IsOn(kAutoSaveRow));
        ExpectPickerInItsRow(flags);
        // Down to the last flag: the page moves on, past the period's row.
        KeyTo(grid, VK_DOWN, kLastRow);
        EXPECT_GT(grid.PageLines()[0], 0) << "the flags fit on one page: nothing to follow";
        ExpectPickerInItsRow(flags);
        // Back up, row by row: the picker comes back into its row and moves with it.
        for (int line = kLastRow - 1; line >= 0; --line) {
            Key(grid, VK_UP);
            EXPECT_EQ(line, grid.CurLine());
            ExpectPickerInItsRow(flags);
        }
        // The wheel and the slider move the page as well.
        for (int i = 0; i < kLastRow; ++i)
            PostMessageW(grid.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
        PumpUntilIdle();
        EXPECT_EQ(kLastRow, grid.CurLine());
        EXPECT_GT(grid.PageLines()[0], 0);
        ExpectPickerInItsRow(flags);
        ASSERT_NE(nullptr, grid.Slider);
        const auto slider = reinterpret_cast<LPARAM>(grid.Slider->Handle());
        while (grid.PageLines()[0] > 0 && grid.CurLine() > 0) {
            const int top = grid.PageLines()[0], line = grid.CurLine();
            PostMessageW(grid.Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), slider);
            PumpUntilIdle();
            ASSERT_TRUE(grid.PageLines()[0] < top || grid.CurLine() < line)
                << "the slider does not move the page";
            ExpectPickerInItsRow(flags);
        }
        // Switched off the picker goes, switched on it comes back.
        KeyTo(grid, VK_DOWN, kAutoSaveRow);
        Key(grid, VK_INSERT);
        EXPECT_FALSE(flags.AutoDtTm->Visible());
        Key(grid, VK_INSERT);
        ExpectPickerInItsRow(flags);
        // In its row the picker takes the period: its hours clicked and stepped up from 00:30.
        HWND picker = flags.AutoDtTm->Handle();
        const LPARAM hours = MAKELPARAM(6, flags.AutoDtTm->Height() / 2);
        PostMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, hours);
        PostMessageW(picker, WM_LBUTTONUP, 0, hours);
        PostMessageW(picker, WM_KEYDOWN, VK_UP, 1);
        PostMessageW(picker, WM_KEYUP, VK_UP, static_cast<LPARAM>(0xC0000001u));
        PumpUntilIdle();
    });
    EXPECT_EQ(5400000u, written.AdmPeriodMs());
}

TEST_F(SettingsInputTest, GroupsExpandAndCollapseByEnterDoubleClickF2AndF3) {
    WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        // The frame as the program shows it, where the groups may be collapsed.
        flags.InitFlags(false);
        PumpUntilIdle();
        ASSERT_EQ(0, grid.CurLine());
        Key(grid, VK_F2);
        EXPECT_EQ(std::vector<int>{}, HiddenLines(grid));
        EXPECT_TRUE(flags.Model.AllExpanded);

        // Enter on the first group collapses it: its rows and the picker go.
        Key(grid, VK_RETURN);
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), HiddenLines(grid));
        EXPECT_FALSE(flags.AutoDtTm->Visible());
        // One of four collapsed: the all-expanded mark stays.
        EXPECT_TRUE(flags.Model.AllExpanded);
        // Down passes over the hidden rows to the next group.
        Key(grid, VK_DOWN);
        EXPECT_EQ(kScreenGroup, grid.CurLine());
        // A double click on the second group collapses it too, one on the first expands that again.
        DoubleClick(grid, kScreenGroup, kCaptionColumn);
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}), HiddenLines(grid));
        DoubleClick(grid, kStartGroup, kCaptionColumn);
        EXPECT_EQ((std::vector<int>{7, 8, 9, 10, 11, 12}), HiddenLines(grid));
        // The release after the double click is no click: the cursor stays on the first row the
        // expanded group shows.
        EXPECT_EQ(kStartGroup + 1, grid.CurLine());
        ExpectPickerInItsRow(flags);
        // A click on a group's picture neither switches nor collapses it.
        Click(grid, kScreenGroup, kPictureColumn);
        EXPECT_EQ(kScreenGroup, grid.CurLine());
        EXPECT_EQ((std::vector<int>{7, 8, 9, 10, 11, 12}), HiddenLines(grid));

        // F3 collapses every group: the cursor steps from header to header.
        Key(grid, VK_F3);
        EXPECT_TRUE(flags.Model.AllCollapsed);
        EXPECT_EQ(18u, HiddenLines(grid).size());
        EXPECT_FALSE(flags.AutoDtTm->Visible());
        KeyTo(grid, VK_UP, kStartGroup);
        for (int header : {kScreenGroup, kBuildsGroup, kBaseGroup}) {
            Key(grid, VK_DOWN);
            EXPECT_EQ(header, grid.CurLine());
        }
        // F2 expands them all again and keeps the cursor on its header.
        Key(grid, VK_F2);
        EXPECT_EQ(std::vector<int>{}, HiddenLines(grid));
        EXPECT_EQ(kBaseGroup, grid.CurLine());
        EXPECT_TRUE(flags.Model.AllExpanded);
    });
}

TEST_F(SettingsInputTest, TheFindBoxTakesTypedTextAndExpandsToTheRowItFinds) {
    WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        flags.InitFlags(false);
        PumpUntilIdle();
        Key(grid, VK_F3);
        ASSERT_TRUE(flags.Model.AllCollapsed);
        HWND edit = flags.EdFind->Handle();
        // Enter in the empty box looks for nothing: the cursor and the collapsed groups stay.
        const int line = grid.CurLine();
        ClickAt(edit, 5, 5);
        ASSERT_EQ(edit, GetFocus());
        KeyToFocus(VK_RETURN);
        EXPECT_EQ(line, grid.CurLine());
        EXPECT_TRUE(flags.Model.AllCollapsed);
        TypeToFocus("ФОН");
        EXPECT_EQ("ФОН", flags.EdFind->Text());
        EXPECT_TRUE(flags.kFind->Enabled());
        PostMessageW(flags.kFind->Handle(), BM_CLICK, 0, 0);
        PumpUntilIdle();
        EXPECT_EQ(kBackgroundRow, grid.CurLine());
        EXPECT_EQ(std::vector<int>{}, HiddenLines(grid));
        EXPECT_GE(SlotOf(grid, kBackgroundRow), 0);
        // Enter in the box searches on: past the only match the search starts over, then finds it.
        grid.SetFocus();
        ASSERT_TRUE(WaitForFocus(grid.Handle()));
        Key(grid, VK_UP);
        ClickAt(edit, 5, 5);
        for (int expected : {kBackgroundRow - 1, kBackgroundRow}) {
            KeyToFocus(VK_RETURN);
            EXPECT_EQ(expected, grid.CurLine());
        }
    });
}

TEST_F(SettingsInputTest, TheLineColoursSwitchByClickAndKeepTheirFirstColumn) {
    bool third = false, fifth = false, sixth = false;
    const s_Cfg written = WhileShown([&](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TfrSgnCfg& colours = *form.ColourFrame;
        TZTable& grid = *flags.tbCfg;
        KeyTo(grid, VK_DOWN, kBackgroundRow);
        if (!flags.Model.IsOn(kBackgroundRow)) Key(grid, VK_INSERT);
        ASSERT_TRUE(flags.kDopColor->Visible());
        PostMessageW(flags.kDopColor->Handle(), BM_CLICK, 0, 0);
        PumpUntilIdle();
        ASSERT_TRUE(colours.Visible());
        TZTable& list = *colours.tbCfg;
        EXPECT_EQ(1, list.ColumnLock);
        third = colours.Model.IsOn(2);
        fifth = colours.Model.IsOn(4);
        sixth = colours.Model.IsOn(5);
        // A click on an entry's colour makes it current in the first column and does not switch it.
        Click(list, 2, kCaptionColumn);
        EXPECT_EQ(2, list.CurLine());
        EXPECT_EQ(0, list.CurColumn());
        EXPECT_EQ(third, colours.Model.IsOn(2));
        // Right stays in the first column; a click on the picture switches; so does Ins.
        Key(list, VK_RIGHT);
        EXPECT_EQ(0, list.CurColumn());
        Click(list, 4, kPictureColumn);
        EXPECT_EQ(4, list.CurLine());
        EXPECT_EQ(!fifth, colours.Model.IsOn(4));
        Key(list, VK_DOWN);
        EXPECT_EQ(5, list.CurLine());
        Key(list, VK_INSERT);
        EXPECT_EQ(!sixth, colours.Model.IsOn(5));
        // Enter, or a double click on an entry, opens the colour dialog for it.
        int dialogs = 0;
        const auto closeDialog = [&] {
            const auto dialog = [&form] {
                HWND h = GetForegroundWindow();
                return h != form.Handle() && h != nullptr;
            };
            LaterWhen(dialog, [&dialogs] {
                ++dialogs;
                PostMessageW(GetForegroundWindow(), WM_COMMAND, IDOK, 0);
            });
        };
        closeDialog();
        Key(list, VK_RETURN);
        EXPECT_EQ(1, dialogs);
        closeDialog();
        DoubleClick(list, 1, kCaptionColumn);
        EXPECT_EQ(2, dialogs);
        DropLaterActions();
        EXPECT_EQ(1, list.CurLine());
        EXPECT_EQ(0, list.CurColumn());
        // The button below the list gives every entry its default colour back.
        ASSERT_NE(kDefaultLineColour, LineColourTable[1].Colour);
        PostMessageW(colours.Restore1->Handle(), BM_CLICK, 0, 0);
        PumpUntilIdle();
        for (const LineColourEntry& e : LineColourTable) EXPECT_EQ(kDefaultLineColour, e.Colour) << e.Caption;
        // Esc in the list, which has the focus again from a click, goes back to the flags, whose grid
        // has no current column.
        Click(list, 1, kCaptionColumn);
        Key(list, VK_ESCAPE);
        EXPECT_TRUE(flags.Visible());
        EXPECT_FALSE(colours.Visible());
        EXPECT_EQ(0, grid.ColumnLock);
        EXPECT_TRUE(grid.TabType);
    });
    EXPECT_EQ(third, written.LineColorOn(2) != 0);
    EXPECT_EQ(!fifth, written.LineColorOn(4) != 0);
    EXPECT_EQ(!sixth, written.LineColorOn(5) != 0);
    for (int i = 0; i < kLineColours; ++i) EXPECT_EQ(kDefaultLineColour, written.LineColors(i)) << i;
}

} // namespace

// With real input: Tab enters each group of radio buttons once, on its checked button; the arrows
// move and check within the group.
TEST_F(SettingsInputTest, TabEntersEachGroupOfRadioButtonsOnceOnItsCheckedButton) {
    WhileShown([](TFNstr& form) {
        TZRadioButton* scale = form.YesScale->Checked() ? form.YesScale : form.NoScale;
        TZRadioButton* otherScale = scale == form.YesScale ? form.NoScale : form.YesScale;
        TZRadioButton* number = form.SelNumMax->Checked() ? form.SelNumMax : form.SelNumFree;
        TZRadioButton* otherNumber = number == form.SelNumMax ? form.SelNumFree : form.SelNumMax;
        RealClickAt(scale->Handle(), 5, 8);
        ASSERT_TRUE(WaitForFocus(scale->Handle()));
        RealKey("Tab");
        EXPECT_TRUE(WaitForFocus(number->Handle())) << "the unchecked scale button is no tab stop";
        RealKey("Tab");
        EXPECT_FALSE(HasFocus(otherNumber->Handle())) << "the unchecked number button is no tab stop";
        EXPECT_FALSE(otherNumber->Checked());
        RealKey("shift+Tab");
        EXPECT_TRUE(WaitForFocus(number->Handle()));
        RealKey("shift+Tab");
        EXPECT_TRUE(WaitForFocus(scale->Handle()));
        RealKey(scale == form.YesScale ? "Right" : "Left");
        EXPECT_TRUE(WaitForFocus(otherScale->Handle()));
        EXPECT_TRUE(otherScale->Checked());
        EXPECT_FALSE(scale->Checked());
        RealKey("Tab");
        EXPECT_TRUE(WaitForFocus(number->Handle()));
        RealKey("shift+Tab");
        EXPECT_TRUE(WaitForFocus(otherScale->Handle())) << "entered on the button checked now";
    });
}
