#pragma once

#include <array>
#include <string>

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
// the lines the user saw: they follow every change of the index (told by it): a row after a line
// taken out names one line less, a row after a line put in one more, a row whose line went names
// none (-1), and when a change leaves the rows out of order only the current row keeps its line.
// Whatever takes a line from a row that names none is refused.
//
// Its rule: a transition checks before it changes anything and refuses what would break the row
// count or the current row (the library's error, in every build); in the checked build each ends by
// checking the rest (CheckInvariants): every row a line of the index or none, in order, the row tops
// rising.
class TPage : private LineFollower {
public:
    explicit TPage(LineIndex& index);
    ~TPage();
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

    // The line page row `row` shows, -1 when the row is none of the page's or its line went.
    int LineOfRow(int row) const;
    // The current row's line; the list's index error when its line went.
    int CurrentLine() const;
    // Where the current row's line stands, or for one that went the line that took its place.
    int CurrentPlace() const;
    // The page row showing line, -1 when none does.
    int RowOf(int line) const;
    // Whether a row names no line: lines went without a refresh; and whether the current row does.
    bool NamesLinesGone() const;
    bool CurrentGone() const;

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
    // The saved view: the rows and current row kept (following the lines as the page's do) and given
    // back; a view saved before a close or a rebuild gives nothing back.
    void Save();
    void Restore();

private:
    void LinesChanged(const LineChange& change) override;
    // The rows of a page (or of the saved view) following a change; out of order, only the current
    // row keeps its line.
    static void FollowRows(const LineChange& change, int* lines, int count, int current);
    [[noreturn]] void Refuse(const std::string& what) const;
    void CheckInvariants() const;

    LineIndex& index_;
    int row_ = 0;
    int line_ = 0;
    std::array<int, kPageLineSlots> lines_{};
    std::array<int, kMaxPageRows + 1> tops_{};
    // The tops set by the last measuring.
    int measured_ = 0;
    int rows_ = 0;
    int target_ = 0;
    int pending_ = -1;
    bool lastRowWhole_ = false;
    bool lastLineShown_ = false;
    bool firstLineShown_ = false;
    bool newRecord_ = false;
    TSavedView saved_;
    bool savedLost_ = false;
};
