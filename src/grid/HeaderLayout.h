#pragma once

#include <memory>
#include <vector>

#include "controls/core/Canvas.h"
#include "grid/ZCell.h"

// Limits of a screen description: header levels, cells on the levels' lists, columns of the data row.
constexpr int kMaxHeadLevels = 10;
constexpr int kMaxHeadLevelCells = 100;
constexpr int kMaxColumns = 49;

// One level of the header: a bottom of a header cell, and the cells (header or column) whose top and
// whose bottom lie on it.
struct THeadLevel {
    int Y = 0;
    std::vector<int> Starts;
    std::vector<int> Ends;
};

// The loaded screen description of a grid and its geometry: the cells (header cells, then the column
// cells of the data row), the row formats of the record kinds, the header's levels and the data area.
// A description is loaded whole or not at all; its cells are split into header and columns, then laid
// out and fitted to the control. The cells' own fields are the published API's to change; what the
// grid derives from them changes only through the transitions below, and in the checked build each
// transition ends by checking the invariants (CheckInvariants): the cells held and counted, the split
// within them, the levels naming cells, the current cell one of them, readiness and a data area only
// with a split description, no negative totals band.
//
// Its rule: the product raises nothing once a transition has begun (a broken layout draws wrongly but
// holds no record); the checked build stops at the transition that broke an invariant.
class THeaderLayout {
public:
    using CellList = std::vector<std::unique_ptr<TZCell>>;
    using FormatList = std::vector<std::vector<RowFmtEntry>>;

    THeaderLayout() = default;
    THeaderLayout(const THeaderLayout&) = delete;
    THeaderLayout& operator=(const THeaderLayout&) = delete;

    // The description: its cells, how many of them head the grid and how many are columns, the cell
    // the grid works on last (null: none), the row formats.
    const CellList& Cells() const { return cells_; }
    const int& CellCount() const { return cellCount_; }
    const int& HeadCount() const { return headCount_; }
    const int& ColumnCount() const { return colCount_; }
    TZCell* const& Current() const { return current_; }
    const FormatList& Formats() const { return formats_; }
    // Whether the cells are split into header and columns: the data area follows them from then on.
    bool IsSplit() const { return split_; }

    // The geometry, read by the names the grid's callers use.
    const TRect& DataRect() const { return dataRect_; }
    const int& DataHeight() const { return dataHeight_; }
    const int& ShapHeight() const { return shapHeight_; }
    const int& ItogHeight() const { return itogHeight_; }
    const int& DesignWidth() const { return designWidth_; }
    const int& LastHeight() const { return lastHeight_; }
    const int& LastWidth() const { return lastWidth_; }
    const int& EdAreaTop() const { return edAreaTop_; }
    const int& EdAreaBottom() const { return edAreaBottom_; }
    const bool& Ready() const { return ready_; }
    const bool& LaidOut() const { return laidOut_; }
    // The levels: their count and bottoms; the cells starting and ending on them, each level's range
    // in either list given by its first index and count.
    const int& LevelCount() const { return levelCount_; }
    const int (&Levels() const)[kMaxHeadLevels] { return levels_; }
    const std::vector<int>& EndCells() const { return endCells_; }
    const std::vector<int>& StartCells() const { return startCells_; }
    const int (&EndFirst() const)[kMaxHeadLevels] { return endFirst_; }
    const int (&EndCount() const)[kMaxHeadLevels] { return endCount_; }
    const int (&StartFirst() const)[kMaxHeadLevels] { return startFirst_; }
    const int (&StartCount() const)[kMaxHeadLevels] { return startCount_; }

    // The cells go, with everything laid out of them; the row formats stay. The totals band and the
    // size last fitted to are the control's and stay too.
    void FreeCells();
    void FreeFormats();
    // A description read whole takes the place of any other, not split yet; its last cell is current.
    void Load(CellList cells, FormatList formats);
    // The first headCount cells head the grid, the rest are the columns of the data row.
    void Split(int headCount);
    // The layout pass begins with the data area as the cells give it.
    void StartLayout(const TRect& data);
    // The layout as drawn is kept: the levels are collected anew, the width is the data area's.
    void SaveDesign();
    // The header's levels, collected from the header cells' bottoms.
    void SetLevels(const std::vector<THeadLevel>& levels);
    // The data area from the first column cell for a control height, the totals band below it; with
    // withoutCap the columns move up over the header, which takes no room.
    void FitData(int controlHeight, bool withoutCap);
    // The columns' tops moved up by the header's height.
    void ShiftColumnCellsUp();
    // The data area stretched to end at right, and the control width it was stretched for.
    void StretchData(int right);
    void WidthFitted(int width);
    // The data area ends above the totals band at the last cell's bottom.
    void DataBottomToCells();
    void SetTotalsHeight(int height);
    // The cell the grid works on: one of the cells, or null.
    void SetCurrent(TZCell* cell);
    // Ready: the layout is complete and follows the control's size. The layout pass has ended.
    void SetReady(bool ready);
    void EndLayout();

private:
    // The levels and the data area gone, as before a split.
    void ClearGeometry();
    // The first column cell; the list's index error without one.
    const TZCell& FirstColumn() const;
    void CheckInvariants() const;

    CellList cells_;
    int cellCount_ = 0;
    int headCount_ = 0;
    int colCount_ = 0;
    bool split_ = false;
    TZCell* current_ = nullptr;
    FormatList formats_;
    TRect dataRect_{};
    int dataHeight_ = 0;
    int shapHeight_ = 0;
    int itogHeight_ = 0;
    int designWidth_ = 0;
    int lastHeight_ = 50;
    int lastWidth_ = 50;
    int edAreaTop_ = 0;
    int edAreaBottom_ = 0;
    bool ready_ = false;
    bool laidOut_ = false;
    int levelCount_ = 0;
    int levels_[kMaxHeadLevels] = {};
    std::vector<int> endCells_;
    std::vector<int> startCells_;
    int endFirst_[kMaxHeadLevels] = {};
    int endCount_[kMaxHeadLevels] = {};
    int startFirst_[kMaxHeadLevels] = {};
    int startCount_[kMaxHeadLevels] = {};
};
