/*
 * Holds the cells of the table's description and the measures derived from them: data area, header
 * height, design width and head levels. The cells lie in one list, header cells first and column
 * cells after them, with headCount_ as the boundary. Load brings the cells in, Split sets the
 * boundary, and only then may a layout pass set geometry, from StartLayout to EndLayout. Later
 * resizes go through FitData and StretchData. The methods here that change state finish with
 * CheckInvariants, so related fields must be consistent by the time each one returns.
 */
#include "grid/HeaderLayout.h"

#include <algorithm>
#include <string>

#include "grid/Invariants.h"
#include "grid/TableCore.h"

// The totals height and the last fitted sizes survive. Callers reset split_ first, since the check
// at the end accepts no split description without columns.
void THeaderLayout::ClearGeometry() {
    dataRect_ = {};
    dataHeight_ = 0;
    shapHeight_ = 0;
    designWidth_ = 0;
    edAreaTop_ = edAreaBottom_ = 0;
    levelCount_ = 0;
    endCells_.clear();
    startCells_.clear();
    ready_ = false;
    laidOut_ = false;
    CheckInvariants();
}

void THeaderLayout::FreeCells() {
    // current_ only points into cells_ and does not own its cell, so it is cleared before the
    // cells are destroyed.
    current_ = nullptr;
    cells_.clear();
    cellCount_ = headCount_ = colCount_ = 0;
    split_ = false;
    ClearGeometry();
    CheckInvariants();
}

void THeaderLayout::FreeFormats() {
    formats_.clear();
    CheckInvariants();
}

// Takes the cells over and destroys the previous ones. Until Split runs there are neither header
// nor column cells, and the geometry stays zero.
void THeaderLayout::Load(CellList cells, FormatList formats) {
    current_ = nullptr;
    cells_ = std::move(cells);
    formats_ = std::move(formats);
    cellCount_ = static_cast<int>(cells_.size());
    headCount_ = colCount_ = 0;
    split_ = false;
    ClearGeometry();
    if (!cells_.empty()) current_ = cells_.back().get();
    CheckInvariants();
}

// Ten cells with headCount 4 leave 6 columns; at least one column has to remain.
void THeaderLayout::Split(int headCount) {
    headCount_ = headCount;
    colCount_ = cellCount_ - headCount;
    split_ = true;
    CheckInvariants();
}

void THeaderLayout::StartLayout(const TRect& data) {
    dataRect_ = data;
    laidOut_ = true;
    CheckInvariants();
}

// The design width is the right edge of the data area counted from 0, not the distance from its
// left edge. The levels go too, so SetLevels has to come afterwards.
void THeaderLayout::SaveDesign() {
    levelCount_ = 0;
    lastWidth_ = dataRect_.Right;
    designWidth_ = lastWidth_;
    CheckInvariants();
}

// Stores the lists of all levels one after another, with a first index and a count for each level.
// Ends {1} and {0, 2} become 1, 0, 2 with firsts 0, 1 and counts 1, 2.
void THeaderLayout::SetLevels(const std::vector<THeadLevel>& levels) {
    levelCount_ = static_cast<int>(levels.size());
    endCells_.clear();
    startCells_.clear();
    for (int l = 0; l < levelCount_ && l < kMaxHeadLevels; ++l) {
        const THeadLevel& level = levels[static_cast<size_t>(l)];
        levels_[l] = level.Y;
        startFirst_[l] = static_cast<int>(startCells_.size());
        endFirst_[l] = static_cast<int>(endCells_.size());
        startCells_.insert(startCells_.end(), level.Starts.begin(), level.Starts.end());
        endCells_.insert(endCells_.end(), level.Ends.begin(), level.Ends.end());
        startCount_[l] = static_cast<int>(level.Starts.size());
        endCount_[l] = static_cast<int>(level.Ends.size());
    }
    CheckInvariants();
}

const TZCell& THeaderLayout::FirstColumn() const {
    // Asked before the split or without a column, it raises the list index error instead of
    // reading past the cells.
    if (!split_ || colCount_ < 1) RaiseListIndex(headCount_);
    return *cells_[static_cast<size_t>(headCount_)];
}

// Derives the data area from the first column cell. With Rect.Top 40, Inner 42..297 and totals of
// 30, the data runs from 42 to 267, is 225 high, and the header takes 40. Without a caption the
// data gains those 40: it starts at 2 and is 265 high.
void THeaderLayout::FitData(int controlHeight, bool withoutCap) {
    const TZCell& p = FirstColumn();
    dataRect_.Top = p.Inner.Top;
    dataRect_.Bottom = p.Inner.Bottom - itogHeight_;
    edAreaTop_ = dataRect_.Top;
    edAreaBottom_ = dataRect_.Bottom;
    dataHeight_ = p.Inner.Bottom - p.Inner.Top - itogHeight_;
    lastHeight_ = controlHeight;
    shapHeight_ = p.Rect.Top;
    if (withoutCap) {
        dataHeight_ += shapHeight_;
        dataRect_.Top -= shapHeight_;
        // Has to run before shapHeight_ becomes 0, since that is the distance it lifts the cells.
        ShiftColumnCellsUp();
        shapHeight_ = 0;
    }
    CheckInvariants();
}

void THeaderLayout::ShiftColumnCellsUp() {
    for (int i = headCount_; i < cellCount_; ++i) cells_[static_cast<size_t>(i)]->Rect.Top -= shapHeight_;
    CheckInvariants();
}

void THeaderLayout::StretchData(int right) {
    dataRect_.Right = right;
    CheckInvariants();
}

void THeaderLayout::WidthFitted(int width) {
    lastWidth_ = width;
    CheckInvariants();
}

void THeaderLayout::DataBottomToCells() {
    // Before the split there may be no cell at all, and back() needs one.
    if (!split_) return;
    dataRect_.Bottom = cells_.back()->Inner.Bottom - itogHeight_;
    CheckInvariants();
}

void THeaderLayout::SetTotalsHeight(int height) {
    itogHeight_ = height;
    CheckInvariants();
}

void THeaderLayout::SetCurrent(TZCell* cell) {
    current_ = cell;
    CheckInvariants();
}

void THeaderLayout::SetReady(bool ready) {
    ready_ = ready;
    CheckInvariants();
}

// LayoutShap calls this on scope exit, so the pass also ends when the layout raises an error.
void THeaderLayout::EndLayout() {
    laidOut_ = false;
    CheckInvariants();
}

void THeaderLayout::CheckInvariants() const {
    // The checked build only: a broken layout draws wrongly but holds no record that could be lost.
#ifdef ZOL_CHECK_INVARIANTS
    std::string wrong;
    // The findings are gathered in one text, so a single report names everything that is broken.
    if (cellCount_ != static_cast<int>(cells_.size())) wrong += "the cell count is not the cells held; ";
    if (std::find(cells_.begin(), cells_.end(), nullptr) != cells_.end()) wrong += "a cell that is none; ";
    if (headCount_ < 0 || headCount_ > cellCount_) wrong += "the header cells beyond the cells; ";
    if (split_ && colCount_ < 1) wrong += "a split description without columns; ";
    if (colCount_ > kMaxColumns) wrong += "more columns than a row holds; ";
    if (levelCount_ < 0 || levelCount_ > kMaxHeadLevels || (levelCount_ > 0 && headCount_ == 0))
        wrong += "head levels the header cannot hold; ";
    if (static_cast<int>(endCells_.size()) > kMaxHeadLevelCells ||
        static_cast<int>(startCells_.size()) > kMaxHeadLevelCells)
        wrong += "a level list longer than the header holds; ";
    auto outside = [this](int i) { return i < 0 || i >= cellCount_; };
    if (std::any_of(endCells_.begin(), endCells_.end(), outside) ||
        std::any_of(startCells_.begin(), startCells_.end(), outside))
        wrong += "a head level naming no cell; ";
    if (current_ != nullptr &&
        std::none_of(cells_.begin(), cells_.end(),
                     [this](const std::unique_ptr<TZCell>& c) { return c.get() == current_; }))
        wrong += "the current cell is none of the cells; ";
    if ((ready_ || laidOut_) && !split_) wrong += "ready or laid out without a split description; ";
    const bool noGeometry = dataRect_.Left == 0 && dataRect_.Top == 0 && dataRect_.Right == 0 &&
                            dataRect_.Bottom == 0 && dataHeight_ == 0 && shapHeight_ == 0 &&
                            designWidth_ == 0 && edAreaTop_ == 0 && edAreaBottom_ == 0 && levelCount_ == 0;
    // This is why resetting split_ and clearing the geometry belong together in FreeCells and
    // Load.
    if (!split_ && !noGeometry) wrong += "a data area without a split description; ";
    if (itogHeight_ < 0) wrong += "the totals band below zero; ";
    ReportBroken("Описание экрана таблицы", wrong);
#endif
}
