/*
 * Paints a TZTable in a real window and compares single pixels and pixel counts with expected
 * colours. The fixture puts the grid over a form's whole client area; a test then chooses a
 * screen, opens the grid on a source, shows the form and samples the window. Rows come either from
 * a record file described by a generated dictionary or from callbacks that supply lines, texts and
 * totals. In the record file tests the global StructDict is set before the grid opens and cleared
 * in TearDown. Sample points are computed from the grid's own layout, so they are taken after the
 * form is shown and its messages are pumped.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BoibDictionary.h"
#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "DictBlocks.h"
#include "Png.h"
#include "ScreenFormat.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "controls/DataModule.h"
#include "controls/core/ImageNumbers.h"
#include "grid/win/ZTable.h"
#include "recfile/FileServices.h"
#include "structs/StructDict.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// The screen map sends every record of this screen to structure 1454 of the generated dictionary:
// a long integer, a word, two reals, integers, a byte, then nineteen texts.
constexpr int kValuesScreen = 1438;
constexpr int kValuesStruct = 1454;
// Field indices within the structure. The run of integers counts as one field (4) and the byte as
// the next (5), which is why the texts begin at 6.
constexpr int kQuantityField = 0;
constexpr int kPriceField = 2;
constexpr int kNamesField = 6;

// Compared for exact equality, so a change of a single unit in a colour the grid paints fails the
// tests.
constexpr COLORREF kCurLineUnfocused = RGB(165, 165, 165);
constexpr COLORREF kCurLineFocused = RGB(114, 138, 222);
constexpr COLORREF kMarked = RGB(217, 188, 179);
constexpr COLORREF kGridLine = RGB(192, 192, 192);

// Edges are in the screen's own fractional units. The headers keep the default alignment 1; the
// body cells pass 0 for the name and 2 for the number columns.
ScreenCell Cell(double l, double t, double r, double b, const std::string& caption, uint8_t hAlign = 1) {
    ScreenCell c{l, t, r, b, caption};
    c.HAlign = hAlign;
    c.FontSize = 9;
    return c;
}

// Line numbers, the first of the texts word-wrapped, the quantity and the price with two decimals.
ScreenDesc ValuesScreen() {
    // Field descriptions are referred to by offset into these blocks, so the blocks must be built
    // from the same structures that the dictionary file gets.
    const DictBlocks dict = BuildDictBlocks(BoibStructures());
    auto field = [&](int k, uint8_t mode, int decimals) {
        return RowFmt{static_cast<uint16_t>(k), 0, FieldDescrOffset(dict, kValuesStruct, k), mode, decimals};
    };
    ScreenDesc d;
    // Four header cells, then four body cells with the same left and right edges. The header ends
    // at 0.7, exactly where the body starts; change an edge in both rows together.
    d.Cells = {Cell(0, 0, 1, 0.7, "№"),
               Cell(1, 0, 8, 0.7, "Найменування"),
               Cell(8, 0, 10.5, 0.7, "Кількість"),
               Cell(10.5, 0, 13, 0.7, "Ціна"),
               Cell(0, 0.7, 1, 5, "", 2),
               Cell(1, 0.7, 8, 5, "", 0),
               Cell(8, 0.7, 10.5, 5, "", 2),
               Cell(10.5, 0.7, 13, 5, "", 2)};
    // One entry per body cell, in the same left-to-right order. The first draws the line number
    // and so names no field of the record.
    d.Kinds = {{{kColLineNo, 0, 0, OneLine, 3},
                field(kNamesField, MultiLineWord, 0),
                field(kQuantityField, OneLine, 0),
                field(kPriceField, OneLine, 2)}};
    return d;
}

struct Item {
    std::string Name;
    int32_t Quantity;
    double Price;
};

// A compound file whose logical file 1 holds the items packed as structure 1454.
class ItemFile {
public:
    // Writes the whole file up front and closes logical file 1 again, leaving File ready to be
    // handed to TabOpen.
    explicit ItemFile(const std::vector<Item>& items) {
        std::string name = dir_ / "items.zol";
        CreateCompoundFile(name, 2, nullptr);
        File = WFile::Create(name);
        File->OpenLogFileWrite(1);
        for (const Item& it : items) {
            RecordBytes r;
            // The order follows the structure, not Item. Before the first text lie 4 + 2 + 8 + 8 +
            // 24 + 1 = 47 bytes; the fields the screen does not show are zero.
            r.I32(it.Quantity).U16(0).Double(it.Price).Double(0).Bytes(std::string(24, '\0')).U8(0);
            r.Counted(it.Name);
            // Starts at 1 because the name is already the first of the nineteen texts; the other
            // eighteen are written empty so that the record stays complete.
            for (int i = 1; i < 19; ++i) r.Counted("");
            // The length is narrowed to 16 bits, so a packed record must stay below 65536 bytes.
            File->AppendRec(0, static_cast<uint16_t>(r.Data().size()), r.Data().data());
        }
        File->CloseLogFile(1, true);
    }
    std::unique_ptr<WFile> File;

private:
    TempDir dir_;
};

class ZTablePaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data module is global and outlives a single test, so it is created only when there
        // is none yet.
        if (DM_Misc == nullptr) CreateDM_Misc();
        Application.ProcessMessages();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Таблиця");
        form->SetClientSize(560, 260);
        // The form is the owner, so the raw pointer is not deleted here and is dead once the form
        // is reset.
        grid = new TZTable(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
    }
    void TearDown() override {
        form.reset();
        // The tests point this at a dictionary local to their body, which has ended by now.
        // Clearing it keeps the next test from starting with a dead pointer.
        StructDict = nullptr;
        Application.ProcessMessages();
    }
    void ShowForm() {
        form->Show();
        // Showing only queues the painting; the pixels can be read after the messages have been
        // handled.
        PumpUntilIdle();
    }
    COLORREF Pixel(int x, int y) { return WindowPixel(grid->Handle(), x, y); }
    // How many pixels of the rectangle have the colour.
    int Count(const TRect& r, COLORREF colour) {
        return CountWindowPixels(grid->Handle(), {r.Left, r.Top, r.Right, r.Bottom}, colour);
    }
    bool HasInk(const TRect& r) { return WindowHasInk(grid->Handle(), {r.Left, r.Top, r.Right, r.Bottom}); }
    // The cell list holds the headers first and the columns after them. With four headers, column
    // 1 is element 5.
    TZCell& Column(int i) { return *grid->ShapCells()[static_cast<size_t>(grid->ShapHeadCount() + i)]; }
    // Column i's part of page row slot, inside the cell's borders.
    TRect CellOf(int slot, int col) {
        const TZCell& c = Column(col);
        // Row tops are offsets from the top of the data area. The height comes from the line's
        // index entry, so the slot is first turned into a line number through PageLines. The slot
        // must be below PageRowCount.
        const int top = grid->DataRect().Top + grid->RowTops()[static_cast<size_t>(slot)];
        const int h = grid->GetTabIndex(grid->PageLines()[static_cast<size_t>(slot)], false)->RowHeight;
        return {c.Inner.Left, top, c.Inner.Right, top + h};
    }
    void Save(const std::string& name) { SaveShot(form->Handle(), name); }

    std::unique_ptr<TForm> form;
    TZTable* grid = nullptr;
};

TEST_F(ZTablePaintTest, RecordFileRowsInTheirColours) {
    // The screen description is stored in the logical file whose number is the screen number;
    // SetNumFileScreen is later given the same number.
    BoibFixture boib([](BoibBuilder& b) {
        AddStructDict(b);
        b.LogFile(kValuesScreen) = ScreenRecords(ValuesScreen());
    });
    TStructDict dict(boib.File());
    StructDict = &dict;
    ItemFile items({{"Цегла керамічна рядова", 1200, 4.75},
                    {"Розчин цементний М100 для кладки стін і перегородок", 3, 1250.5},
                    {"Арматура", 640, 18.2},
                    {"Пісок", 12, 310},
                    {"Щебінь гранітний", 9, 420.125}});
    grid->HorLine = true;
    grid->SetNumFileScreen(kValuesScreen);
    grid->TabOpen(items.File.get(), 1, true);
    ShowForm();
    ASSERT_EQ(grid->LineCount(), 5);
    // All five lines must be on the page, because the checks below treat slot and line number as
    // the same thing, up to slot 3.
    ASSERT_EQ(grid->PageRowCount(), 5);
    EXPECT_GT(grid->GetTabIndex(1, false)->RowHeight, grid->GetTabIndex(0, false)->RowHeight)
        << "the long name wraps into a taller row";

    // Without the focus the current cell (row 0, column 0) is grey; the rest of the row is not.
    const TRect current = CellOf(0, 0);
    // One pixel in from the corner lies clear of the text, so it shows the background.
    EXPECT_EQ(Pixel(current.Left + 1, current.Top + 1), kCurLineUnfocused);
    EXPECT_EQ(Pixel(CellOf(0, 2).Left + 1, CellOf(0, 2).Top + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(CellOf(1, 0).Left + 1, CellOf(1, 0).Top + 1), GetSysColor(COLOR_BTNFACE));
    for (int col = 1; col < 4; ++col) EXPECT_TRUE(HasInk(CellOf(0, col))) << col << ": the value is drawn";

    // The grid line above the second row, and the silver column border.
    const int lineY = grid->DataRect().Top + grid->RowTops()[1] - 1;
    const TZCell& name = Column(1);
    // lineY is the last pixel row before the second row's top. The next pixel down must differ,
    // which pins the line to one pixel of thickness.
    EXPECT_EQ(Pixel((name.Inner.Left + name.Inner.Right) / 2, lineY), kGridLine);
    EXPECT_NE(Pixel((name.Inner.Left + name.Inner.Right) / 2, lineY + 1), kGridLine);
    EXPECT_EQ(Pixel(Column(2).Rect.Left, grid->DataRect().Top + 5), kGridLine);
    EXPECT_NE(Pixel((name.Inner.Left + name.Inner.Right) / 2, grid->DataRect().Top), kGridLine)
        << "no grid line above the first row";
    Save("grid-records.png");

    // With the focus the current cell takes the focused colour.
    grid->SetFocus();
    // Focus has to arrive before the queue is pumped; otherwise the sample could still show the
    // unfocused colour.
    ASSERT_TRUE(WaitForFocus(grid->Handle()));
    PumpUntilIdle();
    EXPECT_EQ(Pixel(current.Left + 1, current.Top + 1), kCurLineFocused);

    // Whole-line mode colours the whole row; a marked line shows the marked colour.
    grid->SetTabType(true);
    grid->GetTabIndex(3, false)->Flags |= tif_Marked;
    grid->Refresh(rfRepaint, 0, true);
    // The text covers part of the background, so no exact count is possible. More pixels than the
    // cell is wide means the colour fills more than one pixel row.
    EXPECT_GT(Count(CellOf(0, 2), kCurLineFocused), CellOf(0, 2).Width());
    const TRect marked = CellOf(3, 3);
    EXPECT_EQ(Pixel(marked.Left + 1, marked.Top + 1), kMarked);
}

TEST_F(ZTablePaintTest, ApplicationSourceWithPicturesAndTotals) {
    BoibFixture boib;
    const std::vector<std::string> codes = {"01-01", "01-02", "02-11", "03-07", "03-08", "04-01"};
    const std::vector<std::string> names = {
        "Земляні роботи", "Фундаменти#стрічкові", "Стіни цегляні", "Перекриття", "Покрівля", "Оздоблення"};
    int next = 0;
    // Supplies the lines. Each rCreateIndex request takes the next number: six calls give RecPos 0
    // to 5 and the seventh returns false to end the list. Other requests succeed with an empty
    // record, since the texts come from TabOnOutRk.
    grid->TabRead = [&](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type == rCreateIndex) {
            if (next == static_cast<int>(codes.size())) return false;
            item->RecPos = next++;
        }
        rec->type = 0;
        rec->len = 0;
        return true;
    };
    // Supplies text, kind and layout cell by cell. Column 0 is left as the grid prepared it; the
    // others are given as strings.
    grid->TabOnOutRk = [&](TObject*, int Col, int Row, std::string& Buffer, TypeField& Kind, TypeOut& Mode,
                           u_dwPic* udw, TZCell*, int, TRect, ICanvas*, int&, uint8_t& Hor) {
        if (Col == 0) return -1;
        Kind = ASTRING;
        if (Col == 1) Buffer = codes[static_cast<size_t>(Row)];
        if (Col == 2) {
            Buffer = names[static_cast<size_t>(Row)];
            Mode = MultiLineWord;
            // Rows 0, 2 and 4 get a picture; row 2 is the one examined below.
            if (Row % 2 == 0) udw->Pic = eil16x16_OK;
        }
        if (Col == 3) {
            // Row 2 gives "3000,00". The six rows add up to 21000, the figure the totals callback
            // returns for this column.
            Buffer = std::to_string(1000 * (Row + 1)) + ",00";
            Hor = 2;
        }
        return -1;
    };
    grid->TabOnOutRkItog = [](TObject*, int Col, std::string& Buffer, ICanvas*, TRect) {
        Buffer = Col == 3 ? "21000,00" : Col == 2 ? "Разом" : "";
        return -1;
    };
    grid->CntLineItog = 1;
    grid->SetTabType(true);
    grid->SetNumFileScreen(kScreenTwoLevel);
    grid->TabOpen(nullptr, 0, true);
    ShowForm();
    // The size changes after the grid is already shown, so the cell positions below are read from
    // the new layout.
    form->SetClientSize(560, 270);
    PumpUntilIdle();
    ASSERT_EQ(grid->LineCount(), 6);
    // The band is sampled two pixels below the data area, so it has to be taller than that.
    ASSERT_GT(grid->ItogHeight(), 2);

    // Whole-line mode: the current row is grey across every column.
    for (int col = 0; col < 4; ++col) EXPECT_GT(Count(CellOf(0, col), kCurLineUnfocused), 0) << col;
    EXPECT_EQ(Pixel(CellOf(1, 3).Left + 1, CellOf(1, 3).Top + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(HasInk(CellOf(1, 2))) << "the owner's text";
    // The picture stands left of the text in the rows that have one.
    const TRect row2 = CellOf(2, 2);
    const TRect pic{row2.Left + 1, row2.Top + 1, row2.Left + 17, row2.Top + 17};
    // The 16 by 16 square has 256 pixels; the check passes when at most 235 of them are plain
    // background.
    EXPECT_GT(pic.Width() * pic.Height() - Count(pic, GetSysColor(COLOR_BTNFACE)), 20);
    // The totals band below the rows: button-face with the owner's text, under a silver line.
    const TRect& d = grid->DataRect();
    // The band's first pixel row, at d.Bottom, is the silver line, so the search for text starts
    // one pixel lower.
    EXPECT_EQ(Pixel(Column(3).Rect.Left + 3, d.Bottom), kGridLine);
    EXPECT_TRUE(
        HasInk({Column(3).Inner.Left, d.Bottom + 1, Column(3).Inner.Right, d.Bottom + grid->ItogHeight()}));
    EXPECT_EQ(Pixel(Column(0).Inner.Left + 2, d.Bottom + 2), GetSysColor(COLOR_BTNFACE));
    Save("grid-source.png");
}

} // namespace

namespace {

TEST_F(ZTablePaintTest, ALongTableGetsASlider) {
    BoibFixture boib([](BoibBuilder& b) {
        AddStructDict(b);
        b.LogFile(kValuesScreen) = ScreenRecords(ValuesScreen());
    });
    TStructDict dict(boib.File());
    StructDict = &dict;
    std::vector<Item> list;
    // Forty lines are more than the 260-pixel client area can hold, which forces the grid to
    // scroll.
    for (int i = 0; i < 40; ++i) list.push_back({"Позиція " + std::to_string(i + 1), i, i * 1.5});
    ItemFile items(list);
    grid->SetNumFileScreen(kValuesScreen);
    grid->TabOpen(items.File.get(), 1, true);
    ShowForm();
    grid->Refresh(rfRepaint, 0, true);
    PumpUntilIdle();
    ASSERT_NE(grid->Slider, nullptr);
    // Beside the slider's top, over the header, and between the columns and the slider: the grid's own
    // picture, never what the window held before.
    const int sliderLeft = grid->Slider->Left();
    EXPECT_EQ(Pixel(sliderLeft + 2, 2), GetSysColor(COLOR_BTNFACE));
    for (int x = grid->DataRect().Right + 1; x < sliderLeft; ++x)
        EXPECT_NE(Pixel(x, grid->DataRect().Top + 40), RGB(0, 0, 0)) << x;
    // The slider begins right under the header instead of running the grid's full height.
    EXPECT_EQ(grid->Slider->Top(), grid->ShapHeight());
    EXPECT_EQ(grid->Slider->Position(), 0);
    // Lines count from zero, so 30 is the item named with number 31. The slider is read after the
    // rfTarget refresh.
    grid->SetTargetLine(30);
    grid->Refresh(rfTarget, 0, true);
    EXPECT_EQ(grid->Slider->Position(), 30) << "the slider follows the current line";
}

} // namespace
