// The header layout as its own part: its operations as sequences with the layout they leave, each
// invariant stopping the checked build; and the grid's header operations in the states a caller can
// leave them in: a description loaded over another, a reload that failed, no description at all.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoibTestScreens.h"
#include "CellGrid.h"
#include "InvariantCases.h"
#include "recfile/Raised.h"
#include "support/RecordingPrompt.h"

namespace {

// One header cell over two columns, as a split leaves them, with their insides one pixel in.
THeaderLayout::CellList Cells(int count = 3) {
    const TRect rects[] = {{0, 0, 100, 20}, {0, 20, 50, 80}, {50, 20, 100, 80}};
    THeaderLayout::CellList cells;
    for (int i = 0; i < count; ++i) {
        const TRect r = rects[i % 3];
        cells.push_back(std::make_unique<TZCell>());
        cells.back()->Rect = r;
        cells.back()->Inner = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    return cells;
}

THeaderLayout::FormatList OneFormat() {
    return {{RowFmtEntry{}}};
}

std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

// The layout's state in one line.
std::string Summary(const THeaderLayout& h) {
    int current = -1;
    for (size_t i = 0; i < h.Cells().size(); ++i)
        if (h.Cells()[i].get() == h.Current()) current = static_cast<int>(i);
    return "cells " + std::to_string(h.CellCount()) + " head " + std::to_string(h.HeadCount()) + " cols " +
           std::to_string(h.ColumnCount()) + " current " + std::to_string(current) + " formats " +
           std::to_string(h.Formats().size()) + " levels " + std::to_string(h.LevelCount()) + " ready " +
           std::to_string(h.Ready()) + " laid " + std::to_string(h.LaidOut()) + " data " +
           RectText(h.DataRect()) + " h " + std::to_string(h.DataHeight()) + " shap " +
           std::to_string(h.ShapHeight()) + " design " + std::to_string(h.DesignWidth()) + " totals " +
           std::to_string(h.ItogHeight()) + " last " + std::to_string(h.LastWidth()) + "x" +
           std::to_string(h.LastHeight());
}

// Loaded, split after the header cell and laid out from the first column.
void LaidOut(THeaderLayout& h) {
    h.Load(Cells(), OneFormat());
    h.Split(1);
    h.StartLayout({1, 21, 99, 79});
}

TEST(HeaderLayoutOwner, OperationsLeaveTheLayout) {
    struct Case {
        const char* Name;
        std::function<void(THeaderLayout&)> Run;
        const char* After;
    };
    const Case cases[] = {
        {"none", [](THeaderLayout&) {},
         "cells 0 head 0 cols 0 current -1 formats 0 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design "
         "0 "
         "totals 0 last 50x50"},
        {"loaded, the last cell current", [](THeaderLayout& h) { h.Load(Cells(), OneFormat()); },
         "cells 3 head 0 cols 0 current 2 formats 1 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design 0 "
         "totals 0 last 50x50"},
        {"split and a layout begun", LaidOut,
         "cells 3 head 1 cols 2 current 2 formats 1 levels 0 ready 0 laid 1 data 1,21,99,79 h 0 shap 0 "
         "design 0 totals 0 last 50x50"},
        {"fitted to the control",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.FitData(300, false);
         },
         "cells 3 head 1 cols 2 current 2 formats 1 levels 0 ready 0 laid 1 data 1,21,99,79 h 58 shap 20 "
         "design 0 totals 0 last 50x300"},
        {"fitted without a header",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.FitData(300, true);
         },
         "cells 3 head 1 cols 2 current 2 formats 1 levels 0 ready 0 laid 1 data 1,1,99,79 h 78 shap 0 "
         "design 0 totals 0 last 50x300"},
        {"the design kept, stretched, levels set, ready",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SaveDesign();
             h.StretchData(600);
             h.WidthFitted(600);
             h.SetLevels({{20, {1, 2}, {0}}});
             h.SetReady(true);
             h.EndLayout();
         },
         "cells 3 head 1 cols 2 current 2 formats 1 levels 1 ready 1 laid 0 data 1,21,600,79 h 0 shap 0 "
         "design 99 totals 0 last 600x50"},
        {"a totals band below the rows",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SetTotalsHeight(10);
             h.FitData(300, false);
             h.DataBottomToCells();
         },
         "cells 3 head 1 cols 2 current 2 formats 1 levels 0 ready 0 laid 1 data 1,21,99,69 h 48 shap 20 "
         "design 0 totals 10 last 50x300"},
        {"a reload begins anew, the band and the size kept",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SetTotalsHeight(10);
             h.FitData(300, false);
             h.SetReady(true);
             h.Load(Cells(2), {});
         },
         "cells 2 head 0 cols 0 current 1 formats 0 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design 0 "
         "totals 10 last 50x300"},
        {"the cells freed, the formats kept",
         [](THeaderLayout& h) {
             LaidOut(h);
             h.FreeCells();
         },
         "cells 0 head 0 cols 0 current -1 formats 1 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design "
         "0 "
         "totals 0 last 50x50"},
        {"no data bottom before a split",
         [](THeaderLayout& h) {
             h.Load(Cells(), {});
             h.DataBottomToCells();
         },
         "cells 3 head 0 cols 0 current 2 formats 0 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design 0 "
         "totals 0 last 50x50"},
        {"another current cell",
         [](THeaderLayout& h) {
             h.Load(Cells(), {});
             h.SetCurrent(h.Cells()[1].get());
         },
         "cells 3 head 0 cols 0 current 1 formats 0 levels 0 ready 0 laid 0 data 0,0,0,0 h 0 shap 0 design 0 "
         "totals 0 last 50x50"},
    };
    for (const Case& c : cases) {
        THeaderLayout h;
        c.Run(h);
        EXPECT_EQ(Summary(h), c.After) << c.Name;
    }
}

TEST(HeaderLayoutOwner, FitWithoutColumnsIsTheListIndexError) {
    THeaderLayout h;
    h.Load(Cells(), {});
    EXPECT_EQ(Raised([&] { h.FitData(300, false); }).Message, "List index out of bounds (0)");
}

// Each invariant the checked build holds, broken by one operation a careless caller could make.
TEST(HeaderLayoutOwnerDeathTest, EachInvariantStopsTheCheckedBuild) {
    const std::vector<InvariantCase<THeaderLayout>> cases = {
        {"a cell that is none", false,
         [](THeaderLayout& h) {
             THeaderLayout::CellList cells = Cells();
             cells.push_back(nullptr);
             h.Load(std::move(cells), {});
         }},
        {"the header cells beyond the cells", false,
         [](THeaderLayout& h) {
             h.Load(Cells(), {});
             h.Split(4);
         }},
        {"a split description without columns", false,
         [](THeaderLayout& h) {
             h.Load(Cells(), {});
             h.Split(3);
         }},
        {"more columns than a row holds", false,
         [](THeaderLayout& h) {
             h.Load(Cells(kMaxColumns + 2), {});
             h.Split(1);
         }},
        {"head levels the header cannot hold", false,
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SetLevels(std::vector<THeadLevel>(kMaxHeadLevels + 1));
         }},
        {"a level list longer than the header holds", false,
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SetLevels({{20, std::vector<int>(kMaxHeadLevelCells + 1, 1), {0}}});
         }},
        {"a head level naming no cell", false,
         [](THeaderLayout& h) {
             LaidOut(h);
             h.SetLevels({{20, {1, 2, 3}, {0}}});
         }},
        {"the current cell is none of the cells", false,
         [](THeaderLayout& h) {
             static TZCell foreign;
             h.Load(Cells(), {});
             h.SetCurrent(&foreign);
         }},
        {"ready or laid out without a split description", false, [](THeaderLayout& h) { h.SetReady(true); }},
        {"a data area without a split description", false, [](THeaderLayout& h) { h.StretchData(600); }},
        {"the totals band below zero", false, [](THeaderLayout& h) { h.SetTotalsHeight(-1); }},
    };
    ExpectEachInvariantReported<THeaderLayout>(cases, [] { return std::make_unique<THeaderLayout>(); });
}

// Ten lines of one kind in a grid of two columns.
class LineGrid : public CellGrid {
public:
    LineGrid()
        : CellGrid(2, [](const DictBlocks& b) {
              return std::vector<std::vector<RowFmt>>{{FieldColumn(b, cfStr), FieldColumn(b, cfLongint)}};
          }) {
        for (int i = 0; i < 10; ++i) Records.push_back(PackCell(CellValues{}));
    }
};

// A description loaded over another, without the cells and formats freed first, takes their place.
TEST(GridHeader, ALoadReplacesTheDescriptionItFinds) {
    LineGrid g;
    g.Grid.LoadScreen(kScreenKinds);
    g.Grid.LoadScreen(kScreenTwoLevel);
    EXPECT_EQ(g.Grid.ShapCells().size(), 9u);
    EXPECT_EQ(g.Grid.ShapCellCount(), 9);
    EXPECT_EQ(g.Grid.ShapHeadCount(), 5);
    EXPECT_EQ(g.Grid.ColCount(), 4);
    EXPECT_EQ(g.Grid.RowFormats().size(), 1u);
}

// A reload that fails leaves no description, and no geometry of the one before: a grid opened then
// shows no row in a data area that belongs to no columns.
TEST(GridHeader, AFailedReloadLeavesNoGeometry) {
    for (ScreenDamage damage : {ScreenDamage::NoCells, ScreenDamage::CutCell, ScreenDamage::NoCorner}) {
        RecordingPrompt prompt;
        LineGrid g;
        ASSERT_GT(g.Grid.DataHeight(), 0);
        const int n = kScreenDamagedFirst + static_cast<int>(damage);
        g.Grid.SetNumFileScreen(n);
        ASSERT_EQ(prompt.shown.size(), 1u) << n;
        EXPECT_EQ(g.Grid.ShapCellCount(), 0) << n;
        EXPECT_EQ(RectText(g.Grid.DataRect()), "0,0,0,0") << n;
        EXPECT_EQ(g.Grid.DataHeight(), 0) << n;
        EXPECT_EQ(g.Grid.ShapHeight(), 0) << n;
        EXPECT_EQ(g.Grid.EdAreaBottom(), 0) << n;
        EXPECT_EQ(g.Grid.DesignWidth(), 0) << n;
        EXPECT_FALSE(g.Grid.bShapReady()) << n;
        g.Open();
        EXPECT_EQ(g.Grid.LineCount(), 10) << n;
        EXPECT_EQ(g.Grid.PageRowCount(), 0) << n;
    }
}

// The header's public operations on a grid without a description, never loaded or lost by a failed
// reload: the sizing ones have nothing to fit, a cell named by number is the list's index error.
TEST(GridHeader, OperationsWithoutADescription) {
    struct Case {
        const char* Name;
        std::function<void(TZTableCore&)> Run;
    };
    const Case cases[] = {
        {"a change of size", [](TZTableCore& t) { t.WMSize(); }},
        {"a change of size with a totals band",
         [](TZTableCore& t) {
             t.CntLineItog = 1;
             t.TabOnOutRkItog = [](TObject*, int, std::string&, ICanvas*, TRect) { return 0; };
             t.WMSize();
         }},
        {"fitting the height", [](TZTableCore& t) { t.FitHeight(); }},
        {"stretching the columns", [](TZTableCore& t) { t.StretchColumns(); }},
        {"fitting the header", [](TZTableCore& t) { t.AutoShapHeight(); }},
        {"moving the columns up", [](TZTableCore& t) { t.ShiftColumnCellsUp(); }},
        {"equal columns",
         [](TZTableCore& t) {
             t.EqualizeColumns({0, 0, 100, 100});
         }},
        {"the geometry saved", [](TZTableCore& t) { t.SaveShapGeometry(); }},
    };
    // The description freed by the public operations, or lost by a reload that failed.
    for (bool failedReload : {false, true}) {
        for (const Case& c : cases) {
            RecordingPrompt prompt;
            LineGrid g;
            if (failedReload)
                g.Grid.SetNumFileScreen(kScreenDamagedFirst + static_cast<int>(ScreenDamage::NoCorner));
            else {
                g.Grid.FreeShapCells();
                g.Grid.FreeRowFormats();
            }
            g.Open();
            c.Run(g.Grid);
            EXPECT_EQ(RectText(g.Grid.DataRect()), "0,0,0,0") << c.Name << failedReload;
            EXPECT_EQ(g.Grid.DataHeight(), 0) << c.Name << failedReload;
            EXPECT_EQ(g.Grid.PageRowCount(), 0) << c.Name << failedReload;
            EXPECT_EQ(Raised([&] { g.Grid.ShiftCellsFrom(0, 5); }).Message, "List index out of bounds (0)")
                << c.Name << failedReload;
        }
    }
}

// A layout run by itself ends its pass as a load's does: the columns follow the control's width after.
TEST(GridHeader, ALayoutOfItsOwnFollowsTheWidthAfter) {
    TestGrid g;
    g.GiveDataArea(100);
    EXPECT_FALSE(g.Grid.bLaidOut());
    g.Host.Width = 400;
    g.Grid.WMSize();
    EXPECT_EQ(g.Grid.DataRect().Right, 400);
    EXPECT_EQ(g.Grid.ShapCells()[0]->Rect.Right, 401);
}

// A first page that cannot be read leaves the layout as ready as it was: the grid goes on following
// its control's size and fitting its header.
TEST(GridHeader, AFirstPageThatFailsKeepsTheLayoutReady) {
    LineGrid g;
    g.Open();
    ASSERT_TRUE(g.Grid.SizeTracked());
    // The lines are read again from the first; each row's record fails to be read for the page.
    int next = 0;
    const TZTabRead read = g.Grid.TabRead;
    g.Grid.TabRead = [&next, read](TObject* s, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type == rOutScreen) throw std::runtime_error("the disk failed");
        if (type != rCreateIndex) return read(s, type, item, rec);
        if (next == 10) return false;
        item->RecPos = next++;
        return read(s, rUser, item, rec);
    };
    EXPECT_THROW(g.Grid.CreateIndex(), std::runtime_error);
    EXPECT_TRUE(g.Grid.bShapReady());
    EXPECT_TRUE(g.Grid.SizeTracked());
}

} // namespace
