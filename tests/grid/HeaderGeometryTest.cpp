#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "GridTestHost.h"
#include "TableCorePeer.h"

namespace {

TEST(GridGeometry, PixelsPerCentimetreAreWholeBeforeScaling) {
    struct Case {
        int Ppi, Num, Den, Pixels;
    };
    const Case cases[] = {
        {96, 96, 96, 37}, {120, 96, 96, 47}, {96, 120, 96, 46}, {120, 120, 96, 59}, {144, 96, 96, 56}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelsPerCm(c.Ppi, c.Num, c.Den), c.Pixels) << c.Ppi << " " << c.Num;
}

// The column cells of the two-level screen as laid out, before any stretching, at two densities of the
// screen: the screen's own, also while the interface scale has not measured it yet (96 then).
TEST(GridGeometry, ColumnCellsAtTwoDensities) {
    struct Case {
        int Ppi;
        int Measured;
        int Top;
        int Edges[5];
        int DesignWidth;
    };
    const Case cases[] = {{96, 96, 37, {1, 37, 111, 259, 369}, 367},
                          {120, 120, 47, {1, 47, 141, 329, 469}, 467},
                          {120, 96, 47, {1, 47, 141, 329, 469}, 467}};
    BoibFixture boib;
    for (const Case& c : cases) {
        ScreenPpiScope ppi(c.Measured);
        TestGrid g;
        g.Host.Ppi = c.Ppi;
        g.Grid.LoadScreen(kScreenTwoLevel);
        ASSERT_EQ(g.Grid.ShapHeadCount(), 5);
        for (int i = 0; i < 4; ++i) {
            const TZCell& cell = *g.Grid.ShapCells()[5 + static_cast<size_t>(i)];
            EXPECT_EQ(cell.DesignRect.Left, c.Edges[i]) << c.Ppi << "/" << c.Measured << " column " << i;
            EXPECT_EQ(cell.DesignRect.Right, c.Edges[i + 1]) << c.Ppi << "/" << c.Measured << " column " << i;
            EXPECT_EQ(cell.DesignRect.Top, c.Top);
            EXPECT_EQ(cell.DesignRect.Bottom, g.Host.Height - 1);
        }
        EXPECT_EQ(g.Grid.DesignWidth(), c.DesignWidth);
        EXPECT_EQ(g.Grid.ShapCells()[1]->Rect.Bottom, c.Top / 2) << "the spanning cell ends half way";
    }
}

TEST(GridGeometry, DataRowStartsBelowTheHeader) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    // First column cell: left border 2 on the outer edge, top border of the cell above 1.
    EXPECT_EQ(g.Grid.DataRect().Left, 3);
    EXPECT_EQ(g.Grid.DataRect().Top, 39);
    EXPECT_EQ(g.Grid.DataRect().Right, 600);
    EXPECT_EQ(g.Grid.DataRect().Bottom, 297);
    EXPECT_EQ(g.Grid.DataHeight(), 258);
    EXPECT_EQ(g.Grid.ShapHeight(), 37);
    EXPECT_EQ(g.Grid.HeadLevels()[0], 18);
    EXPECT_EQ(g.Grid.HeadLevels()[1], 37);
    // Level 37 ends cells 0, 2, 3 and 4 and starts the four columns.
    EXPECT_EQ(g.Grid.HeadEndCount()[1], 4);
    EXPECT_EQ(g.Grid.HeadStartCount()[1], 4);
    EXPECT_EQ(g.Grid.HeadStartCount()[0], 2);
}

TEST(GridGeometry, WithoutCaptionTheDataStartsAtTheTop) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.WithoutCap = true;
    g.Grid.LoadScreen(kScreenTwoLevel);
    EXPECT_EQ(g.Grid.ShapHeight(), 0);
    EXPECT_EQ(g.Grid.DataRect().Top, 2);
    EXPECT_EQ(g.Grid.DataHeight(), 295);
    EXPECT_EQ(g.Grid.ShapCells()[5]->Rect.Top, 0);
}

TEST(GridGeometry, OpeningFitsTheHeaderToItsCaptions) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    g.Grid.TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
    g.Grid.TabOpen(nullptr, 0, true);
    // One line of 16 pixels and 3 more per level: the spanning cell ends at 19, the row below at 38.
    EXPECT_EQ(g.Grid.ShapCells()[1]->Rect.Bottom, 19);
    EXPECT_EQ(g.Grid.ShapCells()[3]->Rect.Top, 19);
    EXPECT_EQ(g.Grid.ShapCells()[3]->Rect.Bottom, 38);
    EXPECT_EQ(g.Grid.ShapCells()[0]->Rect.Bottom, 38);
    EXPECT_EQ(g.Grid.ShapCells()[5]->Rect.Top, 38);
    EXPECT_EQ(g.Grid.ShapHeight(), 38);
    EXPECT_EQ(g.Grid.ShapCells()[3]->Inner.Bottom, 37);
    EXPECT_EQ(g.Grid.ShapCells()[5]->Inner.Bottom, 298);
}

// Cells given in pixels, laid out as a loaded description would be.
void SetCells(TZTableCore& grid, const std::vector<TRect>& rects,
              const std::vector<std::array<uint8_t, 4>>& borders) {
    THeaderLayout::CellList cells;
    TRect bounds{99999, 99999, 0, 0};
    for (size_t i = 0; i < rects.size(); ++i) {
        auto c = std::make_unique<TZCell>();
        c->Rect = rects[i];
        std::copy(borders[i].begin(), borders[i].end(), c->Border);
        c->WidthCm = (rects[i].Right - rects[i].Left) / 37.0 + static_cast<double>(i);
        bounds.Left = std::min(bounds.Left, rects[i].Left);
        bounds.Top = std::min(bounds.Top, rects[i].Top);
        bounds.Right = std::max(bounds.Right, rects[i].Right);
        bounds.Bottom = std::max(bounds.Bottom, rects[i].Bottom);
        cells.push_back(std::move(c));
    }
    // Peer: a description built in code, not read from a file.
    TZTableCorePeer::Header(grid).Load(std::move(cells), {});
    grid.LayoutShap(bounds);
}

TEST(GridGeometry, InnerEdgesFollowTheWiderNeighbourBorder) {
    struct Case {
        uint8_t LeftOuter, RightOfFirst, LeftOfSecond;
        int FirstRectLeft, FirstInnerLeft, SecondInnerLeft;
    };
    const Case cases[] = {
        {1, 2, 1, 0, 2, 52},
        {3, 1, 3, 1, 4, 52},
        {2, 3, 1, 1, 3, 53},
        {0, 0, 2, 0, 1, 51},
    };
    for (const Case& c : cases) {
        TestGrid g;
        SetCells(
            g.Grid, {{0, 0, 50, 20}, {50, 0, 100, 20}, {0, 20, 50, 60}, {50, 20, 100, 60}},
            {{c.LeftOuter, 1, c.RightOfFirst, 1}, {c.LeftOfSecond, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
        EXPECT_EQ(g.Grid.ShapCells()[0]->Rect.Left, c.FirstRectLeft);
        EXPECT_EQ(g.Grid.ShapCells()[0]->DesignInner.Left, c.FirstInnerLeft);
        EXPECT_EQ(g.Grid.ShapCells()[1]->DesignInner.Left, c.SecondInnerLeft);
        EXPECT_EQ(g.Grid.ShapHeadCount(), 2);
    }
}

TEST(GridGeometry, ColumnsStretchInProportion) {
    struct Case {
        bool Slider;
        int Edges[4];
        int Right;
    };
    const Case cases[] = {{false, {0, 120, 300, 601}, 600}, {true, {0, 116, 291, 585}, 584}};
    for (const Case& c : cases) {
        TestGrid g;
        g.Host.Slider = c.Slider;
        int stretched = 0;
        g.Grid.TabOnCnangeWidth = [&](TObject*) { ++stretched; };
        // A design 500 pixels wide inside: one header cell over columns 100, 150 and 251 wide
        // without borders, laid out (and so stretched) for the control.
        THeaderLayout::CellList cells;
        for (TRect r : {TRect{0, 0, 501, 20}, TRect{0, 20, 100, 60}, TRect{100, 20, 250, 60},
                        TRect{250, 20, 501, 60}}) {
            cells.push_back(std::make_unique<TZCell>());
            cells.back()->Rect = r;
        }
        // Peer: a description built in code, not read from a file.
        TZTableCorePeer::Header(g.Grid).Load(std::move(cells), {});
        g.Grid.LayoutShap({0, 0, 501, 60});
        ASSERT_EQ(g.Grid.DesignWidth(), 500);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.Grid.ShapCells()[1 + static_cast<size_t>(i)]->Rect.Left, c.Edges[i]);
            EXPECT_EQ(g.Grid.ShapCells()[1 + static_cast<size_t>(i)]->Rect.Right, c.Edges[i + 1]);
        }
        EXPECT_EQ(g.Grid.ShapCells()[0]->Rect.Right, c.Edges[3])
            << "the spanning header cell follows its columns";
        EXPECT_EQ(g.Grid.DataRect().Right, c.Right);
        EXPECT_EQ(stretched, 1);
        if (c.Slider) {
            EXPECT_EQ(g.Host.SliderLeft, 586);
        }
    }
}

TEST(GridGeometry, EqualCentimetreColumnsGetEqualPixels) {
    ScreenDesc d;
    d.Cells.push_back({0, 0, 5, 0.5, ""});
    for (double l : {0.0, 1.5, 3.0}) d.Cells.push_back({l, 0.5, l == 3.0 ? 5.0 : l + 1.5, 2, ""});
    d.Kinds = {{{1}, {2}, {3}}};
    BoibFixture boib([&](BoibBuilder& b) { b.LogFile(1400) = ScreenRecords(d); });
    TestGrid g;
    g.Grid.LoadScreen(1400);
    // 1.5 cm is 55 pixels from 0 and 56 from 55; both get 56, the 2 cm column gives the pixel back.
    const int edges[] = {0, 56, 112, 184};
    for (int i = 0; i < 3; ++i) {
        const TRect& r = g.Grid.ShapCells()[1 + static_cast<size_t>(i)]->DesignRect;
        EXPECT_EQ(r.Left, i == 0 ? 0 : edges[i]);
        EXPECT_EQ(r.Right, edges[i + 1]);
    }
}

// The widest width gives back what the others took: its own columns are left as drawn, so that giving
// back never makes them less equal than they were.
TEST(GridGeometry, TheWidestColumnsStayAsEqualAsDrawn) {
    struct Case {
        double From;
        std::vector<double> Cm;
        std::vector<int> Pixels;
    };
    const Case cases[] = {
        // 37 to 129.5, 222 and 314.5: drawn 92, 93 and 92 pixels wide.
        {1.0, {2.5, 2.5, 2.5}, {92, 93, 92}},
        // 55 and 56 become 56 and 56; the 2.5 cm columns, drawn 92 and 93, give the pixel back.
        {0.0, {1.5, 1.5, 2.5, 2.5}, {56, 56, 92, 92}},
    };
    for (const Case& c : cases) {
        ScreenDesc d;
        double right = c.From;
        for (double cm : c.Cm) right += cm;
        d.Cells.push_back({c.From, 0, right, 0.5, ""});
        double left = c.From;
        for (double cm : c.Cm) {
            d.Cells.push_back({left, 0.5, left + cm, 2, ""});
            left += cm;
        }
        // No outer right border, so that the pixel widths are the drawn ones.
        for (ScreenCell& cell : d.Cells) cell.Border[2] = 0;
        d.Kinds = {std::vector<RowFmt>(c.Cm.size(), RowFmt{1})};
        BoibFixture boib([&](BoibBuilder& b) { b.LogFile(1400) = ScreenRecords(d); });
        TestGrid g;
        g.Grid.LoadScreen(1400);
        ASSERT_EQ(g.Grid.ColCount(), static_cast<int>(c.Cm.size()));
        for (size_t i = 0; i < c.Pixels.size(); ++i) {
            const TRect& r = g.Grid.ShapCells()[1 + i]->DesignRect;
            EXPECT_EQ(r.Right - r.Left, c.Pixels[i]) << c.Cm.size() << " columns, column " << i;
        }
    }
}

TEST(GridGeometry, SizeChangesRefitAndStretch) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    g.Grid.TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
    int menus = 0;
    int widths = 0;
    g.Grid.TabOnSetEnbMnu = [&](TObject*) { ++menus; };
    EXPECT_FALSE(g.Grid.SizeTracked());
    g.Grid.TabOpen(nullptr, 0, true);
    g.Grid.TabOnCnangeWidth = [&](TObject*) { ++widths; };
    ASSERT_TRUE(g.Grid.SizeTracked());
    g.Host.Height = 400;
    g.Grid.WMSize();
    EXPECT_EQ(g.Grid.ShapCells()[8]->Rect.Bottom, 399);
    EXPECT_EQ(g.Grid.LastHeight(), 400);
    EXPECT_EQ(widths, 0);
    g.Host.Width = 800;
    g.Grid.WMSize();
    EXPECT_EQ(g.Grid.ShapCells()[8]->Inner.Right, 800);
    EXPECT_EQ(g.Grid.LastWidth(), 800);
    EXPECT_EQ(widths, 1);
    EXPECT_EQ(menus, 2);
}

TEST(GridGeometry, DataPointsOnScreen) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    TPoint tl{}, br{}, row{};
    g.Grid.GetDataScreenPoints(&tl, &br, &row);
    EXPECT_EQ(tl.X, 1003);
    EXPECT_EQ(tl.Y, 2039);
    EXPECT_EQ(br.X, 1600);
    EXPECT_EQ(br.Y, 2297);
    EXPECT_EQ(row.Y, 2039);
}

} // namespace
