#pragma once

#include <array>

#include "grid/LineIndex.h"

// The page: the lines of its rows, the tops of its rows (one more than the rows it holds).
constexpr int kPageLineSlots = 351;
constexpr int kMaxPageRows = 99;

// What SaveView keeps of the display.
struct TSavedView {
    int CurRow = 0;
    int PageRowCount = 0;
    int Lines[kMaxPageRows + 1] = {};
};

// The rows a layout found for a page, nearest the top first, and what they show of the lines.
struct TPageLayout {
    std::array<int, kMaxPageRows> Lines{};
    int Count = 0;
    // The layout measured lines: finding none leaves the cursor on the new-record line.
    bool Ran = false;
    bool LastRowWhole = true;
    bool LastLineShown = true;
    bool FirstLineShown = false;
};

// The rows on screen: which line each row shows and where it stands, the current row and line, the
// line a refresh is to make current (the target) or bring in (the pending line), whether the cursor
// stands on the new-record line below the rows, and the page part of the saved view. The rows name
// lines of the index as it stood at the layout; lines may go since without a refresh, so a row's line
// is read through the index (LineOfRow, CurrentLine). Each transition ends by checking the
// invariants (CheckInvariants): the row count and the current row in every build, the rest in the
// checked build.
class TPage {
public:
    explicit TPage(const LineIndex& index) : index_(index) {}
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;

    // Read-only views of the state as the grid's callers read it.
    const int& Row() const { return row_; }
    const int& Line() const { return line_; }
    const std::array<int, kPageLineSlots>& Lines() const { return lines_; }
    const std::array<int, kMaxPageRows + 1>& Tops() const { return tops_; }
    const int& RowCount() const { return rows_; }
    const int& Target() const { return target_; }
    const int& Pending() const { return pending_; }
    const bool& LastRowWhole() const { return lastRowWhole_; }
    const bool& LastLineShown() const { return lastLineShown_; }
    const bool& FirstLineShown() const { return firstLineShown_; }
    const bool& OnNewRecord() const { return newRecord_; }
    const TSavedView& Saved() const { return saved_; }

    // The line page row `row` shows, -1 when the row is none of the page's or its line one the index
    // no longer holds.
    int LineOfRow(int row) const;
    // The current row's line; the list's index error when the index no longer holds it.
    int CurrentLine() const;
    // The page row showing line, -1 when none does.
    int RowOf(int line) const;
    // Whether a row names a line the index no longer holds: lines went without a refresh.
    bool NamesLinesGone() const;

    // No rows, nothing shown, the cursor at the top and no pending line (a closed or rebuilt grid);
    // the saved view is lost with the lines it named.
    void Clear();
    // No line to show: the cursor on the new-record line of an empty page.
    void Empty();
    // The page is to be laid out anew from line: it holds no row until then.
    void RelayFrom(int line);
    // The rows a layout found take the page's place; the current row stays within them.
    void LayOut(const TPageLayout& layout);
    // The rows give way to the new-record band: none is shown.
    void HideRows();
    // The current row, within the rows (0 with none).
    void SelectRow(int row);
    // The current line, as a refresh or the slider leaves it.
    void SetLine(int line);
    void SetTarget(int line);
    // The line a relayout brings onto the page, -1 = none.
    void SetPending(int line);
    void EnterNewRecord();
    void LeaveNewRecord();
    // Painting measures the rows: the top of row slot (the rows between the last measured and slot
    // begin where it does), and below the last row where they end and whether the last row fits.
    void SetRowTop(int slot, int y);
    void RowsMeasured(int bottom, bool lastRowWhole);
    // A row did not fit while painted: the last line is not shown.
    void LastLineCut();
    // The saved view: the rows and current row kept and given back, their lines read through the
    // index as ever; a view saved before a close or a rebuild names lines of another index and gives
    // nothing back.
    void Save();
    void Restore();

private:
    void CheckInvariants() const;

    const LineIndex& index_;
    int row_ = 0;
    int line_ = 0;
    std::array<int, kPageLineSlots> lines_{};
    std::array<int, kMaxPageRows + 1> tops_{};
    // The tops set by the last measuring.
    int measured_ = 0;
    int rows_ = 0;
    // The line count when the rows were laid out: every row's line was below it.
    int laidOutCount_ = 0;
    int target_ = 0;
    int pending_ = -1;
    bool lastRowWhole_ = false;
    bool lastLineShown_ = false;
    bool firstLineShown_ = false;
    bool newRecord_ = false;
    TSavedView saved_;
    int savedCount_ = 0;
    bool savedLost_ = false;
};
