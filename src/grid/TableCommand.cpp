// The grid's command entry.
#include "grid/TableCore.h"

namespace {

constexpr int kCmdResetRows = 24;
constexpr int kCmdRefreshLines = 2055;
constexpr int kCmdShowLine = 2057;
constexpr int kModeResetRows = 1;
constexpr int kModeLines = 11;
constexpr int kModeShowLine = 15;

// Keys the grid has no handling of its own for: Enter, Esc, Ins while lines cannot be marked, F2, F3.
bool OwnersKey(int Cmd, bool CanSelect) {
    return Cmd == 13 || Cmd == 27 || (Cmd == 45 && !CanSelect) || Cmd == 113 || Cmd == 114;
}

} // namespace

bool TZTableCore::TabCommand(int Cmd) {
    if (OwnersKey(Cmd, CanSelect)) {
        const uint8_t mode = TabOnKey ? TabOnKey(Sender, static_cast<uint16_t>(Cmd)) : 0;
        if (mode != 0) Refresh(mode, CurLine, true);
        return true;
    }
    switch (Cmd) {
    case kCmdResetRows:
        for (int i = 0; i < LineCount; ++i)
            if (TZTabIndex* item = GetTabIndex(i, false)) item->RowHeight = 0;
        Refresh(kModeResetRows, CurLine, true);
        break;
    case kCmdRefreshLines:
        Refresh(kModeLines, CurLine, true);
        break;
    case kCmdShowLine:
        Refresh(kModeShowLine, TargetLine, true);
        break;
    default:
        break;
    }
    return true;
}
