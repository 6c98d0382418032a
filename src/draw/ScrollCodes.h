#pragma once

// What a scroll bar reports, in the platform's order, for the form library and the grid's core alike.
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
