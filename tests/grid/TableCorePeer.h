#pragma once

#include "grid/TableCore.h"

// The parts of a grid core, for a test that needs a state the grid's operations do not set up on
// their own: a description built in code rather than read from a file, a page standing at given rows
// without a refresh painting it or telling the owner, a context changed without a parse. Each use
// says which it needs.
struct TZTableCorePeer {
    static THeaderLayout& Header(TZTableCore& grid) { return grid.Header; }
    static LineIndex& Index(TZTableCore& grid) { return grid.Index; }
    static TEditContext& Edit(TZTableCore& grid) { return grid.Edit; }
    static TPage& Page(TZTableCore& grid) { return grid.Page; }
    // Whether a source is bound and its opening finished, for a table a test opened without TabOpen.
    static void SetOpened(TZTableCore& grid, bool opened) { grid.opened_ = opened; }
    static void SetReady(TZTableCore& grid, bool ready) { grid.ready_ = ready; }
    // A grid made inside the form designer, which no window of this system makes.
    static void SetDesign(TZTableCore& grid, bool design) { grid.design_ = design; }
    // The current line's highlight, which the grid clears only while it paints the rows under the
    // new-record band.
    static void SetHighlight(TZTableCore& grid, bool highlight) { grid.highlight_ = highlight; }
    // A selection running, or the anchor an earlier one left, without Insert pressed over the lines:
    // over a grid with no lines, or with the cursor and the anchor where a case puts them.
    static void SetSelect(TZTableCore& grid, bool running) { grid.select_ = running; }
    static void SetSelectAnchor(TZTableCore& grid, int line) { grid.selectAnchor_ = line; }
    // A palette entry and the active backgrounds in colours of a test's own, told apart when drawn.
    static void SetColour(TZTableCore& grid, int index, TColor colour) { grid.colorTab_[index] = colour; }
    static void SetActiveColours(TZTableCore& grid, TColor line, TColor cell) {
        grid.curLineBack_ = line;
        grid.curCellBack_ = cell;
    }
};
