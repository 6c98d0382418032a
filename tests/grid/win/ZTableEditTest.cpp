/*
 * Exercises the grid's in-place cell editor from keystroke to stored record. The fixture writes
 * three records to a temporary file and opens the grid on them; the tests then type into the
 * editor and mostly judge the outcome by reading the file back or by watching whether its end
 * offset moved. An edit call does not return until the editor is closed, so the keystrokes must be
 * queued with Later before the call, and the queued action first waits for the editor to hold the
 * focus. The editor, the dictionary and the keyboard state are globals, which is why setup and
 * teardown reset them around each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoibFixture.h"
#include "CellGrid.h"
#include "Png.h"
#include "Screenshot.h"
#include "TableCorePeer.h"
#include "UiHelpers.h"
#include "grid/win/ZTable.h"
#include "os/Cp1251.h"
#include "recfile/FileServices.h"
#include "rtl/Exception.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// A grid on a form over three records of kCellStruct in a compound file; its columns show the text,
// the double with two decimals and the integer. The test edits its cells by typed keys.
class ZTableEditTest : public ::testing::Test {
protected:
    // The order of the three columns fixes the column numbers that the tests pass to the grid: 0
    // is cfStr, 1 is cfDouble, 2 is cfInteger. Anything outside 0 to 2 is a column this screen
    // does not have.
    ZTableEditTest()
        : blocks(BuildDictBlocks({MakeStruct(kCellStruct, CellFields())})),
          dict(blocks.Descr.data(), static_cast<int>(blocks.Descr.size()), blocks.Offsets.data(),
               static_cast<int>(blocks.Offsets.size())),
          boib([this](BoibBuilder& b) {
              b.LogFile(kCellScreen) = ScreenRecords(CellScreen(
                  3, {{FieldColumn(blocks, cfStr, MultiLineWord), FieldColumn(blocks, cfDouble, OneLine, 2),
                       FieldColumn(blocks, cfInteger, OneLine)}}));
          }) {}

    void SetUp() override {
        ResetApplication();
        DropLaterActions();
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture goes.
        StructDict = &dict;
        const std::string name = dir / "cells.zol";
        CreateCompoundFile(name, 3, nullptr);
        file = WFile::Create(name);
        file->OpenLogFileWrite(1);
        // Only the text differs between the records. The other fields keep the defaults of
        // CellValues, which read back as "2,13" for the double and "-5" for the integer in the
        // tests below.
        for (const char* t : {"Фундаменти", "Стіни", "Покрівля"}) {
            CellValues v;
            v.Str = t;
            WRec rec = PackCell(v);
            file->WriteRec(rec);
        }
        file->CloseLogFile(1, true);
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Кошторис");
        form->SetBounds(100, 100, 520, 220);
        grid = new TZTable(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        grid->SetNumFileScreen(kCellScreen);
        grid->TabOpen(file.get(), 1, true);
        form->Show();
        PumpUntilIdle();
    }
    // Queued actions go first, because they may hold references to locals of a test that has
    // ended. The form goes before the file, since the grid on it was opened over that file by raw
    // pointer. Ctrl is released in case a test stopped between pressing and releasing it.
    void TearDown() override {
        DropLaterActions();
        form.reset();
        file.reset();
        StructDict = nullptr;
        SetKeyState(VK_CONTROL, 0);
        Application.ProcessMessages();
    }

    // A visible editor is not enough: keys go to whichever window has the focus, so the wait lasts
    // until that window is a child of the editor. Typing earlier would send the keys elsewhere.
    static void WaitForEditor() {
        WaitFor([] {
            HWND focus = GetFocus();
            return EditRk != nullptr && EditRk->Visible() && focus != nullptr &&
                   IsChild(EditRk->Handle(), focus);
        });
    }
    void Picture(const char* name) { SaveShot(form->Handle(), name); }
    // The cursor on the second line, the one each test edits.
    // Peer: set without GoToLine, which would mark the grid modified, clear the marks and load the
    // context, and wherever an earlier edit of the same test left the cursor.
    void OnSecondLine() {
        // Two settings have to agree: the selected row of the page, and the table line that this
        // row shows, taken from PageLines.
        TZTableCorePeer::Page(*grid).SelectRow(1);
        TZTableCorePeer::Page(*grid).SetLine(grid->PageLines()[1]);
    }
    // Edits column col of line 1 with the keys that act does inside the editor.
    bool Edit(int col, const std::function<void()>& act, const TZTabEditHook& hook = nullptr) {
        OnSecondLine();
        // Queued before EditCell, which returns only after the editor closes. The action holds its
        // own copy of act. The result is true for an accepted value, even an unchanged one, and
        // false for a cancelled edit.
        Later([act] {
            WaitForEditor();
            act();
        });
        return grid->EditCell(form.get(), col, nullptr, hook);
    }
    // Field k of every live record, in file order.
    std::vector<std::string> FileField(int k) {
        std::vector<std::string> out;
        file->OpenLogFile(1);
        WRec rec;
        std::vector<int> offsets(kMaxRowFields);
        while (file->ReadRec(rec)) {
            S_FieldRef ref;
            ref.StructNo = kCellStruct;
            ref.Rec = &rec;
            ref.FieldNo = k;
            // Offsets are computed afresh for each record, as they are asked for with the record
            // itself.
            dict.FieldOffsets(kCellStruct, rec, offsets.data());
            ref.FieldOffs = offsets.data();
            std::string text;
            // A field that yields no value still adds an empty string, so element i of the result
            // stays record i. Doubles are written with two decimals and a comma: 17.25 comes back
            // as "17,25".
            if (dict.GetFieldValue(&ref))
                dict.ValueToText(dict.FieldType(kCellStruct, k), ref.Value, &text, 2, ref.Len);
            out.push_back(text);
        }
        return out;
    }

    DictBlocks blocks;
    TStructDict dict;
    BoibFixture boib;
    TempDir dir;
    std::unique_ptr<WFile> file;
    std::unique_ptr<TForm> form;
    TZTable* grid = nullptr;
};

TEST_F(ZTableEditTest, ANumberTypedIntoItsCellIsPosted) {
    EXPECT_TRUE(Edit(1, [this] {
        EXPECT_EQ(EditRk->EditKind, 0);
        EXPECT_EQ(EditRk->EditMode, 2) << "an unsigned decimal";
        TypeToFocus("17.25");
        // The editor lies over the cell of the current line.
        RECT r;
        GetWindowRect(EditRk->Handle(), &r);
        // ShapCells lists the header cells first and the columns after them, so column 1 is at
        // ShapHeadCount() + 1.
        const TZCell& cell = *grid->ShapCells()[static_cast<size_t>(grid->ShapHeadCount() + 1)];
        // The cell gives only the horizontal position. The vertical one is the top of the data
        // area plus the offset of page row 1, and the point is then turned into screen coordinates
        // to match GetWindowRect.
        POINT cellTop{cell.Rect.Left, grid->DataRect().Top + grid->RowTops()[1]};
        ClientToScreen(grid->Handle(), &cellTop);
        EXPECT_EQ(r.left, cellTop.x);
        EXPECT_EQ(r.top, cellTop.y);
        Picture("grid-edit-line.png");
        KeyToFocus(VK_RETURN);
    }));
    EXPECT_EQ(FileField(cfDouble), (std::vector<std::string>{"2,13", "17,25", "2,13"}));
    EXPECT_EQ(EditRk, nullptr);
}

TEST_F(ZTableEditTest, TextInTheMemoIsPosted) {
    EXPECT_TRUE(Edit(0, [this] {
        EXPECT_EQ(EditRk->EditKind, 1);
        // End puts the caret behind "Стіни", so the typed text is appended wherever the memo
        // placed the caret at first.
        KeyToFocus(VK_END);
        TypeToFocus(" цегляні");
        Picture("grid-edit-memo.png");
        // The memo is accepted with Ctrl+Enter. Ctrl is held for that one key only, so it cannot
        // affect later input.
        SetKeyState(VK_CONTROL, 0x80);
        KeyToFocus(VK_RETURN);
        SetKeyState(VK_CONTROL, 0);
    }));
    EXPECT_EQ(FileField(cfStr), (std::vector<std::string>{"Фундаменти", "Стіни цегляні", "Покрівля"}));
}

TEST_F(ZTableEditTest, AnEntryPickedFromTheListIsPosted) {
    TStringList list;
    // The cell holds "Стіни", which is entry 2, while the list opens on entry 0. Three presses of
    // Down therefore go 0, 1, 2, 3 and land on "Перекриття".
    for (const char* t : {"Фундаменти", "Каркас", "Стіни", "Перекриття"}) list.Add(t);
    // The list editor is not reached through Edit, so the cursor is set and the keys are queued by
    // hand.
    OnSecondLine();
    Later([this] {
        WaitForEditor();
        EXPECT_EQ(EditRk->vSG->ItemIndex(), 0) << "the first row, whatever the cell holds";
        // No sunken edge: the list's client area starts at the editor's corner, where the current
        // row's colour is drawn.
        HWND pick = EditRk->vSG->Handle();
        EXPECT_EQ(GetWindowLongW(pick, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        RECT outer;
        GetWindowRect(pick, &outer);
        POINT origin{0, 0};
        ClientToScreen(pick, &origin);
        EXPECT_EQ(origin.x, outer.left);
        EXPECT_EQ(origin.y, outer.top);
        // COLORREF keeps blue in the high byte, so this value is red 114, green 138, blue 222.
        EXPECT_EQ(WindowPixel(EditRk->Handle(), 0, 0), COLORREF{0xDE8A72});
        KeyToFocus(VK_DOWN);
        KeyToFocus(VK_DOWN);
        KeyToFocus(VK_DOWN);
        Picture("grid-edit-list.png");
        KeyToFocus(VK_RETURN);
    });
    EXPECT_TRUE(grid->EditCellFromList(form.get(), 0, nullptr, nullptr, &list));
    EXPECT_EQ(FileField(cfStr), (std::vector<std::string>{"Фундаменти", "Перекриття", "Покрівля"}));
}

// Enter at once takes the first entry: posted when it differs from the cell's value ("Стіни").
TEST_F(ZTableEditTest, EnterAtOnceTakesTheFirstEntry) {
    struct Case {
        std::vector<const char*> Entries;
        bool Posted;
        const char* After;
    };
    // The case that posts nothing comes first and leaves "Стіни" in the cell, so the second case
    // starts from the same value. There "Каркас" differs from it, and the write shows as a moved
    // end offset.
    const Case cases[] = {{{"Стіни", "Каркас"}, false, "Стіни"}, {{"Каркас", "Стіни"}, true, "Каркас"}};
    for (const Case& c : cases) {
        TStringList list;
        for (const char* t : c.Entries) list.Add(t);
        OnSecondLine();
        const int end = file->EndOffset();
        Later([] {
            WaitForEditor();
            KeyToFocus(VK_RETURN);
        });
        EXPECT_EQ(grid->EditCellFromList(form.get(), 0, nullptr, nullptr, &list), c.Posted) << c.After;
        EXPECT_EQ(FileField(cfStr)[1], c.After);
        EXPECT_EQ(file->EndOffset() != end, c.Posted) << c.After;
    }
}

TEST_F(ZTableEditTest, EscLeavesTheRecordUnchanged) {
    const std::vector<std::string> before = FileField(cfInteger);
    EXPECT_FALSE(Edit(2, [] {
        TypeToFocus("99");
        KeyToFocus(VK_ESCAPE);
    }));
    EXPECT_EQ(FileField(cfInteger), before);
    EXPECT_EQ(FileField(cfStr).size(), 3u);
}

TEST_F(ZTableEditTest, AValueThatDoesNotParseIsRefusedWithTheLibrarysMessage) {
    const std::vector<std::string> before = FileField(cfInteger);
    // The hook lets any text through the key filter; the integer field refuses it.
    std::string message;
    // The refusal leaves Edit as an exception. If none came, message would stay empty and the
    // search for the typed text would fail.
    try {
        Edit(
            2,
            [] {
                TypeToFocus("12ab");
                KeyToFocus(VK_RETURN);
            },
            [](int stage, TPoint*, TPoint*, char& mode, std::string&, void*) {
                // Stage 0 comes before the editor is shown, so the mode set here already applies
                // to the first typed character.
                if (stage == 0) mode = 99;
                return true;
            });
    } catch (const Exception& e) {
        message = e.Message;
    }
    EXPECT_NE(message.find("12ab"), std::string::npos) << message;
    EXPECT_EQ(FileField(cfInteger), before);
    // The editor must be gone after the exception too, or the global would keep pointing at it.
    EXPECT_EQ(EditRk, nullptr);
}

// A column the line's record kind does not have shows no editor, over another column or at all.
TEST_F(ZTableEditTest, AColumnBeyondTheRowFormatShowsNoEditor) {
    const std::function<bool(int)> edits[] = {
        [this](int col) { return grid->EditCell(form.get(), col, nullptr, nullptr); },
        [this](int col) {
            TStringList list;
            list.Add("Каркас");
            return grid->EditCellFromList(form.get(), col, nullptr, nullptr, &list);
        },
    };
    const int end = file->EndOffset();
    for (const auto& edit : edits)
        for (int col : {3, -1}) {
            OnSecondLine();
            bool shown = false;
            Later([&shown] {
                // With no editor there is nothing to wait for; the action leaves at once and shown
                // stays false.
                if (EditRk == nullptr) return;
                shown = true;
                WaitForEditor();
                KeyToFocus(VK_ESCAPE);
            });
            EXPECT_FALSE(edit(col)) << col;
            EXPECT_FALSE(shown) << col;
            // When no editor opens, the queued action may not have run yet. It refers to shown,
            // which ends with this pass of the loop, so it is dropped here.
            DropLaterActions();
        }
    EXPECT_EQ(file->EndOffset(), end) << "nothing written";
}

TEST_F(ZTableEditTest, AnUnchangedValueIsAcceptedWithoutAPost) {
    // A post would be visible in the file's end offset; the record position kept in the grid's
    // index is compared as well. The edit still returns true, unlike the list editor, which
    // returns false when the chosen entry equals the cell's value.
    const int pos = grid->GetTabIndex(1, false)->RecPos;
    const int end = file->EndOffset();
    EXPECT_TRUE(Edit(1, [] { KeyToFocus(VK_RETURN); }));
    EXPECT_EQ(int{grid->GetTabIndex(1, false)->RecPos}, pos);
    EXPECT_EQ(file->EndOffset(), end) << "nothing written";
    EXPECT_FALSE(grid->bModified());
}

// The hook sees each stage with the text last accepted; false after an accept shows the editor again
// with the text typed, false after a cancel shows it again too.
TEST_F(ZTableEditTest, TheHookMayShowTheEditorAgain) {
    std::vector<std::string> stages;
    int shows = 0;
    // A named std::function, so that it can queue itself for the next showing. Edit queues only
    // the first run.
    std::function<void()> act = [&] {
        ++shows;
        if (shows == 1) {
            TypeToFocus("5");
            KeyToFocus(VK_RETURN);
        } else if (shows == 2) {
            EXPECT_EQ(WindowText(EditRk->vEdit->Handle()), "5") << "the text typed";
            KeyToFocus(VK_ESCAPE);
        } else {
            KeyToFocus(VK_ESCAPE);
        }
        // Queued for the second and third showing only. One more would be left over after the last
        // Esc closes the editor for good.
        if (shows < 3)
            Later([&] {
                WaitForEditor();
                act();
            });
    };
    EXPECT_FALSE(Edit(2, act, [&](int stage, TPoint*, TPoint*, char&, std::string& text, void*) {
        stages.push_back(std::to_string(stage) + ":" + text);
        // True only on the fourth call. The calls are stage 0 with "-5", stage 1 after Enter with
        // "5", then stage 2 after each Esc. The first Esc is the third call and gets false, so the
        // editor returns; the second gets true and ends the edit. The false given at stage 0 does
        // not keep the editor from showing. As the edit ends in a cancel, the "5" accepted earlier
        // is never written.
        return stage == 2 && stages.size() == 4;
    }));
    EXPECT_EQ(stages, (std::vector<std::string>{"0:-5", "1:5", "2:5", "2:5"}));
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(FileField(cfInteger), (std::vector<std::string>{"-5", "-5", "-5"}));
}

// The hook moves the editor through the grid's own rectangle before it is shown; a false answer shows
// the same editor again where it was, while the hook's later moves stay in the grid's rectangle.
TEST_F(ZTableEditTest, TheHookMovesTheEditorThroughTheGridsRectangle) {
    const TZCell& cell = *grid->ShapCells()[static_cast<size_t>(grid->ShapHeadCount() + 2)];
    // Converted to screen coordinates, because both the window rectangle and the grid's edit
    // rectangle are compared with it.
    POINT cellLeft{cell.Rect.Left, 0};
    ClientToScreen(grid->Handle(), &cellLeft);
    std::vector<std::string> seen;
    TEditRk* firstEditor = nullptr;
    int shows = 0;
    std::function<void()> act = [&] {
        ++shows;
        RECT r;
        GetWindowRect(EditRk->Handle(), &r);
        seen.push_back(std::to_string(r.left - cellLeft.x) + "," + std::to_string(r.right - r.left));
        if (shows == 1) {
            firstEditor = EditRk;
            TypeToFocus("7");
            KeyToFocus(VK_RETURN);
            Later([&] {
                WaitForEditor();
                act();
            });
        } else {
            EXPECT_EQ(EditRk, firstEditor) << "the same editor";
            KeyToFocus(VK_ESCAPE);
        }
    };
    const int width = cell.Rect.Right - cell.Rect.Left;
    EXPECT_FALSE(
        Edit(2, act, [&](int stage, TPoint* topLeft, TPoint* bottomRight, char&, std::string&, void*) {
            EXPECT_EQ(topLeft, &grid->EditRect().TopLeft) << stage;
            EXPECT_EQ(bottomRight, &grid->EditRect().BottomRight) << stage;
            // Both corners move by the same amount, which keeps the width. The hook runs at stages
            // 0, 1 and 2, so the rectangle ends 3 * 40 = 120 to the right, while the editor stays
            // at 40, where the stage 0 move put it.
            topLeft->X += 40;
            bottomRight->X += 40;
            return stage == 2;
        }));
    EXPECT_EQ(shows, 2);
    const std::string placed = "40," + std::to_string(width);
    EXPECT_EQ(seen, (std::vector<std::string>{placed, placed}));
    EXPECT_EQ(grid->EditRect().TopLeft.X, cellLeft.x + 120) << "three moves reached the grid's rectangle";
    EXPECT_EQ(grid->Font().Name(), cell.FontName) << "the grid took the column's font";
    EXPECT_EQ(grid->Font().Size(), cell.FontSize);
}

TEST_F(ZTableEditTest, TheShortcutNamesAreTheDefaultListAndTheStartEntryPostsNothing) {
    OnSecondLine();
    // Starting from -1 makes the checks below fail if the queued action never ran.
    int rows = -1;
    int platformText = -1;
    Later([&] {
        WaitForEditor();
        rows = EditRk->vSG->Items().Count();
        platformText = EditRk->vSG->Items().IndexOf("Ctrl+Alt+F2");
        KeyToFocus(VK_ESCAPE);
    });
    EXPECT_FALSE(grid->EditCellFromList(form.get(), 0, nullptr, nullptr, nullptr));
    // The 98 shortcut texts, as the platform writes them.
    EXPECT_EQ(rows, 98);
    EXPECT_GE(platformText, 0);

    TStringList list;
    // The first entry equals the cell's value, so Enter at once returns false and the file keeps
    // its end offset.
    for (const char* t : {"Стіни", "Фундаменти"}) list.Add(t);
    const int end = file->EndOffset();
    Later([] {
        WaitForEditor();
        KeyToFocus(VK_RETURN);
    });
    EXPECT_FALSE(grid->EditCellFromList(form.get(), 0, nullptr, nullptr, &list));
    EXPECT_EQ(file->EndOffset(), end);
}

} // namespace
