/*
 * Checks a grid core outside any table source: its starting state, the busy flag's scoping and the
 * drawing of its header. The drawing test loads a header description, lays it out and then paints,
 * and compares the strings the host's canvas logged. Layout has to come before painting, because
 * the expected coordinates are those of the laid-out header, not of the cells as built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "GridTestHost.h"
#include "TableCorePeer.h"

namespace {

// Packs red into the lowest byte and blue into the third, so Rgb(114, 138, 222) is 0xDE8A72.
constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

TEST(GridCore, StartsAsTheControlIsMade) {
    TestGrid g;
    const TZTableCore& t = g.Grid;
    EXPECT_EQ(t.NumFileScreen(), 0);
    EXPECT_TRUE(t.CanVisible);
    EXPECT_TRUE(t.CanPolzun);
    EXPECT_TRUE(t.CanOutRk);
    EXPECT_TRUE(t.bShow());
    EXPECT_TRUE(t.bHighlight());
    EXPECT_FALSE(t.HorLine || t.TabType || t.WithoutCap || t.Busy() || t.bOpened() || t.bReady());
    EXPECT_EQ(t.LastHeight(), 50);
    EXPECT_EQ(t.LastWidth(), 50);
    EXPECT_EQ(t.PendingLine(), -1);
    EXPECT_EQ(t.MarkedShapCell(), -1);
    // With no lines there is no visible line, and -1 says so because 0 is a real line index.
    EXPECT_EQ(t.FirstVisible(), -1);
    EXPECT_EQ(t.LastVisible(), -1);
    EXPECT_EQ(t.FontName(), "Arial");
    EXPECT_EQ(t.FontNameFix(), "Courier New");
    EXPECT_EQ(t.LineWidths()[3], 3);
    EXPECT_EQ(t.GridColor(), Rgb(192, 192, 192));
    EXPECT_EQ(t.LineRec()->Capacity(), MaxRecLen);
    EXPECT_EQ(t.WorkRec()->Capacity(), MaxRecLen);
    struct Entry {
        int Index;
        TColor Color;
    };
    const Entry palette[] = {{0, clBlack},
                             {7, clBtnFace},
                             {8, clBtnFace},
                             {9, Rgb(114, 138, 222)},
                             {10, Rgb(217, 188, 179)},
                             {11, Rgb(140, 97, 81)},
                             {12, Rgb(165, 165, 165)},
                             {13, Rgb(133, 133, 133)},
                             {18, cl3DLight},
                             {22, Rgb(255, 236, 255)}};
    for (const Entry& e : palette) EXPECT_EQ(t.ColorTab()[e.Index], e.Color) << e.Index;
    EXPECT_EQ(t.CurLineBack(), Rgb(165, 165, 165));
    EXPECT_EQ(t.CurCellBack(), Rgb(133, 133, 133));
}

TEST(GridCore, BusyIsHeldForAScopeWhateverEndsIt) {
    TestGrid g;
    {
        // The guards nest: one made while the grid is already busy must restore true, not clear
        // the flag, or the outer scope would lose its hold halfway.
        TBusyGuard busy(g.Grid);
        EXPECT_TRUE(g.Grid.Busy());
        { TBusyGuard inner(g.Grid); }
        EXPECT_TRUE(g.Grid.Busy()) << "an inner guard gives back what it found";
    }
    EXPECT_FALSE(g.Grid.Busy());
    try {
        TBusyGuard busy(g.Grid);
        // Unwinding destroys the guard before the handler is entered, so the flag is already down
        // when the catch ends.
        throw std::runtime_error("command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(g.Grid.Busy());
}

TEST(GridCore, HeaderIsPaintedCellByCell) {
    TestGrid g;
    auto cell = std::make_unique<TZCell>();
    cell->Rect = {0, 0, 100, 24};
    // Index 0 is the left border, absent here; index 1 is the top one, whose width 2 gives the
    // shift of 1 in the expected lines.
    cell->Border[0] = 0;
    cell->Border[1] = 2;
    cell->Border[2] = 1;
    cell->Border[3] = 3;
    cell->FontName = "Arial";
    cell->FontSize = 8;
    cell->Caption = "Заголовок";
    // Copied while cell still owns its object, since the push_back below moves it away. The copy
    // keeps the borders and font and becomes the captionless column under the header.
    auto column = std::make_unique<TZCell>(*cell);
    column->Rect = {0, 24, 100, 80};
    column->Caption.clear();
    THeaderLayout::CellList cells;
    cells.push_back(std::move(cell));
    cells.push_back(std::move(column));
    // Peer: a description built in code, not read from a file.
    TZTableCorePeer::Header(g.Grid).Load(std::move(cells), {});
    // Laid out for the 600 by 300 control: the top border's half moves the header's top down by 1,
    // the columns stretch to 602 and reach down to 298, the data area ends at 295.
    g.Grid.LayoutShap({0, 0, 100, 80});
    // Fatal on failure, as the expected lines below are built on a header 24 high.
    ASSERT_EQ(g.Grid.ShapHeight(), 24);
    g.Grid.PaintHeader();
    g.Grid.PaintColumnLines();
    const std::vector<std::string>& log = g.Host.Canvas.Log;
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("Fill 0,0,600,24")) << "the header band over the control's width";
    EXPECT_TRUE(has("Line 0,1 602,1")) << "top border";
    EXPECT_TRUE(has("Line 602,1 602,24")) << "right border";
    EXPECT_TRUE(has("Line 602,24 0,24")) << "bottom border";
    EXPECT_FALSE(has("Line 0,24 0,1")) << "no left border";
    // Stops the test before Texts[0] would index an empty vector.
    ASSERT_FALSE(g.Host.Canvas.Texts.empty());
    EXPECT_EQ(g.Host.Canvas.Texts[0].Text, "Заголовок");
    EXPECT_TRUE(has("Line 0,295 602,295")) << "the line over the totals area";
    g.Grid.WithoutCap = true;
    // The log accumulates over calls, so it is emptied first; what remains afterwards comes from
    // the captionless paint alone.
    g.Host.Canvas.Log.clear();
    g.Grid.PaintHeader();
    EXPECT_TRUE(g.Host.Canvas.Log.empty());
}

} // namespace
