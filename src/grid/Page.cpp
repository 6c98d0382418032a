#include "grid/Page.h"

#include <algorithm>
#include <string>

#include "grid/Invariants.h"
#include "grid/TableCore.h"

int TPage::LineOfRow(int row) const {
    if (row < 0 || row >= rows_) return -1;
    const int line = lines_[static_cast<size_t>(row)];
    return line >= 0 && line < index_.Count() ? line : -1;
}

int TPage::CurrentLine() const {
    const int line = lines_[static_cast<size_t>(row_)];
    if (line < 0 || line >= index_.Count()) RaiseListIndex(line);
    return line;
}

int TPage::RowOf(int line) const {
    for (int i = 0; i < rows_; ++i)
        if (lines_[static_cast<size_t>(i)] == line) return i;
    return -1;
}

bool TPage::NamesLinesGone() const {
    for (int i = 0; i < rows_; ++i)
        if (LineOfRow(i) < 0) return true;
    return false;
}

void TPage::Clear() {
    rows_ = 0;
    row_ = 0;
    lines_[0] = 0;
    pending_ = -1;
    laidOutCount_ = 0;
    lastLineShown_ = false;
    firstLineShown_ = false;
    newRecord_ = false;
    savedLost_ = true;
    CheckInvariants();
}

void TPage::Empty() {
    rows_ = 0;
    row_ = 0;
    line_ = 0;
    lastLineShown_ = true;
    firstLineShown_ = true;
    newRecord_ = true;
    CheckInvariants();
}

void TPage::RelayFrom(int line) {
    rows_ = 0;
    row_ = 0;
    lines_[0] = line;
    CheckInvariants();
}

void TPage::LayOut(const TPageLayout& layout) {
    rows_ = layout.Count;
    std::copy_n(layout.Lines.begin(), rows_, lines_.begin());
    laidOutCount_ = index_.Count();
    row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
    lastRowWhole_ = layout.LastRowWhole;
    lastLineShown_ = layout.LastLineShown;
    firstLineShown_ = layout.FirstLineShown;
    if (layout.Ran) newRecord_ = rows_ == 0;
    CheckInvariants();
}

void TPage::HideRows() {
    rows_ = 0;
    row_ = 0;
    CheckInvariants();
}

void TPage::SelectRow(int row) {
    row_ = row;
    CheckInvariants();
}

void TPage::SetLine(int line) {
    line_ = line;
    CheckInvariants();
}

void TPage::SetTarget(int line) {
    target_ = line;
    CheckInvariants();
}

void TPage::SetPending(int line) {
    pending_ = line;
    CheckInvariants();
}

void TPage::EnterNewRecord() {
    newRecord_ = true;
    CheckInvariants();
}

void TPage::LeaveNewRecord() {
    newRecord_ = false;
    CheckInvariants();
}

void TPage::SetRowTop(int slot, int y) {
    // Rows not measured since (not painted) begin where the next measured one does.
    for (int i = measured_; i < slot; ++i) tops_[static_cast<size_t>(i)] = y;
    tops_[static_cast<size_t>(slot)] = y;
    measured_ = slot + 1;
    CheckInvariants();
}

void TPage::RowsMeasured(int bottom, bool lastRowWhole) {
    lastRowWhole_ = lastRowWhole;
    SetRowTop(rows_, bottom);
}

void TPage::LastLineCut() {
    lastLineShown_ = false;
    CheckInvariants();
}

void TPage::Save() {
    saved_.CurRow = row_;
    saved_.PageRowCount = rows_;
    std::copy_n(lines_.begin(), rows_, saved_.Lines);
    savedCount_ = laidOutCount_;
    savedLost_ = false;
    CheckInvariants();
}

void TPage::Restore() {
    if (savedLost_) return;
    rows_ = saved_.PageRowCount;
    std::copy_n(saved_.Lines, rows_, lines_.begin());
    laidOutCount_ = savedCount_;
    row_ = saved_.CurRow;
    CheckInvariants();
}

void TPage::CheckInvariants() const {
    // The cheap ones, in every build.
    std::string wrong;
    if (rows_ < 0 || rows_ > kMaxPageRows) wrong += "the row count out of range; ";
    if (row_ < 0 || row_ >= std::max(rows_, 1)) wrong += "the current row outside the rows; ";
#ifdef ZOL_CHECK_INVARIANTS
    for (int i = 0; i < rows_ && i < kMaxPageRows; ++i) {
        const int line = lines_[static_cast<size_t>(i)];
        if (line < 0 || line >= laidOutCount_) wrong += "a row's line not a line of its layout; ";
        if (i > 0 && line <= lines_[static_cast<size_t>(i - 1)]) wrong += "the rows' lines out of order; ";
    }
    for (int i = 1; i < measured_; ++i)
        if (tops_[static_cast<size_t>(i)] < tops_[static_cast<size_t>(i - 1)])
            wrong += "the row tops not ascending; ";
    if (pending_ < -1) wrong += "a pending line below none; ";
#endif
    ReportBroken("Страница таблицы", wrong);
}
