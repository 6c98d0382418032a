/*
 * Tests the menus that TMnu builds from the records of a work file: captions, shortcuts, help
 * contexts, states, and the commands they pass to a grid. The usual path is to write the lines
 * with Work, call Build for the fixture's form and grid, change a state or send a key, and then
 * look at the items or at the keys the grid's handler recorded. Building reads the globals
 * StructDict and WorkFile, so both must point to live objects by then; the fixture sets and clears
 * them. Keys are sent, not posted, so their handlers have finished when the next check runs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "BoibDictionary.h"
#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "DictFixture.h"
#include "MenuWorkFile.h"
#include "Png.h"
#include "Screenshot.h"
#include "TableCorePeer.h"
#include "UiHelpers.h"
#include "controls/ShortcutNameList.h"
#include "grid/win/ZTable.h"
#include "menu/Mnu.h"
#include "recfile/IOPath.h"
#include "recfile/Settings.h"
#include "recfile/TraceLog.h"
#include "rtl/Exception.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// Has the bits of all the states tested here, so an item with this mask stays enabled in each of
// them.
constexpr int32_t kAlways = kMnuEditing | kMnuLines | kMnuState1 | kMnuSelect | kMnuEditEmpty | kMnuEmpty;

// The grid's menu "FormGrid": File with Save and Exit under it, Mark, Find; and a line of another
// menu that must stay out of it.
std::vector<MenuLine> GridMenu() {
    // The order counts: a level 1 line goes under the level 0 line before it. The masks make the
    // states tell the items apart: kMnuLines enables Save, Mark and Find, kMnuSelect of these
    // three just Mark, kMnuEmpty just Find, kMnuEditing just Save.
    return {
        {"FormGrid", 0, "File", "Файл", "", "", kAlways, 10},
        {"FormGrid", 1, "Save", "Зберегти", "Ctrl+S", "", kMnuLines | kMnuEditing, 11},
        {"FormGrid", 1, "Exit", "Вихід", "Escape", "", kAlways, 12},
        {"FormGrid", 0, "Mark", "Позначити", "Ins", "Shift+Y", kMnuLines | kMnuSelect, 13},
        {"FormGrid", 0, "Find", "Знайти", "F3", "F7", kMnuLines | kMnuEmpty, 14},
        {"Other", 0, "Lost", "Чужий", "F9", "", kAlways, 15},
    };
}

// The screen once a popup menu stands painted, taken from a timer of the menu's loop, which it then
// ends.
driver::Image PopupShot;
void CALLBACK TakePopupShot(HWND, UINT, UINT_PTR id, DWORD) {
    // While the menu is not open yet or messages are still waiting, the timer is left running and
    // the next tick tries again.
    if (!OpenMenu() || !QueueIdle()) return;
    // The timer goes first, so that no second tick follows. It belongs to no window, so the ID
    // passed in is what identifies it.
    KillTimer(nullptr, id);
    PopupShot = driver::CaptureScreenNow();
    // Ends the menu's loop; without this the call to Popup in the test would not return.
    EndMenu();
}

// The part of a picture inside r.
driver::Image Crop(const driver::Image& image, RECT r) {
    // r is in the picture's own coordinates and must lie inside it. Pixels are three bytes each,
    // row after row: in a picture 100 wide, the pixel at x 2, y 1 starts at byte (1 * 100 + 2) * 3
    // = 306.
    driver::Image part;
    part.Width = r.right - r.left;
    part.Height = r.bottom - r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            for (int c = 0; c < 3; ++c)
                part.Rgb.push_back(image.Rgb[(static_cast<size_t>(y) * image.Width + x) * 3 + c]);
    return part;
}

// A form "Form" with a grid whose keys the test records, over a generated work file.
class MnuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a menu is built; Build raises without a dictionary.
        StructDict = &*dict;
        Application.ProcessMessages();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Form");
        form->SetClientSize(420, 200);
        // The form is given as its owner, so the fixture keeps a plain pointer and does not delete
        // the grid.
        grid = new TZTable(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        // Finds no record, so the grid stays without lines and the tests set its state by hand.
        grid->TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
        grid->TabOnKey = [this](TObject*, uint16_t key) {
            keys.push_back(key);
            // Noted inside the handler, because the grid is no longer busy once the command has
            // returned.
            busyInCommand = grid->Busy();
            return rfNone;
        };
        grid->SetNumFileScreen(kScreenTwoLevel);
        grid->TabOpen(nullptr, 0, true);
        form->Show();
        PumpUntilIdle();
    }
    // The form goes first, with its grid, while the dictionary and the work file are still there;
    // then the messages left over are handled, and the globals are cleared last. The language is
    // put back because one test changes it for the whole process.
    void TearDown() override {
        form.reset();
        Application.ProcessMessages();
        WorkFile = nullptr;
        StructDict = nullptr;
        CfgData.SetMsgLang(0);
    }
    void Work(const std::vector<MenuLine>& lines) {
        // The global is cleared before the file it points to is destroyed, so it does not dangle
        // while the new file is written.
        WorkFile = nullptr;
        work.reset();
        // A new file each time: a record file is never created over an old one.
        work = WriteMenuWorkFile(*dict, dir / ("work" + std::to_string(++works) + ".zol"), lines);
        WorkFile = work.get();
    }
    // The popup's items in order, sub-items after their top item, as "caption|shortcut".
    static std::vector<std::string> Shown(TMenuItem* root) {
        std::vector<std::string> shown;
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* item = root->Items(i);
            shown.push_back(item->Caption + "|" + ShortCutToText(item->ShortCut));
            // Each level of recursion puts two more spaces in front.
            for (const std::string& sub : Shown(item)) shown.push_back("  " + sub);
        }
        return shown;
    }
    TMenuItem* Item(TMnu& mnu, const std::string& name) {
        TMnuEntry* e = mnu.Find(name);
        // Prefers the popup's item and falls back on the main menu's. Null when the name is
        // unknown or when the entry has lost its items.
        return e ? (e->PopupItem ? e->PopupItem : e->MainItem) : nullptr;
    }

    BoibFixture boib;
    MemoryDict dict{BoibStructures()};
    TempDir dir;
    // Declared after dir and so destroyed before it: the file is released while its folder object
    // still exists.
    std::unique_ptr<WFile> work;
    // Number of files written so far in this test, which names them work1.zol, work2.zol and so
    // on.
    int works = 0;
    std::unique_ptr<TForm> form;
    TZTable* grid = nullptr;
    // What the grid's handler received, in order. A plain key is its virtual key code; with Ctrl
    // held, 512 is added, so Ctrl+S is 83 + 512 = 595.
    std::vector<int> keys;
    bool busyInCommand = false;
};

TEST_F(MnuTest, BuildsThePopupOfItsFormFromTheWorkFile) {
    Work(GridMenu());
    TMnu mnu;
    // The empty prefix is replaced by the form's caption "Form", and with the suffix "Grid" that
    // makes "FormGrid", the name five of the six lines carry.
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    EXPECT_EQ(mnu.Name, "FormGrid") << "an empty prefix is the control's text";
    ASSERT_NE(mnu.Menu, nullptr);
    EXPECT_EQ(mnu.Menu->Tag, kBuiltMenuTag);
    EXPECT_EQ(mnu.Menu->Owner(), form.get());
    EXPECT_EQ(grid->PopupMenu, mnu.Menu);
    EXPECT_EQ(Shown(mnu.Menu->Items()), (std::vector<std::string>{"Файл|", "  Зберегти|Ctrl+S", "  Вихід|Esc",
                                                                  "Позначити|Ins", "Знайти|F3"}));
    ASSERT_EQ(mnu.Entries.Count(), 5);
    std::string order;
    for (int i = 0; i < mnu.Entries.Count(); ++i)
        order += static_cast<TMnuEntry*>(mnu.Entries[i])->ItemName[0];
    // The first letters of Exit, File, Find, Mark and Save.
    EXPECT_EQ(order, "EFFMS") << "entries sorted by item name";
    TMenuItem* save = Item(mnu, "Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->HelpContext, 11);
    // An item's ShortCut holds the first shortcut, its Tag the second.
    EXPECT_EQ(Item(mnu, "Mark")->Tag, static_cast<intptr_t>(TextToShortCut("Shift+Y")));
    EXPECT_EQ(Item(mnu, "Exit")->Tag, static_cast<intptr_t>(TextToShortCut("Esc")))
        << "Escape makes both shortcuts Esc";
    EXPECT_EQ(mnu.Find("Lost"), nullptr) << "another menu's line";

    // Shift+Y and F7 are second shortcuts of no item's shortcut: the grid leaves them to the menu.
    ASSERT_EQ(grid->ShortCutListBytes, 8);
    EXPECT_EQ(static_cast<TShortCut>(grid->ShortCutList[0]), TextToShortCut("F7"));
    EXPECT_EQ(static_cast<TShortCut>(grid->ShortCutList[1]), TextToShortCut("Shift+Y"));
}

// A second shortcut that is also an item's shortcut stays the menu's; the others the grid leaves alone.
TEST_F(MnuTest, SecondShortcutsOfNoItemAreDroppedByTheGrid) {
    // F3 is the second shortcut of Copy but also the first of Find, so it is not an extra key. F7
    // is nobody's first shortcut and remains as the one entry, 4 bytes long.
    Work({{"Keys", 0, "Find", "Знайти", "F3", "F7", kAlways, 0},
          {"Keys", 0, "Copy", "Копіювати", "F5", "F3", kAlways, 0}});
    TMnu mnu;
    mnu.Build(0, form.get(), "", false, "Keys", grid);
    EXPECT_EQ(mnu.ExtraKeys, (std::vector<TShortCut>{TextToShortCut("F7")}));
    ASSERT_EQ(grid->ShortCutListBytes, 4);
    grid->SetFocus();
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_F7, 0);
    EXPECT_TRUE(keys.empty()) << "F7 is left to the menu";
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_F6, 0);
    EXPECT_EQ(keys, (std::vector<int>{VK_F6})) << "a key of no menu is the grid's";
    // F3 does reach the grid, but by way of the menu: the item's click sends the item's shortcut
    // on. LastCaption tells this way from the direct one that F6 took.
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_F3, 0);
    EXPECT_EQ(keys, (std::vector<int>{VK_F6, VK_F3}));
    EXPECT_EQ(mnu.LastCaption, "Знайти") << "F3 went through its item";
}

TEST_F(MnuTest, CaptionsFollowTheMessageLanguage) {
    Work(GridMenu());
    // Set before the TMnu is created, since RussianCaptions is expected to be right before Build
    // runs.
    CfgData.SetMsgLang(1);
    TMnu mnu;
    EXPECT_TRUE(mnu.RussianCaptions);
    mnu.Build(0, form.get(), "ignored", false, "FormGrid", nullptr);
    EXPECT_EQ(mnu.Name, "FormGrid") << "kind 0 takes the suffix alone";
    EXPECT_EQ(Item(mnu, "Save")->Caption, "рос. Зберегти");
    EXPECT_EQ(grid->PopupMenu, nullptr) << "no grid given";

    TMnu alone;
    alone.BuildPopup(nullptr, false, "Form", "Grid");
    EXPECT_EQ(alone.Menu->Owner(), nullptr) << "kept by the object itself";
    EXPECT_EQ(alone.Entries.Count(), 5);
}

TEST_F(MnuTest, ItemsSendTheirShortcutsToTheGrid) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    grid->SetFocus();
    ASSERT_TRUE(WaitForFocus(grid->Handle()));
    {
        // The key message itself does not say that Ctrl is down, so Ctrl has to be held while the
        // message is handled. The braces limit that to this one key.
        const KeyHeld ctrl(VK_CONTROL);
        SendMessageW(grid->Handle(), WM_KEYDOWN, 'S', 0);
    }
    EXPECT_EQ(keys, (std::vector<int>{595})) << "Ctrl+S pressed on the grid";
    EXPECT_TRUE(busyInCommand) << "the grid is busy while it runs the command";
    EXPECT_FALSE(grid->Busy());
    EXPECT_EQ(mnu.LastCaption, "Зберегти");

    keys.clear();
    Item(mnu, "Find")->Click();
    Item(mnu, "Exit")->Click();
    // The codes of F3 and Esc, the shortcuts of the two items clicked: a click hands the grid the
    // item's shortcut as if it had been pressed.
    EXPECT_EQ(keys, (std::vector<int>{114, 27}));
    EXPECT_EQ(mnu.LastCaption, "Вихід");

    keys.clear();
    Item(mnu, "File")->Click();
    EXPECT_TRUE(keys.empty()) << "an item without a shortcut sends nothing";
    grid->SetBusy(true);
    Item(mnu, "Find")->Click();
    grid->SetBusy(false);
    EXPECT_TRUE(keys.empty()) << "a busy grid takes no command";
    EXPECT_EQ(mnu.LastCaption, "Знайти") << "the caption is noted even so";
    Item(mnu, "Find")->Visible = false;
    // Calls the handler directly, so the result does not depend on what Click does with a hidden
    // item.
    mnu.ItemClick(Item(mnu, "Find"));
    EXPECT_TRUE(keys.empty()) << "a hidden item sends nothing";
}

TEST_F(MnuTest, ItemsFollowTheGridsState) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    struct Case {
        bool edit;
        int value1;
        bool select;
        int value2;
        const char* enabled; // Save, Mark, Find
    };
    // The values overlap on purpose, to show which one wins. Edit state goes before a selection
    // (second case), and a selection or a non-zero StateValue1 goes before StateValue2 (third and
    // fourth). With all the others off, StateValue2 decides: 0 leaves just Find enabled, 2 enables
    // all three.
    const Case cases[] = {
        {true, 1, false, 0, "100"},  // 0x80
        {true, 0, true, 5, "000"},   // 0x800
        {false, 0, true, 5, "010"},  // 0x400
        {false, 3, false, 5, "000"}, // 0x200
        {false, 0, false, 0, "001"}, // 0x1000
        {false, 0, false, 2, "111"}, // 0x100
    };
    for (const Case& c : cases) {
        grid->bEditState = c.edit;
        grid->StateValue1 = c.value1;
        // Peer: a selection running over a grid with no lines, where Insert starts none.
        TZTableCorePeer::SetSelect(*grid, c.select);
        grid->StateValue2 = c.value2;
        mnu.UpdateState();
        std::string enabled;
        // One digit per item, in the order Save, Mark, Find, so "010" means that Mark alone is
        // enabled.
        for (const char* name : {"Save", "Mark", "Find"}) enabled += Item(mnu, name)->Enabled ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled) << c.edit << c.value1 << c.select << c.value2;
        EXPECT_TRUE(Item(mnu, "Exit")->Enabled);
        EXPECT_EQ(Item(mnu, "Save")->ShortCut, TextToShortCut("Ctrl+S"))
            << "kept without ClearDisabledShortCuts";
    }
    TZTableCorePeer::SetSelect(*grid, false);
}

// The grid asks its owner to bring its menus up to date around the keys it hands on.
TEST_F(MnuTest, TheGridsMenuEventUpdatesTheItems) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    grid->TabOnSetEnbMnu = [&mnu](TObject*) { mnu.UpdateState(); };
    // Peer: a selection running over a grid with no lines, where Insert starts none.
    TZTableCorePeer::SetSelect(*grid, true);
    grid->SetFocus();
    // F2 is no item's shortcut, so it goes to the grid's handler. The items are brought up to date
    // on the way, without a call to UpdateState from the test itself.
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(keys, (std::vector<int>{VK_F2}));
    EXPECT_TRUE(Item(mnu, "Mark")->Enabled);
    EXPECT_FALSE(Item(mnu, "Save")->Enabled);
    EXPECT_FALSE(Item(mnu, "Find")->Enabled);
    TZTableCorePeer::SetSelect(*grid, false);
}

TEST_F(MnuTest, DisabledItemsLoseTheirShortcutsOnlyWhenAsked) {
    Work(GridMenu());
    TMnu mnu;
    // The fourth argument, true here, makes a disabled item give up its shortcut until it is
    // enabled again.
    mnu.Build(2, form.get(), "", true, "Grid", grid);
    mnu.ApplyState(kMnuEmpty);
    EXPECT_FALSE(Item(mnu, "Save")->Enabled);
    EXPECT_EQ(Item(mnu, "Save")->ShortCut, 0u);
    {
        const KeyHeld ctrl(VK_CONTROL);
        SendMessageW(grid->Handle(), WM_KEYDOWN, 'S', 0);
    }
    EXPECT_EQ(keys, (std::vector<int>{595})) << "no item has the key now: the grid takes it as its own";
    // Still empty, so the key came straight to the grid and not through the item, although the
    // recorded code 595 is the same either way.
    EXPECT_EQ(mnu.LastCaption, "");
    mnu.ApplyState(kMnuLines);
    EXPECT_EQ(Item(mnu, "Save")->ShortCut, TextToShortCut("Ctrl+S")) << "restored when enabled";

    // Names are separated by '#', and a name without an entry is passed over. The second argument
    // picks the property, 0 for enabled and 1 for visible; the third is its new value.
    mnu.SetItems("Save#Nothing", 0, false, false);
    EXPECT_FALSE(Item(mnu, "Save")->Enabled);
    EXPECT_EQ(Item(mnu, "Save")->ShortCut, 0u);
    mnu.SetItems("Save", 0, true, false);
    EXPECT_TRUE(Item(mnu, "Save")->Enabled);
    EXPECT_EQ(Item(mnu, "Save")->ShortCut, TextToShortCut("Ctrl+S"));

    TMnu keep;
    // Built without the clearing of shortcuts. The disabled Save still owns Ctrl+S and swallows
    // it, where above the grid received the key.
    keep.BuildPopup(grid, false, "Form", "Grid");
    keep.SetItems("Save", 0, false, false);
    EXPECT_EQ(Item(keep, "Save")->ShortCut, TextToShortCut("Ctrl+S"));
    keys.clear();
    Item(keep, "Save")->Click();
    {
        const KeyHeld ctrl(VK_CONTROL);
        SendMessageW(grid->Handle(), WM_KEYDOWN, 'S', 0);
    }
    EXPECT_TRUE(keys.empty()) << "a disabled item's click and shortcut do nothing";
    EXPECT_NE(keep.Menu->Tag, kBuiltMenuTag) << "BuildPopup's menu is not marked";
    EXPECT_EQ(keep.Menu->Owner(), grid);
}

TEST_F(MnuTest, LockedEntriesAreLeftAlone) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(2, form.get(), "", true, "Grid", grid);
    // The last argument locks the entries in their new state: ApplyState then passes over them,
    // although kMnuLines would enable both, kMnuSelect would enable Mark and kMnuEmpty would
    // enable Find.
    mnu.SetItems("Mark#Find", 0, false, true);
    EXPECT_TRUE(mnu.Find("Mark")->StateMask & kMnuLocked);
    for (int32_t mask : {kMnuLines, kMnuSelect, kMnuEmpty}) {
        mnu.ApplyState(mask);
        EXPECT_FALSE(Item(mnu, "Mark")->Enabled) << mask;
        EXPECT_FALSE(Item(mnu, "Find")->Enabled) << mask;
        EXPECT_EQ(Item(mnu, "Find")->ShortCut, 0u) << mask;
    }
    mnu.ApplyState(kMnuLines);
    EXPECT_TRUE(Item(mnu, "Save")->Enabled) << "the others still follow";

    // Save's mask lacks kMnuEmpty, so a visible Save would be disabled by the next call. Hidden,
    // it keeps the state that kMnuLines gave it.
    Item(mnu, "Save")->Visible = false;
    mnu.ApplyState(kMnuEmpty);
    EXPECT_TRUE(Item(mnu, "Save")->Enabled) << "an entry without a visible item is skipped";
    mnu.SetItems("ALL", 1, true, true);
    EXPECT_TRUE(Item(mnu, "Save")->Visible);
    EXPECT_FALSE(mnu.Find("Save")->StateMask & kMnuLocked) << "ALL locks nothing";
}

TEST_F(MnuTest, ADuplicateItemRaises) {
    std::vector<MenuLine> lines = GridMenu();
    // Same menu and same item name as an earlier line; the different caption and shortcut do not
    // make it another item.
    lines.push_back({"FormGrid", 1, "Save", "Ще раз", "F2", "", kAlways, 0});
    Work(lines);
    TMnu mnu;
    try {
        mnu.Build(2, form.get(), "", false, "Grid", grid);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Повтор пункта меню для формы FormGrid");
        EXPECT_EQ(e.HelpContext, 0);
    }
    // Only the first 32 characters name an item.
    const std::string longName(32, 'L');
    Work({{"FormGrid", 0, longName + "1", "А", "", "", 0, 0},
          {"FormGrid", 0, longName + "2", "Б", "", "", 0, 0}});
    TMnu again;
    EXPECT_THROW(again.Build(2, form.get(), "", false, "Grid", grid), Exception);
}

TEST_F(MnuTest, WithoutWorkFileOrDictionaryBuildingRaises) {
    // Here the dictionary is set and the work file is missing; below it is the other way round, so
    // each is shown to be needed by itself.
    TMnu mnu;
    EXPECT_THROW(mnu.Build(2, form.get(), "", false, "Grid", grid), Exception);
    Work(GridMenu());
    StructDict = nullptr;
    TMnu other;
    EXPECT_THROW(other.Build(2, form.get(), "", false, "Grid", grid), Exception);
}

TEST_F(MnuTest, CaptionsAndHelpContextsByVariant) {
    Work(GridMenu());
    RecordingPrompt prompt;
    TMnu mnu;
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    // Pairs of a name and a variant number, parted by a comma here and by a semicolon below. The
    // unknown Ghost brings a warning but does not stop the list: Exit, which comes after it, still
    // gets its variant.
    mnu.SetCaptions("Save=2,Ghost=4,Exit=3");
    EXPECT_EQ(Item(mnu, "Save")->Caption, "Зберегти 2");
    EXPECT_EQ(Item(mnu, "Exit")->Caption, "Вихід 3");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "warning");
    EXPECT_EQ(prompt.shown[0].MsgNo, 99);
    EXPECT_EQ(prompt.shown[0].Params, "Не найден пункт меню Ghost");
    mnu.SetHelpContexts("Find=4;Save=2");
    // Variant v holds the help number times v: 14 * 4 = 56 for Find and 11 * 2 = 22 for Save.
    EXPECT_EQ(Item(mnu, "Find")->HelpContext, 56);
    EXPECT_EQ(Item(mnu, "Save")->HelpContext, 22);
    // Puts the items back to variant 1.
    mnu.SetCaptions("ALL");
    mnu.SetHelpContexts("ALL");
    EXPECT_EQ(Item(mnu, "Save")->Caption, "Зберегти");
    EXPECT_EQ(Item(mnu, "Save")->HelpContext, 11);

    mnu.SetCaption("Save", "Записати");
    mnu.SetCaption("Ghost", "x");
    EXPECT_EQ(Item(mnu, "Save")->Caption, "Записати");
    mnu.SetShortCut("Save", "F2");
    EXPECT_EQ(Item(mnu, "Save")->ShortCut, TextToShortCut("F2"));
    EXPECT_EQ(Item(mnu, "Save")->Tag, static_cast<intptr_t>(TextToShortCut("F2")));
    EXPECT_EQ(prompt.shown.size(), 1u) << "these skip unknown names silently";
    // Unlike the setters above, this query does warn about an unknown name, which raises the count
    // to 2.
    EXPECT_FALSE(mnu.GetItemState("Ghost", 0));
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST_F(MnuTest, StatesDeletionAndTrace) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(2, form.get(), "", false, "Grid", grid);
    // Hides Mark and leaves it enabled. IsItemActive wants both properties, so it answers false.
    mnu.SetItems("Mark", 1, false, false);
    EXPECT_FALSE(mnu.GetItemState("Mark", 1));
    EXPECT_TRUE(mnu.GetItemState("Mark", 0));
    EXPECT_FALSE(mnu.IsItemActive("Mark"));
    EXPECT_TRUE(mnu.IsItemActive("Find"));
    mnu.EnableAll(false);
    EXPECT_FALSE(mnu.IsItemActive("Find"));
    // Enables all the items again for the trace below; Mark stays hidden and appears there with
    // VIS=0.
    mnu.SetAll(0, true);

    TraceOpen(dir.Path());
    mnu.Trace("Grid", false);
    // The trace is closed before the file is read, so that its whole text is there.
    TraceClose();
    // Binary mode keeps the "\r\n" line ends, which the expected text spells out.
    std::ifstream in(dir / "trassa.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "-----Grid\r\nExitВихід ENB=1 VIS=1\r\nFileФайл ENB=1 VIS=1\r\nFindЗнайти ENB=1 VIS=1\r\n"
              "MarkПозначити ENB=1 VIS=0\r\nSaveЗберегти ENB=1 VIS=1\r\n");

    // Deleting File takes its sub-items Save and Exit along. The entry of Save can still be found
    // but has no item left, and the later ApplyState and IsItemActive calls must cope with that.
    mnu.DeleteItems("File#Ghost");
    EXPECT_EQ(mnu.Find("File"), nullptr);
    EXPECT_EQ(mnu.Find("Save")->PopupItem, nullptr) << "the sub-items went with their top item";
    EXPECT_EQ(Shown(mnu.Menu->Items()), (std::vector<std::string>{"Позначити|Ins", "Знайти|F3"}));
    mnu.ApplyState(kMnuLines);
    EXPECT_FALSE(mnu.IsItemActive("Save"));
}

TEST_F(MnuTest, MainMenuAndPopupTogether) {
    Work(GridMenu());
    TMnu mnu;
    // Kind 3 builds both menus from the same lines: Menu is the popup and MainMenu the bar. One
    // entry holds the item of either menu, so ApplyState changes the two together while
    // ShowMainItems touches the bar alone.
    mnu.Build(3, form.get(), "Form", false, "Grid", grid);
    ASSERT_NE(mnu.MainMenu, nullptr);
    EXPECT_EQ(mnu.MainMenu->Tag, kBuiltMenuTag);
    EXPECT_EQ(Shown(mnu.MainMenu->Items()), Shown(mnu.Menu->Items()));
    EXPECT_EQ(grid->PopupMenu, mnu.Menu);
    TMnuEntry* save = mnu.Find("Save");
    ASSERT_TRUE(save->MainItem && save->PopupItem);
    mnu.ApplyState(kMnuEmpty);
    EXPECT_FALSE(save->MainItem->Enabled);
    EXPECT_FALSE(save->PopupItem->Enabled);
    mnu.ShowMainItems(false);
    EXPECT_FALSE(save->MainItem->Visible);
    EXPECT_TRUE(save->PopupItem->Visible);
    EXPECT_FALSE(mnu.GetItemState("Save", 1)) << "the main item answers first";
    EXPECT_TRUE(AllMenusBuilt(form.get()));

    mnu.HookMenuBar();
    EXPECT_EQ(SendMessageW(form->Handle(), 0x91, 0, 0), 0);
    mnu.UnhookMenuBar();
    EXPECT_TRUE(IsWindow(form->Handle()));

    TMnu bar;
    // Kind 1 builds a main menu alone and puts it in Menu, the field that holds the popup for kind
    // 2.
    bar.Build(1, form.get(), "Form", false, "Grid", grid);
    EXPECT_NE(dynamic_cast<TMainMenu*>(bar.Menu), nullptr);
    EXPECT_EQ(bar.Find("Save")->MainItem, Item(bar, "Save"));
    EXPECT_EQ(grid->PopupMenu, mnu.Menu) << "a main menu is not the grid's popup";
}

// The main menu on the form's bar: its commands and shortcuts reach the grid, its states show.
TEST_F(MnuTest, TheMainMenuOnTheFormsBar) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(1, form.get(), "", true, "Grid", grid);
    EXPECT_EQ(grid->PopupMenu, nullptr);
    // Measured before the menu is attached: the window has to grow by the height of the bar
    // instead of taking it from the client area.
    const int clientHeight = form->ClientHeight();
    form->SetMenu(static_cast<TMainMenu*>(mnu.Menu));
    HMENU bar = GetMenu(form->Handle());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form->ClientHeight(), clientHeight) << "the client area keeps its size";
    // File, Mark and Find; Save and Exit are in the submenu of File.
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    wchar_t text[64] = {};
    GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"Файл");
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 2);

    // Commands are numbered in the order of the items: Save 1, Exit 2, Mark 3, Find 4.
    SendMessageW(form->Handle(), WM_COMMAND, 1, 0);
    SendMessageW(form->Handle(), WM_COMMAND, 4, 0);
    // Commands 1 and 4 are Save and Find, so Ctrl+S and F3 arrive. File opens a submenu and takes
    // no number.
    EXPECT_EQ(keys, (std::vector<int>{595, 114}));
    grid->SetFocus();
    {
        const KeyHeld ctrl(VK_CONTROL);
        SendMessageW(grid->Handle(), WM_KEYDOWN, 'S', 0);
    }
    EXPECT_EQ(keys, (std::vector<int>{595, 114, 595})) << "the bar's shortcut";
    EXPECT_EQ(mnu.LastCaption, "Зберегти");

    mnu.ApplyState(kMnuEmpty);
    // The handle is asked for again, so the check holds even if the change has rebuilt the menu.
    file = GetSubMenu(GetMenu(form->Handle()), 0);
    EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_GRAYED) << "Save is disabled on the bar";
    EXPECT_FALSE(GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED);
    mnu.SetItems("Mark", 1, false, false);
    // With Mark gone, Find moves up from position 2 to 1, where its caption is read below.
    EXPECT_EQ(GetMenuItemCount(GetMenu(form->Handle())), 2) << "a hidden item leaves the bar";
    mnu.SetCaption("Find", "Шукати");
    GetMenuStringW(GetMenu(form->Handle()), 1, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"Шукати") << "a bar shows no shortcut texts";

    form->SetMenu(nullptr);
    EXPECT_EQ(GetMenu(form->Handle()), nullptr);
    EXPECT_EQ(form->ClientHeight(), clientHeight);
}

TEST_F(MnuTest, DesignedMenusAreTranslated) {
    Work(GridMenu());
    auto* bar = new TMainMenu(form.get());
    form->SetMenu(bar);
    // The component's Name, not its caption, links a designed item to its description.
    auto* save = new TMenuItem(form.get());
    save->Name = "Save";
    bar->Items()->Add(save);
    auto* mark = new TMenuItem(form.get());
    mark->Name = "Mark";
    bar->Items()->Add(mark);
    EXPECT_FALSE(AllMenusBuilt(form.get()));
    // Returns true if some item of the menu has no description; Save and Mark both have one.
    EXPECT_FALSE(TranslateFormMenu(form.get(), "FormGrid", true));
    EXPECT_EQ(save->Caption, "рос. Зберегти");
    EXPECT_EQ(save->ShortCut, TextToShortCut("Ctrl+S"));
    EXPECT_EQ(mark->ShortCut, TextToShortCut("Ins"));
    auto* odd = new TMenuItem(form.get());
    odd->Name = "Odd";
    bar->Items()->Add(odd);
    EXPECT_TRUE(TranslateFormMenu(form.get(), "FormGrid", false)) << "an item without a description";
    EXPECT_EQ(save->Caption, "Зберегти");
    Work({{"FormGrid", 0, "Save", "", "", "", 0, 0}});
    TranslateFormMenu(form.get(), "FormGrid", false);
    EXPECT_EQ(save->Caption, "N-") << "an empty caption";

    // The mark of a built menu keeps the translation off it altogether, so the result is false
    // even though Odd still lacks a description.
    bar->Tag = kBuiltMenuTag;
    save->Caption = "мій";
    EXPECT_FALSE(TranslateFormMenu(form.get(), "FormGrid", false));
    EXPECT_EQ(save->Caption, "мій") << "a built menu is left alone";
    // The form must drop its pointer when the menu is deleted while still attached.
    delete bar;
    EXPECT_EQ(form->Menu(), nullptr);
}

// Every shortcut text the grid's editor offers names a key that the menu's items take.
TEST_F(MnuTest, EveryShortcutNameMakesAnItemShortcut) {
    const std::unique_ptr<TStringList> names = ShortcutNameList();
    ASSERT_EQ(names->Count(), 98);
    std::vector<MenuLine> lines;
    // Numbered names keep the items apart, since a repeated name would make Build raise.
    for (int i = 0; i < names->Count(); ++i)
        lines.push_back({"Keys", 0, "K" + std::to_string(i), "Клавіша", (*names)[i], "", kAlways, 0});
    Work(lines);
    TMnu mnu;
    mnu.Build(0, form.get(), "", false, "Keys", grid);
    for (int i = 0; i < names->Count(); ++i) {
        TMenuItem* item = Item(mnu, "K" + std::to_string(i));
        ASSERT_NE(item, nullptr) << (*names)[i];
        EXPECT_NE(item->ShortCut, 0u) << (*names)[i];
        // There and back: the text becomes a shortcut when the menu is built, and that shortcut
        // must give the same text again.
        EXPECT_EQ(ShortCutToText(item->ShortCut), (*names)[i]);
    }
}

// The form with its main menu on the bar and the grid's popup open over the grid.
TEST_F(MnuTest, Screenshot) {
    Work(GridMenu());
    TMnu mnu;
    mnu.Build(3, form.get(), "", false, "Grid", grid);
    mnu.ApplyState(kMnuLines);
    form->SetMenu(mnu.MainMenu);
    SaveShot(form->Handle(), "menu-bar.png");

    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    // Started before the menu opens, because Popup returns when the menu is closed, and closing it
    // is left to the timer's callback.
    SetTimer(nullptr, 0, 20, TakePopupShot);
    static_cast<TPopupMenu*>(mnu.Menu)->Popup(frame.left + 120, frame.top + 90);
    // The width stays 0 if no picture was taken, and cropping an empty picture has to be avoided.
    ASSERT_GT(PopupShot.Width, 0);
    driver::SavePng(Crop(PopupShot, frame), driver::OutFolder() + "\\menu-popup.png");
}

} // namespace
