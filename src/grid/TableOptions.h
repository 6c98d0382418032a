#pragma once

#include <cstdint>

// The grid's options: what its owner sets before or while the grid runs, the published properties
// whose setter only stores and the values the owner keeps for the grid's menus. Each takes effect
// at the next layout, paint or command.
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
    // The state the grid's menus follow (TMnu.UpdateState tests each for being set): the edit flag
    // and two state values. The owner sets them; the grid only carries them to its menus.
    bool bEditState = false;
    int StateValue1 = 0;
    int StateValue2 = 0;
    // Shortcuts (key + scShift/scCtrl/scAlt) that belong to a menu: its owner fills and keeps them.
    const int32_t* ShortCutList = nullptr;
    int ShortCutListBytes = 0;
};
