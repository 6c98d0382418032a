/*
 * The page keeps a small array of line numbers in step with the index that owns the lines. It
 * registers itself as the index's follower, and LinesChanged then renumbers the rows, the saved
 * view and the single lines held beside them. A layout hands over its finished rows through
 * LayOut; painting then reports the tops from the first slot down and ends with RowsMeasured.
 * While there are no rows, the first element of the line array is still in use: it holds the line
 * a relayout starts from.
 */
#include "grid/Page.h"

#include <algorithm>
#include <string>

#include "grid/Invariants.h"
#include "grid/TableCore.h"

namespace {

// A row whose line was taken out to be put back by its keys: it names that line again once it is.
constexpr int kLiftedRow = -2;

const char* const kPageName = "Страница таблицы";

} // namespace

TPage::TPage(LineIndex& index) : index_(index) {
    index_.Follow(this);
}

TPage::~TPage() {
    // The call goes through the index reference, so the index must outlive the page.
    index_.Follow(nullptr);
}

int TPage::LineOfRow(int row) const {
    if (row < 0 || row >= rows_) return -1;
    const int line = lines_[static_cast<size_t>(row)];
    // The negative marks and numbers at or past the count all come out as -1, so callers need only
    // test the sign.
    return line >= 0 && line < index_.Count() ? line : -1;
}

int TPage::CurrentLine() const {
    // On a page without rows this reads the relayout's starting line, where LineOfRow(0) would
    // give -1.
    const int line = lines_[static_cast<size_t>(row_)];
    if (line < 0 || line >= index_.Count()) RaiseListIndex(line);
    return line;
}

int TPage::CurrentPlace() const {
    if (LineOfRow(row_) >= 0) return lines_[static_cast<size_t>(row_)];
    // Rows below come first because the next surviving line has moved up into the lost number:
    // rows 4, 5, 6 with 5 removed become 4, -1, 5, and the answer is 5. With none below, the place
    // is one past the nearest row above, which may equal the line count.
    for (int row = row_ + 1; row < rows_; ++row)
        if (LineOfRow(row) >= 0) return lines_[static_cast<size_t>(row)];
    for (int row = row_ - 1; row >= 0; --row)
        if (LineOfRow(row) >= 0) return lines_[static_cast<size_t>(row)] + 1;
    return rows_ == 0 ? lines_[0] : target_;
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

bool TPage::CurrentGone() const {
    return rows_ > 0 && LineOfRow(row_) < 0;
}

void TPage::FollowRows(const LineChange& change, int* lines, int count, int current) {
    for (int i = 0; i < count; ++i) {
        int& line = lines[i];
        // The lifted mark lasts for one further change: a put-back gives the row its new number,
        // and any other change turns it into -1.
        if (line == kLiftedRow)
            line = change.What == LineChange::PutBack ? change.To : -1;
        else if (change.What == LineChange::Lifted && line == change.Line)
            line = kLiftedRow;
        else if (line >= 0)
            line = change.Follow(line);
    }
    // Lines moved among themselves: the rows between no longer show what the user saw.
    int last = -1;
    bool ordered = true;
    for (int i = 0; i < count && ordered; ++i)
        if (lines[i] >= 0) {
            // Rows that name no line are skipped, and equal numbers count as out of order.
            ordered = lines[i] > last;
            last = lines[i];
        }
    // Rows 3, 7, 5 with the second one current become -1, 7, -1, while 3, -1, 5 stays as it is.
    if (!ordered)
        for (int i = 0; i < count; ++i)
            if (i != current) lines[i] = -1;
}

void TPage::LinesChanged(const LineChange& change) {
    if (rows_ > 0)
        FollowRows(change, lines_.data(), rows_, row_);
    else if (lines_[0] >= 0)
        lines_[0] = change.Place(lines_[0]);
    // A lost view is not followed, since Restore ignores its numbers until the next Save.
    if (!savedLost_) FollowRows(change, saved_.Lines, saved_.PageRowCount, saved_.CurRow);
    if (change.What == LineChange::Cleared) savedLost_ = true;
    if (line_ >= 0) line_ = change.Place(line_);
    if (target_ >= 0) target_ = change.Place(target_);
    if (pending_ >= 0) pending_ = change.Follow(pending_);
    CheckInvariants();
}

void TPage::Clear() {
    rows_ = 0;
    row_ = 0;
    lines_[0] = 0;
    pending_ = -1;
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
    // This must come before the copy, which would otherwise run past the layout's array.
    if (layout.Count < 0 || layout.Count > kMaxPageRows) Refuse("the row count out of range");
    rows_ = layout.Count;
    std::copy_n(layout.Lines.begin(), rows_, lines_.begin());
    // A current row of 7 becomes 4 when five rows arrive, and 0 when none do.
    row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
    lastRowWhole_ = layout.LastRowWhole;
    lastLineShown_ = layout.LastLineShown;
    firstLineShown_ = layout.FirstLineShown;
    // A layout that measured nothing leaves the new-record state as it was; one that ran also
    // clears it when it found rows.
    if (layout.Ran) newRecord_ = rows_ == 0;
    CheckInvariants();
}

void TPage::HideRows() {
    rows_ = 0;
    row_ = 0;
    CheckInvariants();
}

void TPage::SelectRow(int row) {
    // Row 0 is accepted even on an empty page.
    if (row < 0 || row >= std::max(rows_, 1)) Refuse("the current row outside the rows");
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
    if (line < -1) Refuse("a pending line below none");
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
    if (slot < 0 || slot > kMaxPageRows) Refuse("a row top past the rows");
    // Rows not measured since (not painted) begin where the next measured one does.
    for (int i = measured_; i < slot; ++i) tops_[static_cast<size_t>(i)] = y;
    // With two tops measured, a call for slot 4 at 80 puts 80 into slots 2, 3 and 4.
    tops_[static_cast<size_t>(slot)] = y;
    // Setting an earlier slot again forgets the tops after it, so a new pass from slot 0 is not
    // checked against the old one's tops.
    measured_ = slot + 1;
    CheckInvariants();
}

void TPage::RowsMeasured(int bottom, bool lastRowWhole) {
    SetRowTop(rows_, bottom);
    lastRowWhole_ = lastRowWhole;
}

void TPage::LastLineCut() {
    lastLineShown_ = false;
    CheckInvariants();
}

void TPage::Save() {
    saved_.CurRow = row_;
    saved_.PageRowCount = rows_;
    std::copy_n(lines_.begin(), rows_, saved_.Lines);
    savedLost_ = false;
    CheckInvariants();
}

void TPage::Restore() {
    // Before the first Save the view is not lost but empty, so restoring it leaves a page without
    // rows.
    if (savedLost_) return;
    rows_ = saved_.PageRowCount;
    std::copy_n(saved_.Lines, rows_, lines_.begin());
    row_ = saved_.CurRow;
    CheckInvariants();
}

void TPage::Refuse(const std::string& what) const {
    RefuseBroken(kPageName, what);
}

void TPage::CheckInvariants() const {
    // The cheap ones, in every build.
    std::string wrong;
    if (rows_ < 0 || rows_ > kMaxPageRows) wrong += "the row count out of range; ";
    if (row_ < 0 || row_ >= std::max(rows_, 1)) wrong += "the current row outside the rows; ";
#ifdef ZOL_CHECK_INVARIANTS
    // The bound is the main index's size, not the count LineOfRow uses, because a line can stand
    // in the index before it is counted.
    const int lines = static_cast<int>(index_.Main().size());
    int last = -1;
    // The second bound keeps the loop inside the page's limit when the row count itself is already
    // broken.
    for (int i = 0; i < rows_ && i < kMaxPageRows; ++i) {
        const int line = lines_[static_cast<size_t>(i)];
        if (line < kLiftedRow || line >= lines) wrong += "a row's line not a line of the index; ";
        if (line < 0) continue;
        if (line <= last) wrong += "the rows' lines out of order; ";
        last = line;
    }
    for (int i = 1; i < measured_; ++i)
        if (tops_[static_cast<size_t>(i)] < tops_[static_cast<size_t>(i - 1)])
            wrong += "the row tops not ascending; ";
    if (pending_ < -1) wrong += "a pending line below none; ";
#endif
    ReportBroken(kPageName, wrong);
}
