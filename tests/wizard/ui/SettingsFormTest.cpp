// The settings form: its texts, its choices and what it writes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "SettingsFixture.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/Scaling.h"
#include "recfile/Settings.h"
#include "rtl/DateTime.h"
#include "support/WaitFactor.h"
#include "wizard/PageIds.h"
#include "wizard/SgnCfgFrame.h"
#include "wizard/WizardGlobals.h"
#include "wizard/engine/AdmWriter.h"

namespace {

// Opens the settings form through WhileShown and checks it on two sides: inside the callback, the
// controls while the form stands, and after it, the s_Cfg that WhileShown returns as written.
// Input arrives as direct handler calls, posted messages or real mouse presses, and what opens a
// modal loop needs its helper queued beforehand. The zoom paste test shares zoomEdit with the
// plain functions that work the menu. Rows count from 0 with the group headers included: header 1
// is row 0, so flag 1.4 is row 4, and header 2 is row 6, so flag 2.6 is row 12.
constexpr int kAutoSaveRow = 5, kBackgroundRow = 12, kUpdatesRow = 4;

// TEST_F takes the class name as the suite name, so this empty subclass gives these tests their
// own suite on the shared fixture.
class SettingsFormTest : public SettingsFixture {};

TEST_F(SettingsFormTest, ShowsItsTextsAndTheFlagsOfTheNewInstallation) {
    WhileShown([](TFNstr& form) {
        using namespace page_ids;
        driver::Window w(form.Handle());
        EXPECT_EQ("Встановлення ZOL-5 (3.11.0). Налаштування", w.Text());
        EXPECT_EQ("Налаштування", w.Control(kSettingsTitle).Text());
        // The scaling group's caption has a Latin "c" where "с" would stand.
        EXPECT_EQ("Ма\x63штабування", w.Control(kScaleGroup).Text());
        EXPECT_EQ("Увімкнути", w.Control(kYesScale).Text());
        EXPECT_EQ("Вимкнути", w.Control(kNoScale).Text());
        EXPECT_EQ("Автоматичний вибір рег. номера", w.Control(kNumberGroup).Text());
        EXPECT_EQ("Максимальний + 1", w.Control(kSelNumMax).Text());
        EXPECT_EQ("Перший вільний", w.Control(kSelNumFree).Text());
        EXPECT_TRUE(w.Control(kSelNumMax).Checked());
        EXPECT_EQ("Завдання масштабу для перегляду документів \"за замовчуванням\"",
                  w.Control(kZoomLabel).Text());
        // The leading spaces of the first two entries belong to the item text and must match
        // exactly.
        EXPECT_EQ((std::vector<std::string>{"  50 %", "  75 %", "100 %", "125 %", "150 %"}),
                  w.Control(kZoom).Items());
        // Zero-based, so 2 is "100 %"; ZoomIndex() counts the same way in the written settings.
        EXPECT_EQ(2, w.Control(kZoom).ItemIndex());
        EXPECT_EQ("Застосувати", w.Control(kApply).Text());

        TfrSgnCfg& flags = *form.FlagsFrame;
        EXPECT_TRUE(flags.Visible());
        EXPECT_FALSE(form.ColourFrame->Visible());
        EXPECT_FALSE(flags.pnRest->Visible());
        EXPECT_EQ("Контекст ознаки", flags.Label1->Caption());
        EXPECT_EQ("Шукати", flags.kFind->Caption());
        EXPECT_FALSE(flags.kFind->Enabled());
        EXPECT_EQ(22, flags.tbCfg->LineCount());
        EXPECT_EQ("Ознаки Налаштування", flags.tbCfg->ShapCells()[1]->Caption);
        // The setup's frame is restricted: every group stays expanded, only the flags switch.
        for (int i = 0; i < 22; ++i) EXPECT_FALSE(flags.tbCfg->IsLineHidden(i)) << i;
        struct Item {
            TMenuItem* item;
            const char* text;
            bool visible;
        } items[] = {{flags.mExpand, "Розгорнути\tEnter", false},
                     {flags.mSetSgn, "Встановити ознаку\tIns", true},
                     {flags.mAllExpand, "Розгорнути усе\tF2", false},
                     {flags.mAllCollapse, "Згорнути усе\tF3", false},
                     {flags.mExit, "Повернутися до ознак налаштування\tEsc", false}};
        // DisplayText() joins the caption and its shortcut with a tab, while Caption, read in the
        // popup test, is the text alone.
        for (const Item& i : items) {
            EXPECT_EQ(i.text, i.item->DisplayText());
            EXPECT_EQ(i.visible, i.item->Visible) << i.text;
        }
        // A new installation starts with update checks and periodic saving on, numbered 1.4 and 1.5.
        EXPECT_TRUE(flags.Model.IsOn(kUpdatesRow));
        EXPECT_TRUE(flags.Model.IsOn(kAutoSaveRow));
    });
}

TEST_F(SettingsFormTest, ThePeriodPickerStandsAtTheRightOfItsRowAndGivesThePeriod) {
    const s_Cfg written = WhileShown([this](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TDateTimePicker& picker = *flags.AutoDtTm;
        // A failed ASSERT leaves just this lambda; the checks after WhileShown still run.
        ASSERT_TRUE(picker.Visible());
        int h = 0, m = 0, s = 0, ms = 0;
        DecodeTime(picker.DateTime(), h, m, s, ms);
        EXPECT_EQ(0, h);
        EXPECT_EQ(30, m);
        // At the right end of the grid's caption column, within the grid.
        const TZCell& caption = *flags.tbCfg->ShapCells()[1];
        EXPECT_EQ(caption.Inner.Right, picker.Left() + picker.Width());
        EXPECT_GT(picker.Top(), flags.tbCfg->Top());
        SaveShot(form.Handle(), "settings-flags.png");
        // The whole part of a date-time value is the day and the fraction the time, so floor()
        // keeps the picker's date and replaces the time alone.
        picker.SetDateTime(std::floor(picker.DateTime()) + EncodeTime(1, 30, 45, 0));
    });
    // The seconds are dropped: 01:30:45 gives 90 * 60 * 1000 = 5400000 ms, not 5445000.
    EXPECT_EQ(5400000u, written.AdmPeriodMs());
    // The writer made a timer for the new period and its final flush deleted it again.
    EXPECT_EQ(nullptr, TAdmWriter::Timer());
    EXPECT_EQ(0, TAdmWriter::InstanceCount());
}

TEST_F(SettingsFormTest, ClicksKeysAndThePopupSwitchTheFlagUnderTheCursor) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TZTable& grid = *flags.tbCfg;
        constexpr int kRemember = 1, kStartGroup = 0;
        // The handlers below are called directly, with no mouse message that would move the
        // cursor, so the row is made current first.
        GoTo(flags, kRemember);
        // A click in the picture column switches; in the caption column it does not.
        grid.TabOnClick(&grid, kRemember, 1);
        // Column 1 is the caption, so the flag still stands as it started, on. The click in column
        // 0, the picture, then turns it off, and the double click on the caption turns it on
        // again.
        EXPECT_TRUE(flags.Model.IsOn(kRemember));
        grid.TabOnClick(&grid, kRemember, 0);
        EXPECT_FALSE(flags.Model.IsOn(kRemember));
        grid.TabOnDblClick(&grid, kRemember, 1);
        EXPECT_TRUE(flags.Model.IsOn(kRemember));
        // Ins reaches the grid's menu.
        SendMessageW(grid.Handle(), WM_KEYDOWN, VK_INSERT, 0);
        SendMessageW(grid.Handle(), WM_KEYUP, VK_INSERT, 0);
        EXPECT_FALSE(flags.Model.IsOn(kRemember));
        // The handler sets the item's caption and enabled state for the current row, so it has to
        // run before they are read, and again after the flag has changed.
        flags.PM->OnPopup(flags.PM);
        EXPECT_EQ("Встановити ознаку", flags.mSetSgn->Caption);
        EXPECT_TRUE(flags.mSetSgn->Enabled);
        EXPECT_FALSE(flags.mExpand->Enabled);
        flags.mSetSgn->Click();
        flags.PM->OnPopup(flags.PM);
        EXPECT_EQ("Скинути ознаку", flags.mSetSgn->Caption);
        // On a group header nothing switches, and the restricted frame keeps its groups expanded.
        GoTo(flags, kStartGroup);
        flags.PM->OnPopup(flags.PM);
        EXPECT_FALSE(flags.mSetSgn->Enabled);
        grid.TabOnDblClick(&grid, kStartGroup, 0);
        // 114 is VK_F3, the shortcut of the item that collapses all groups.
        grid.TabCommand(114);
        for (int i = 0; i < 22; ++i) EXPECT_FALSE(grid.IsLineHidden(i)) << i;
    });
    EXPECT_EQ(1u, written.Flags() & 1); // 1.1 on
}

TEST_F(SettingsFormTest, TheZoomListTakesNoTypedKeysSoCfgZolKeepsItsZoom) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        HWND zoom = form.Scale->Handle();
        // A click into the text puts the focus in the box's edit, where the keyboard then types.
        ClickAt(zoom, 8, form.Scale->Height() / 2);
        // Without the focus in the box's edit the keys below would go elsewhere, and the unchanged
        // zoom would prove nothing.
        ASSERT_TRUE(IsChild(zoom, GetFocus()));
        // In an ordinary combo box Down would step on to the next item, from index 2 to 3.
        KeyToFocus(VK_DOWN);
        TypeToFocus("7x");
        EXPECT_EQ(2, form.Scale->ItemIndex());
        EXPECT_EQ("100 %", form.Scale->Text());
        EXPECT_EQ("100 %", WindowText(zoom));
    });
    EXPECT_EQ(2, written.ZoomIndex());
}

// Kept outside the test because PickPaste takes no arguments; the test sets it before the menu can
// open.
HWND zoomEdit = nullptr;

// Works the zoom edit's context menu from within its loop, once it shows: its fifth line is Paste.
void PickPaste() {
    // Four Downs reach the fifth line because the arrows pass over the separator. The keys are
    // posted, not sent, so that the menu's own loop takes them from the queue.
    for (WORD vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
        PostMessageW(zoomEdit, WM_KEYDOWN, vk, 1);
        // A key release carries repeat count 1 with bits 30 and 31 set: the key was down before
        // and is now going up.
        PostMessageW(zoomEdit, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    }
}

// Ends a menu that is still open when the time is up, since its modal loop would otherwise hold
// the test. A timer without a window repeats until it is killed by the id passed here.
void CALLBACK EndZoomMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

void PutOnClipboard(HWND owner, const wchar_t* text) {
    ASSERT_TRUE(OpenClipboard(owner));
    // Emptying makes owner the clipboard's owner and has to come before SetClipboardData.
    EmptyClipboard();
    // CF_UNICODETEXT needs the closing null, so it is counted: "7" takes (1 + 1) * 2 = 4 bytes.
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // The clipboard takes memory allocated as moveable, which has to be locked to get a pointer
    // for the copy.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(h), text, bytes);
    GlobalUnlock(h);
    // Once this succeeds the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
}

TEST_F(SettingsFormTest, TextPastedIntoTheZoomBoxGivesBackTheChosenZoom) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        HWND zoom = form.Scale->Handle();
        // Index 3 differs from the starting 2, so the checks below tell a kept choice from a fall
        // back to the default.
        driver::Window(zoom).Select(3);
        PumpUntilIdle();
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the structure's size is filled in.
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(zoom, &info));
        zoomEdit = info.hwndItem;
        PutOnClipboard(form.Handle(), L"7");
        ClickAt(zoom, 8, form.Scale->Height() / 2);
        // A right click on the edit opens its menu; Paste there puts the text in.
        LaterWhen([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, PickPaste);
        // Both helpers are set up before the press, because the menu's loop may keep control until
        // the menu closes.
        SetTimer(nullptr, 0, 2000 * WaitFactor(), EndZoomMenu);
        RealPressAt(zoomEdit, 8, 5, 3);
        RealReleaseAt(zoomEdit, 8, 5, 3);
        EXPECT_EQ(3, form.Scale->ItemIndex());
        EXPECT_EQ("125 %", form.Scale->Text());
        EXPECT_EQ("125 %", WindowText(zoom));
    });
    EXPECT_EQ(3, written.ZoomIndex());
}

TEST_F(SettingsFormTest, TheZoomChosenWithTheMouseIsSaved) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        driver::Window(form.Scale->Handle()).Select(4);
        PumpUntilIdle();
        EXPECT_EQ("150 %", form.Scale->Text());
    });
    EXPECT_EQ(4, written.ZoomIndex());
}

TEST_F(SettingsFormTest, TheChoicesOfScalingAndNumbersFollowTheRadioButtons) {
    struct Case {
        const char* name;
        bool needed, bitInFile, clickNo, clickFree;
        // What is expected: the first two on the open form, the last two in the written flags. In
        // the last case the group is hidden with Yes checked, so the scaling bit is saved as on
        // although it was off before.
        bool groupShown, yesChecked, bitSaved, freeSaved;
    } cases[] = {
        {"screen calls for scaling, on", true, true, false, false, true, true, true, false},
        {"screen calls for scaling, off", true, false, false, true, true, false, false, true},
        {"switched off by the user", true, true, true, false, true, true, false, false},
        {"screen does not call for it", false, false, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both globals are set before the form opens, because its group and buttons are checked as
        // they first appear.
        AutoScaleNeeded = c.needed;
        // The free-number bit is clear in each case, so freeSaved can come only from the click on
        // SelNumFree.
        CfgData.SetFlags(c.bitInFile ? kCfgInterfaceScaling : 0);
        const s_Cfg written = WhileShown([&](TFNstr& form) {
            EXPECT_EQ(c.groupShown, form.ZGS->Visible());
            EXPECT_EQ(c.yesChecked, form.YesScale->Checked());
            if (c.clickNo) form.NoScale->SetChecked(true);
            if (c.clickFree) form.SelNumFree->SetChecked(true);
        });
        EXPECT_EQ(c.bitSaved, (written.Flags() & kCfgInterfaceScaling) != 0);
        EXPECT_EQ(c.freeSaved, (written.Flags() & kCfgFreeRegNumbers) != 0);
    }
}

// Passing a close function replaces the default Apply, so the number choice reaches the settings
// through the close box alone.
TEST_F(SettingsFormTest, TheCloseBoxSavesAsApplyDoes) {
    const s_Cfg written =
        WhileShown([](TFNstr& form) { form.SelNumFree->SetChecked(true); },
                   [](TFNstr& form) { PostMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_NE(0u, written.Flags() & kCfgFreeRegNumbers);
    EXPECT_EQ(19, written.I32At(0xB7));
    EXPECT_EQ(InstallRoot, written.InstallRoot());
}

TEST_F(SettingsFormTest, TheFindSetsTheCursorOnTheNextFlagWithTheTextAndWraps) {
    WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        flags.EdFind->SetText("ABTOMAT"); // Latin look-alikes of "АВТОМАТ"
        // Lets the form handle the text change, which enables the find button that stands disabled
        // while the box is empty.
        PumpUntilIdle();
        EXPECT_TRUE(flags.kFind->Enabled());
        for (int row : {kUpdatesRow, kAutoSaveRow}) {
            flags.kFind->Click();
            EXPECT_EQ(row, flags.tbCfg->CurLine());
        }
        flags.kFind->Click(); // none further: the next search starts over
        EXPECT_EQ(kAutoSaveRow, flags.tbCfg->CurLine());
        // The search starts over from the top, so the cursor goes from row 5 back to row 4, and
        // the Enter below moves it to 5 again.
        flags.kFind->Click();
        EXPECT_EQ(kUpdatesRow, flags.tbCfg->CurLine());
        // Enter in the box searches too.
        SendMessageW(flags.EdFind->Handle(), WM_CHAR, '\r', 0);
        EXPECT_EQ(kAutoSaveRow, flags.tbCfg->CurLine());
    });
}

TEST_F(SettingsFormTest, TheBackgroundRowOpensTheLineColoursAndEscReturns) {
    const s_Cfg written = WhileShown([](TFNstr& form) {
        TfrSgnCfg& flags = *form.FlagsFrame;
        TfrSgnCfg& colours = *form.ColourFrame;
        EXPECT_FALSE(flags.kDopColor->Visible());
        GoTo(flags, kBackgroundRow);
        // 45 is VK_INSERT: it switches the background flag on, and with that the button to the
        // line colours appears.
        flags.tbCfg->TabCommand(45);
        PumpUntilIdle();
        ASSERT_TRUE(flags.kDopColor->Visible());
        EXPECT_EQ("Фон рядків локального кошторису", flags.kDopColor->Caption());
        // Posted, so the click is handled from the message loop, which the next line runs until
        // idle.
        PostMessageW(flags.kDopColor->Handle(), BM_CLICK, 0, 0);
        PumpUntilIdle();
        ASSERT_TRUE(colours.Visible());
        EXPECT_FALSE(flags.Visible());
        EXPECT_EQ("Перелік рядків локального кошторису", colours.tbCfg->ShapCells()[1]->Caption);
        EXPECT_EQ(15, colours.tbCfg->LineCount());
        EXPECT_TRUE(colours.pnRest->Visible());
        EXPECT_EQ("Відновити кольори", colours.Restore1->Caption());
        // Both frames are of one class and share its menu items: mExpand expands a group among the
        // flags and changes the colour here.
        EXPECT_EQ("Змінити колір", colours.mExpand->Caption);
        EXPECT_TRUE(colours.mExit->Visible);
        EXPECT_FALSE(colours.mAllExpand->Visible);
        // The colour list has a current cell, locked in the picture column.
        EXPECT_FALSE(colours.tbCfg->TabType);
        EXPECT_EQ(1, colours.tbCfg->ColumnLock);
        for (UINT msg : {WM_KEYDOWN, WM_KEYUP}) SendMessageW(colours.tbCfg->Handle(), msg, VK_RIGHT, 0);
        EXPECT_EQ(0, colours.tbCfg->CurColumn());
        SaveShot(form.Handle(), "settings-colours.png");

        // Ins switches the current entry; Enter opens the colour dialog, whose choice the entry takes.
        GoTo(colours, 0);
        colours.tbCfg->TabCommand(45);
        EXPECT_TRUE(colours.Model.IsOn(0));
        bool dialog = false;
        // Queued before Enter is given, because TabCommand(13) does not return until the colour
        // dialog is closed. The captured locals are still alive when this runs within that call.
        Later([&] {
            HWND h = nullptr;
            // The foreground window can be null while activation passes from one window to
            // another, so null does not count as the dialog.
            dialog = WaitFor([&] { return (h = GetForegroundWindow()) != form.Handle() && h != nullptr; });
            if (dialog) PostMessageW(h, WM_COMMAND, IDOK, 0);
        });
        colours.tbCfg->TabCommand(13);
        EXPECT_TRUE(dialog);
        // clBtnFace names a system colour; ColorToRGB turns it into the plain RGB value that the
        // table and the written settings hold.
        EXPECT_EQ(ColorToRGB(clBtnFace), LineColourTable[0].Colour);

        // 27 is VK_ESCAPE.
        colours.tbCfg->TabCommand(27);
        PumpUntilIdle();
        EXPECT_TRUE(flags.Visible());
        EXPECT_FALSE(colours.Visible());
        EXPECT_EQ("Ознаки Налаштування", flags.tbCfg->ShapCells()[1]->Caption);
        // The flags grid keeps its own mode, with no current column and no lock, unlike the colour
        // list with TabType false and ColumnLock 1.
        EXPECT_TRUE(flags.tbCfg->TabType);
        EXPECT_EQ(0, flags.tbCfg->ColumnLock);
    });
    EXPECT_EQ(1, written.LineColorOn(0));
    EXPECT_EQ(ColorToRGB(clBtnFace), written.LineColors(0));
    EXPECT_NE(0u, written.Flags2() & 0x20); // 2.6, the background of the lines
}

} // namespace
