#pragma once

#include <cstdint>

// What a refresh does after a change (a grid's key handler answers one of these too); every mode ends with
// the common end: the current line, the slider and the owner told of the current record.
enum TRefreshMode : int32_t {
    rfNone,             // only the common end's steps that need no mode
    rfRows,             // the cursor moved inside the page: its old and new rows repainted
    rfEndOnly,          // nothing of its own
    rfRepaint,          // the header and the rows repainted
    rfRemeasure,        // the rows measured anew, then as rfRepaint
    rfNewRecordLine,    // the band of the new-record line below the rows
    rfColumn,           // the column moved: the current row repainted
    rfRelayPending,     // the page laid again from its top line, the pending line brought in
    rfRelayPendingOpen, // as rfRelayPending, the pending line dropped when the last line shows
    rfLastPage,         // the last line made the top line, then as rfBackFromTop
    rfBackFromTop,      // the page laid backward from its top line, the last row current
    rfRemeasureFirst,   // the rows measured anew, then as rfFirstPage
    rfFirstPage,        // line 0 made the top line, then as rfFromTop
    rfFromTop,          // the page laid forward from its top line, the first row current
    rfRemeasureTarget,  // the rows measured anew, then as rfTarget
    rfTarget,           // TargetLine kept current
    rfTargetFull,       // TargetLine kept current on a page filled up
    rfRelayOrBack,      // the page laid from its top line, else backward from its last row
    rfResized           // as rfRepaint, after a resize
};
