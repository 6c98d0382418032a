#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoibTestScreens.h"
#include "CellGrid.h"
#include "RecordOpsFixture.h"
#include "TableCorePeer.h"
#include "grid/CommandCodes.h"
#include "recfile/FileServices.h"
#include "recfile/Raised.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

// Lines of kCellStruct records in logical file 1 of a compound file; the columns show the text, the
// double with two decimals and the integer. The grid edits them in place.
class EditGrid : public CellGrid {
public:
    explicit EditGrid(const std::vector<std::string>& texts)
        : CellGrid(3, [](const DictBlocks& b) {
              return std::vector<std::vector<RowFmt>>{{FieldColumn(b, cfStr, MultiLineWord),
                                                       FieldColumn(b, cfDouble, OneLine, 2),
                                                       FieldColumn(b, cfInteger, OneLine)}};
          }) {
        const std::string name = dir_ / "cells.zol";
        CreateCompoundFile(name, 3, nullptr);
        File = WFile::Create(name);
        File->OpenLogFileWrite(1);
        for (const std::string& t : texts) {
            CellValues v;
            v.Str = t;
            WRec rec = PackCell(v);
            File->WriteRec(rec);
        }
        File->CloseLogFile(1, true);
        Grid.TabRead = nullptr;
        Grid.TabOpen(File.get(), 1, true);
    }

    // Field k of every live record of the file, in file order, as the dictionary shows it.
    std::vector<std::string> FileField(int k) {
        std::vector<std::string> out;
        File->OpenLogFile(1);
        WRec rec;
        std::vector<int> offsets(kMaxRowFields);
        while (File->ReadRec(rec)) {
            S_FieldRef ref;
            ref.StructNo = kCellStruct;
            ref.Rec = &rec;
            ref.FieldNo = k;
            StructDict->FieldOffsets(kCellStruct, rec, offsets.data());
            ref.FieldOffs = offsets.data();
            std::string text;
            if (StructDict->GetFieldValue(&ref))
                StructDict->ValueToText(StructDict->FieldType(kCellStruct, k), ref.Value, &text, 3, ref.Len);
            out.push_back(text);
        }
        return out;
    }
    int Pos(int i) const {
        const int pos = Grid.MainIndex()[static_cast<size_t>(i)]->RecPos;
        return pos;
    }
    // Peer: the cursor on a row without a refresh that would load the context itself.
    void SetCurrent(int row) {
        TZTableCorePeer::Page(Grid).SelectRow(row);
        TZTableCorePeer::Page(Grid).SetLine(Grid.PageLines()[static_cast<size_t>(row)]);
    }

    std::unique_ptr<WFile> File;

private:
    TempDir dir_;
};

TEST(GridInPlaceEdit, TheCurrentCellIsLoadedWithItsTextAndRectangle) {
    EditGrid g({"a", "b"});
    ASSERT_EQ(g.Grid.PageRowCount(), 2);
    g.SetCurrent(1);
    g.Grid.SetCurColumn(1);
    ASSERT_TRUE(g.Grid.LoadEditRec());
    EXPECT_EQ(g.Grid.EditIndex(), g.Grid.MainIndex()[1]);
    EXPECT_EQ(g.Grid.EditColCount(), 3);
    EXPECT_EQ(g.Grid.EditFieldType(), dft_Double);
    EXPECT_EQ(g.Grid.EdText(), "2,13");
    const TZCell& cell = g.Column(1);
    EXPECT_EQ(g.Grid.CurShapCell(), &cell);
    const int y = g.Grid.DataRect().Top + g.Grid.RowTops()[1];
    const int h = g.Grid.MainIndex()[1]->RowHeight;
    EXPECT_EQ(std::vector<int>(g.Grid.EditCellRect().begin(), g.Grid.EditCellRect().end()),
              (std::vector<int>{cell.Rect.Left, y, cell.Rect.Right - cell.Rect.Left, h}));
    // The test host's screen lies 1000, 2000 off the client area.
    EXPECT_EQ(g.Grid.EditRect().TopLeft, (TPoint{cell.Rect.Left + 1000, y + 2000}));
    EXPECT_EQ(g.Grid.EditRect().BottomRight, (TPoint{cell.Rect.Right + 1000, y + h + 2000}));

    EXPECT_EQ(g.Host.TableFont.Name, cell.FontName);
    EXPECT_EQ(g.Host.TableFont.Size, cell.FontSize);

    // The grid's own font follows the edited column's cell.
    TZCell& last = g.Column(2);
    last.FontName = "Courier New";
    last.FontSize = 14;
    last.FontStyle = TFontStyles() << fsItalic;
    g.Grid.SetCurColumn(2);
    ASSERT_TRUE(g.Grid.PrepareCellEdit());
    EXPECT_EQ(g.Host.TableFont.Name, "Courier New");
    EXPECT_EQ(g.Host.TableFont.Size, 14);
    EXPECT_EQ(g.Host.TableFont.Style, TFontStyles() << fsItalic);

    g.Grid.SetCurColumn(5);
    EXPECT_TRUE(g.Grid.LoadEditRec()) << "a column beyond the format falls back to the first";
    EXPECT_EQ(g.Grid.CurColumn(), 0);
    EXPECT_EQ(g.Grid.EdText(), "b");
    g.Grid.SetCurColumn(3);
    EXPECT_FALSE(g.Grid.PrepareCellEdit());
    // Peer: the new-record line of a grid that is not CanEmpty.
    TZTableCorePeer::Page(g.Grid).EnterNewRecord();
    EXPECT_FALSE(g.Grid.LoadEditRec()) << "the new-record line";
}

// The edited field's format lies in the description's row formats: a reload binds it to the new ones,
// a reload that fails to none, so that the field is refused.
TEST(GridInPlaceEdit, AReloadedDescriptionRebindsTheEditedField) {
    RecordingPrompt prompt;
    EditGrid g({"a", "b"});
    g.SetCurrent(1);
    g.Grid.SetCurColumn(1);
    ASSERT_TRUE(g.Grid.LoadEditRec());
    g.Grid.SetFontFix(true);
    EXPECT_EQ(g.Grid.EditFmtEntry(), &g.Grid.RowFormats()[0][1]);
    ASSERT_TRUE(g.Grid.PrepareCellEdit());
    EXPECT_EQ(g.Grid.EdText(), "2,13");
    g.Grid.SetNumFileScreen(kScreenDamagedFirst + static_cast<int>(ScreenDamage::NoCells));
    EXPECT_EQ(g.Grid.EditFmtEntry(), nullptr);
    EXPECT_FALSE(g.Grid.PrepareCellEdit());
    EXPECT_EQ(Raised([&] { g.Grid.ApplyEditText("3,5"); }).Message, "Поле записи вида 0 не описано");
    EXPECT_EQ(g.FileField(cfDouble), (std::vector<std::string>{"2,125", "2,125"}));
}

TEST(GridInPlaceEdit, AnEditedValueIsParsedIntoItsRecordAndPosted) {
    struct Case {
        int Col;
        std::string Text;
        int Field;
        std::vector<std::string> After;
    };
    const Case cases[] = {
        {0, "Новий текст", cfStr, {"a", "Новий текст", "c"}},
        {1, "7,5", cfDouble, {"2,125", "7,500", "2,125"}},
        {2, "-42", cfInteger, {"-5", "-42", "-5"}},
    };
    for (const Case& c : cases) {
        EditGrid g({"a", "b", "c"});
        g.SetCurrent(1);
        g.Grid.SetCurColumn(c.Col);
        ASSERT_TRUE(g.Grid.LoadEditRec());
        const int old = g.Pos(1);
        g.Grid.ApplyEditText(c.Text);
        EXPECT_EQ(g.FileField(c.Field), c.After) << c.Text;
        EXPECT_NE(g.Pos(1), old) << "a new version of the record";
        int8_t type = 0;
        g.File->PeekAt(old, 0, &type, 1);
        EXPECT_LT(type, 0) << "the old version deleted";
        EXPECT_EQ(g.FileField(cfStr).size(), 3u);
        EXPECT_TRUE(g.Grid.bModified());
    }
}

TEST(GridInPlaceEdit, AValueThatDoesNotParseIsRefusedAndTheRecordStays) {
    for (int col : {1, 2}) {
        EditGrid g({"a", "b"});
        g.SetCurrent(0);
        g.Grid.SetCurColumn(col);
        ASSERT_TRUE(g.Grid.LoadEditRec());
        const int pos = g.Pos(0);
        const std::vector<char> before(g.Grid.WorkRec()->data.begin(),
                                       g.Grid.WorkRec()->data.begin() + g.Grid.WorkRec()->len);
        Exception e = Raised([&] { g.Grid.ApplyEditText("1x2"); });
        EXPECT_NE(e.Message.find("1x2"), std::string::npos) << e.Message;
        EXPECT_EQ(std::vector<char>(g.Grid.WorkRec()->data.begin(),
                                    g.Grid.WorkRec()->data.begin() + g.Grid.WorkRec()->len),
                  before);
        EXPECT_FALSE(g.Grid.bEdited());
        EXPECT_EQ(g.Pos(0), pos);
        EXPECT_EQ(g.FileField(cfDouble), (std::vector<std::string>{"2,125", "2,125"}));
    }
}

TEST(GridInPlaceEdit, ANewRecordOfAKindIsInsertedWhenItWasEdited) {
    EditGrid g({"a", "b"});
    g.SetCurrent(1);
    g.Grid.SetCurColumn(0);
    uint8_t told = 0xFF;
    g.Grid.TabOnKorCreat = [&](TObject*, uint8_t kind) -> uint8_t {
        told = kind;
        return 0;
    };
    g.Grid.NewRecordOfKind(0);
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    EXPECT_TRUE(g.Grid.bEditNew());
    g.Grid.ApplyEditText("Новий");
    EXPECT_EQ(g.FileField(cfStr), (std::vector<std::string>{"a", "Новий", "b"}));
    EXPECT_EQ(g.Grid.LineCount(), 3);

    // Not edited: the new item is dropped and nothing is written.
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    int line = -1;
    EXPECT_FALSE(g.Grid.FinishEdit(true, &line));
    EXPECT_EQ(g.Grid.EditIndex(), nullptr);
    EXPECT_EQ(g.Grid.LineCount(), 3);
    g.Grid.SelectAll();
    ASSERT_GT(g.Grid.MarkedCount(), 0);
    EXPECT_FALSE(g.Grid.StartNewEdit(0)) << "lines are marked";
}

// Once posted, a new record is a line of the indexes: an unchanged finish keeps it, and a second post
// before the context is reloaded rewrites that line instead of inserting it again.
TEST(GridInPlaceEdit, APostedNewRecordIsHeldAsItsLine) {
    struct Case {
        const char* Name;
        bool Keyed;
        std::vector<std::string> Texts;
        std::vector<std::string> Posts; // first, after the unchanged finish, then once more
        std::vector<std::string> File;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"in line order",
         false,
         {"a", "c", "e"},
         {"b", "d", "x"},
         {"a", "x", "b", "c", "e"},
         {"a", "x", "b", "c", "e"}},
        {"by key, both indexes",
         true,
         {"b1", "d2", "f3"},
         {"c5", "a4", "e0"},
         {"e0", "b1", "c5", "d2", "f3"},
         {"b1", "d2", "f3", "e0", "c5"}},
    };
    for (const Case& c : cases) {
        FileGrid g(c.Texts, c.Keyed);
        if (c.Keyed) g.Grid.CreateDIndex();
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0)) << c.Name;
        PostFromContext(g, c.Posts[0]);
        EXPECT_FALSE(g.Grid.bEditNew()) << c.Name;
        TZTabIndex* posted = g.Grid.EditIndex();
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr)) << c.Name;
        EXPECT_EQ(g.Grid.EditIndex(), posted) << c.Name << ": the line's item stays";
        EXPECT_EQ(g.Mismatch(), "") << c.Name;

        ASSERT_TRUE(g.Grid.StartNewEdit(0)) << c.Name;
        EXPECT_NE(g.Grid.EditIndex(), posted) << c.Name << ": a new line gets an item of its own";
        PostFromContext(g, c.Posts[1]);
        PostFromContext(g, c.Posts[2]);
        EXPECT_EQ(g.Grid.LineCount(), 5) << c.Name;
        EXPECT_EQ(g.FileTexts(), c.File) << c.Name;
        EXPECT_EQ(g.LineTexts(), c.Lines) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
    }
}

// A view saved while a new record was edited and restored after it was posted brings back the new
// record's context, but the record is a line by then: it is neither inserted again nor let go.
TEST(GridInPlaceEdit, ARestoredViewKeepsAPostedRecordALine) {
    for (const bool keyed : {false, true}) {
        FileGrid g({"b1", "d2"}, keyed);
        if (keyed) g.Grid.CreateDIndex();
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        g.Grid.SaveView();
        PostFromContext(g, "c3");
        TZTabIndex* posted = g.Grid.EditIndex();
        g.Grid.RestoreView();
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr)) << keyed;
        EXPECT_EQ(g.Grid.EditIndex(), posted) << keyed;
        EXPECT_EQ(g.Mismatch(), "") << keyed;
        g.Grid.RestoreView();
        PostFromContext(g, "c0");
        EXPECT_EQ(g.Grid.LineCount(), 3) << keyed;
        EXPECT_EQ(g.FileTexts(), (std::vector<std::string>{"b1", "c0", "d2"})) << keyed;
        EXPECT_EQ(g.Mismatch(), "") << keyed;
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        EXPECT_NE(g.Grid.EditIndex(), posted) << keyed << ": the line's item is not handed out again";
    }
}

// A view saved while a new record was edited and restored after the edit ended unchanged brings the
// context back as new, but not with the item let go meanwhile: that one is handed out again.
TEST(GridInPlaceEdit, ARestoredViewHoldsNoItemLetGo) {
    FileGrid g({"b1", "d2"});
    g.SetCurrent(1);
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    g.Grid.SaveView();
    EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
    g.Grid.RestoreView();
    PostFromContext(g, "c3");
    TZTabIndex* posted = g.Grid.MainIndex()[1];
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    EXPECT_NE(g.Grid.EditIndex(), posted);
    g.SetCurrent(3);
    PostFromContext(g, "e5");
    EXPECT_EQ(g.Grid.LineCount(), 4);
    EXPECT_EQ(g.FileTexts(), (std::vector<std::string>{"b1", "c3", "d2", "e5"}));
    EXPECT_EQ(g.Mismatch(), "");
}

// The items of the edit context go with the index that holds them: a new record's context does not
// outlive its grid's closing, nor its secondary item a secondary index built anew.
TEST(GridInPlaceEdit, TheEditContextGoesWithItsIndex) {
    {
        FileGrid g({"b1", "d2"});
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        g.Grid.SaveView();
        *g.Grid.WorkRec() = *FileGrid::Rec("c3");
        // Peer: the whole record replaced and left unposted, which no single field's parse does.
        TZTableCorePeer::Edit(g.Grid).MarkEdited();
        g.Reopen();
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
        g.Grid.RestoreView();
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
        EXPECT_EQ(g.FileTexts(), (std::vector<std::string>{"b1", "d2"}));
        EXPECT_EQ(g.Mismatch(), "");
        int line = g.Grid.TargetLine();
        g.Grid.InsertRecord(FileGrid::Rec("e4").get(), nullptr, &line, false);
        EXPECT_EQ(g.Mismatch(), "");
    }
    FileGrid g({"b1", "d2"}, true);
    g.Grid.CreateDIndex();
    g.SetCurrent(1);
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    g.Grid.CreateDIndex();
    PostFromContext(g, "c0");
    int line = -1;
    g.Grid.InsertRecord(FileGrid::Rec("a3").get(), nullptr, &line, false);
    EXPECT_EQ(g.Grid.DopIndex().size(), 4u);
    EXPECT_EQ(g.Mismatch(), "");
    EXPECT_EQ(g.Keys(), "abcd|0123");
}

// A record object of the screen's structure packs into a record of its kind.
TEST(GridInPlaceEdit, AnObjectBecomesARecordOfItsKind) {
    EditGrid g({"a"});
    ObjectBuf object(*StructDict, kCellStruct);
    WRec rec;
    const int len = g.Grid.ObjectToRec(object.Data(), &rec, 0);
    EXPECT_EQ(len, rec.len);
    EXPECT_EQ(rec.type, 0);
    EXPECT_GT(len, 0);
}

TEST(GridInPlaceEdit, EditorRectanglesForAColumn) {
    EditGrid g({"a"});
    const TZCell& cell = g.Column(2);
    ASSERT_TRUE(g.Grid.FirstRowEditRect(2));
    EXPECT_EQ(g.Grid.EditCellRect()[1], g.Grid.DataRect().Top);
    EXPECT_EQ(g.Grid.EditCellRect()[3], 16);
    EXPECT_FALSE(g.Grid.FirstRowEditRect(3));
    g.Grid.CanEmpty = true;
    g.Grid.TabCommand(kKeyDown);
    ASSERT_TRUE(g.Grid.NewRecordLine());
    EXPECT_TRUE(g.Grid.CellEditRect(2));
    EXPECT_EQ(g.Grid.EditCellRect()[1], g.Grid.DataRect().Top + g.Grid.RowTops()[1]) << "below the last row";
    EXPECT_EQ(g.Grid.EditCellRect()[0], cell.Rect.Left);
    g.Grid.TabCommand(kKeyUp);
    ASSERT_FALSE(g.Grid.NewRecordLine());
    g.Grid.CellEditRectFit(2);
    EXPECT_EQ(g.Grid.EditCellRect()[3], g.Grid.MainIndex()[0]->RowHeight);
}

} // namespace
