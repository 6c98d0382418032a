#pragma once

// The codes the grid's command entry takes: keys with Alt + 256, Ctrl + 512 and Shift + 1024, and the
// grid's own internal codes.
enum : int {
    kKeyBack = 8,
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKeyCtrlEnter = 512 + 13,
    kKeyCtrlPageUp = 512 + 33,
    kKeyCtrlPageDown = 512 + 34,
    kKeyAltCtrlEsc = 256 + 512 + 27,
    kKeyShiftY = 1024 + 'Y',
};

enum : int {
    kCmdRepaint = 24,
    kCmdRelayFromTop = 30,
    kCmdRelayFromCurrent = 31,
    kCmdPageToTopLine = 2053,
    kCmdFirstPage = 2054,
    kCmdRowsFirstPage = 2055,
    kCmdRelayTop = 2056,
    kCmdKeepTarget = 2057,
    kCmdRowsKeepTarget = 2058,
    kCmdKeepTargetFull = 2059,
};
