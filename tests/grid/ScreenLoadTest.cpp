/*
 * Checks how a numbered screen description becomes the grid's header cells and row formats, and
 * what is left when it cannot be read. LoadScreen raises an Exception on a bad description, while
 * SetNumFileScreen turns the failure into one prompt and leaves the grid without cells. The number
 * set last also serves SetFontFix, which loads the same description again in the other font. The
 * interface scale, the settings flags and the shared file pointer are globals, so a test that
 * changes one puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "GridTestHost.h"
#include "ScreenFormat.h"
#include "recfile/Raised.h"
#include "recfile/Settings.h"
#include "support/RecordingPrompt.h"

namespace {

// The interface scale Num/96 for one scope.
class ScaleScope {
public:
    // Keeps both parts of the old scale before setting the new one, so scopes can be nested.
    explicit ScaleScope(int Num) : num_(ScaleNum), den_(ScaleDen) {
        ScaleNum = Num;
        ScaleDen = 96;
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test does not inherit the
    // scale.
    ~ScaleScope() {
        ScaleNum = num_;
        ScaleDen = den_;
    }
    // A copy would put the old scale back a second time, at the end of its own life.
    ScaleScope(const ScaleScope&) = delete;
    ScaleScope& operator=(const ScaleScope&) = delete;

private:
    int num_, den_;
};

class GridScreen : public ::testing::Test {
protected:
    // Declared before the grid, so the description file is built first and outlives it.
    BoibFixture boib;
    TestGrid g;
};

TEST_F(GridScreen, TwoLevelHeaderLoads) {
    // Key lengths other than 0 are set first to show that loading resets them.
    g.Grid.SetLenBaseKey(4);
    g.Grid.SetLenDopKey(2);
    g.Grid.LoadScreen(kScreenTwoLevel);
    // The nine cells are five header cells and one for each of the four columns.
    EXPECT_EQ(g.Grid.ShapCellCount(), 9);
    EXPECT_EQ(g.Grid.ShapHeadCount(), 5);
    EXPECT_EQ(g.Grid.ColCount(), 4);
    ASSERT_EQ(g.Grid.RowFormats().size(), 1u);
    ASSERT_EQ(g.Grid.RowFormats()[0].size(), 4u);
    const RowFmtEntry& e = g.Grid.RowFormats()[0][0];
    EXPECT_EQ(e.FieldNo, 0xFFFD);
    EXPECT_EQ(e.TypeOut, 3u);
    EXPECT_EQ(e.Decimals, 4);
    EXPECT_EQ(g.Grid.HeadLevelCount(), 2);
    EXPECT_EQ(g.Grid.LenBaseKey(), 0);
    EXPECT_EQ(g.Grid.LenDopKey(), 0);
    // Loading makes the header ready but leaves the laying out to a later step.
    EXPECT_TRUE(g.Grid.bShapReady());
    EXPECT_FALSE(g.Grid.bLaidOut());
    EXPECT_EQ(g.Grid.ShapCells()[1]->Caption, "Найменування");
    for (const auto& c : g.Grid.ShapCells()) EXPECT_EQ(c->FontName, "Arial");
}

// Each cell keeps its font size scaled to the interface and italic for every style byte of 1; no other
// value gives a style.
TEST(GridScreenFonts, CellsKeepTheirScaledSizeAndStyle) {
    // Unscaled is the size expected at 96/96 and Scaled the one at 120/96, a factor of 1.25.
    struct Cell {
        uint32_t Points;
        uint8_t Style[4];
        int Unscaled;
        int Scaled; // at 120/96
        bool Italic;
    };
    // At 120/96, 10 points make 12.5 and are kept as 12, and 9 make 11.25 and are kept as 11. A
    // style byte of 1 in the first or the last place gives italic; 2, 3, 4 and 5 give nothing.
    const Cell cells[] = {{10, {0, 0, 0, 0}, 10, 12, false},
                          {8, {1, 0, 0, 0}, 8, 10, true},
                          {12, {0, 2, 3, 1}, 12, 15, true},
                          {9, {2, 3, 4, 5}, 9, 11, false}};
    constexpr int kScreen = 1438;
    BoibFixture boib([&](BoibBuilder& b) {
        ScreenDesc d;
        for (int i = 0; i < 4; ++i) {
            // Places the cells two by two: the first pair from 0 to 0.6 in height, the second from
            // 0.6 to 2, each 2.5 wide.
            const double left = 2.5 * (i % 2), top = i < 2 ? 0 : 0.6;
            ScreenCell c{left, top, left + 2.5, i < 2 ? 0.6 : 2, ""};
            c.FontSize = cells[i].Points;
            std::copy(std::begin(cells[i].Style), std::end(cells[i].Style), c.Style);
            d.Cells.push_back(c);
        }
        d.Kinds = {{{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}};
        b.LogFile(kScreen) = ScreenRecords(d);
    });
    for (int scaled : {96, 120}) {
        // The scale must stand before the description is loaded, because the cells store the size
        // already scaled.
        ScaleScope scale(scaled);
        TestGrid g;
        g.Grid.LoadScreen(kScreen);
        ASSERT_EQ(g.Grid.ShapCells().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const TZCell& c = *g.Grid.ShapCells()[i];
            EXPECT_EQ(c.FontSize, scaled == 96 ? cells[i].Unscaled : cells[i].Scaled)
                << scaled << " cell " << i;
            EXPECT_EQ(c.FontStyle, cells[i].Italic ? TFontStyles() << fsItalic : TFontStyles())
                << scaled << " cell " << i;
        }
    }
}

TEST_F(GridScreen, KindsGetTheirOwnRowFormats) {
    // This description has three kinds of row over the same three columns, each kind with a format
    // list of its own.
    g.Grid.LoadScreen(kScreenKinds);
    ASSERT_EQ(g.Grid.RowFormats().size(), 3u);
    EXPECT_EQ(g.Grid.RowFormats()[1][2].FieldNo, 0xFFFE);
    EXPECT_EQ(g.Grid.RowFormats()[1][1].Decimals, 2);
    EXPECT_EQ(g.Grid.ShapHeadCount(), 3);
    EXPECT_EQ(g.Grid.ColCount(), 3);
}

// Each kind of damage has its own description number, counted from kScreenDamagedFirst by the
// enum's value, and the message ends with that number.
TEST_F(GridScreen, DamagedDescriptionsLeaveNone) {
    struct Case {
        ScreenDamage Damage;
        const char* Text;
    };
    const Case cases[] = {
        {ScreenDamage::EmptyFile, "Нет информации для файла "},
        {ScreenDamage::NoRecord, "Нет информации в описании экрана "},
        {ScreenDamage::NoKinds, "Не задано описание реквизитов для визуализации - экран "},
        {ScreenDamage::NoCells, "Нет данных для рисования экрана "},
        {ScreenDamage::CutCell, "Нет информации в описании экрана "},
        {ScreenDamage::MissingCell, "Нет информации в описании экрана "},
        {ScreenDamage::NoCorner, "Нет данных для рисования экрана "},
    };
    for (const Case& c : cases) {
        int n = kScreenDamagedFirst + static_cast<int>(c.Damage);
        // A good description is loaded and released first, so the failing load meets a grid that
        // has already held one.
        g.Grid.LoadScreen(kScreenKinds);
        g.Grid.FreeShapCells();
        g.Grid.FreeRowFormats();
        Exception e = Raised([&] { g.Grid.LoadScreen(n); });
        EXPECT_EQ(e.Message, c.Text + std::to_string(n));
        EXPECT_EQ(e.HelpContext, 0);
        // Whatever was read before the failure must go too: a description with a cut cell leaves
        // neither cells nor formats.
        EXPECT_TRUE(g.Grid.ShapCells().empty()) << n;
        EXPECT_TRUE(g.Grid.RowFormats().empty()) << n;
        EXPECT_EQ(g.Grid.ShapCellCount(), 0) << n;
    }
}

TEST_F(GridScreen, SetterShowsOnlyItsOwnMessage) {
    RecordingPrompt prompt;
    g.Grid.SetNumFileScreen(kScreenKinds);
    ASSERT_EQ(g.Grid.ShapCellCount(), 6);
    int n = kScreenDamagedFirst + static_cast<int>(ScreenDamage::NoCells);
    g.Grid.SetNumFileScreen(n);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // A find that may match only at position 0 compares the start of the text; what follows the
    // number is not checked.
    EXPECT_EQ(prompt.shown[0].Params.rfind(
                  "Невизначена помилка під час завантаження опису екрану " + std::to_string(n), 0),
              0u);
    EXPECT_EQ(prompt.shown[0].MsgNo, 99);
    EXPECT_TRUE(g.Grid.ShapCells().empty());
    EXPECT_TRUE(g.Grid.RowFormats().empty());
    // One repaint for the good description and one for the failed one, as the emptied grid has to
    // be shown too.
    EXPECT_EQ(g.Host.Invalidations, 2);
}

TEST_F(GridScreen, SameNumberOrZeroChangesNothing) {
    g.Grid.SetNumFileScreen(kScreenKinds);
    int painted = g.Host.Invalidations;
    g.Grid.SetNumFileScreen(kScreenKinds);
    g.Grid.SetNumFileScreen(0);
    // Neither the number already loaded nor 0 causes a repaint, and the six cells stay as they
    // were.
    EXPECT_EQ(g.Host.Invalidations, painted);
    EXPECT_EQ(g.Grid.ShapCellCount(), 6);
    // Description 0 is none: switching the font reloads nothing.
    g.Grid.SetFontFix(true);
    EXPECT_EQ(g.Grid.ShapCells()[0]->FontName, "Arial");
}

TEST_F(GridScreen, FixedFontReloadsInCourier) {
    g.Grid.SetNumFileScreen(kScreenTwoLevel);
    g.Grid.SetFontFix(true);
    ASSERT_EQ(g.Grid.ShapCellCount(), 9);
    for (const auto& c : g.Grid.ShapCells()) EXPECT_EQ(c->FontName, "Courier New");
    EXPECT_EQ(g.Host.Canvas.Font().Name, "Courier New");
    int n = kScreenDamagedFirst + static_cast<int>(ScreenDamage::NoKinds);
    // The number is kept although its load fails, so the font switch below tries the same
    // description again. Unlike the setter, SetFontFix lets the exception through.
    g.Grid.SetNumFileScreen(n);
    EXPECT_EQ(Raised([&] { g.Grid.SetFontFix(false); }).Message,
              "Не задано описание реквизитов для визуализации - экран " + std::to_string(n));
}

TEST_F(GridScreen, HeaderCaptionByNumber) {
    RecordingPrompt prompt;
    g.Grid.SetNumFileScreen(kScreenTwoLevel);
    // The header has five cells, numbered 0 to 4, so 5 is the first number past it even though the
    // grid holds nine cells with the columns. A refused number shows a message and returns null.
    for (int bad : {-1, 5}) EXPECT_EQ(g.Grid.SetShapCellText(bad, "x"), nullptr);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].Kind, "message");
    EXPECT_EQ(prompt.shown[0].Params, "Номер ячейки не соотвествует количеству ячеек шапки");
    TZCell* cell = g.Grid.SetShapCellText(0, "Рядок");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Caption, "Рядок");
    // Only the accepted caption redraws the grid.
    EXPECT_EQ(g.Host.Redraws, 1);
}

TEST_F(GridScreen, SettingsForceHorizontalLines) {
    CfgData.SetFlags2(1);
    g.Grid.LoadScreen(kScreenKinds);
    // The flag is put back before the check: the grid takes it while loading and keeps the result.
    CfgData.SetFlags2(0);
    EXPECT_TRUE(g.Grid.HorLine);
}

TEST_F(GridScreen, NoSharedFileIsNoDescription) {
    BoibFile = nullptr;
    EXPECT_EQ(Raised([&] { g.Grid.LoadScreen(kScreenKinds); }).Message,
              "Нет информации для файла " + std::to_string(kScreenKinds));
    // The pointer is shared beyond this test, so it gets the fixture's file again.
    BoibFile = &boib.File();
}

} // namespace
