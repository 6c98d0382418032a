#pragma once

#include <cstdint>

// The grid's published options: what its owner sets before or while the grid runs. A setter that
// only stores is a plain field; each takes effect at the next layout, paint or command.
struct TZTableOptions {
    bool bNotPack = false;
    bool HorLine = false;
    bool CanEmpty = false;
    bool CanSelect = false;
    bool NotVisSelect = false;
    bool CanPolzun = true;
    bool AlwaysPolzun = false;
    bool WithoutCap = false;
    bool CanOutRk = true;
    int CntLineItog = 0;
    bool TabType = false;
    // Not 0: clicks and column moves keep the current column at the first.
    uint8_t ColumnLock = 0;
    bool CanMinus = false;
    bool CanVisible = true;
    bool bExt_unpac = false;
};
