// Marking lines: a selection started and ended with Insert, all marks cleared with Delete, a running
// selection given up with Alt+Ctrl+Esc, every line marked with Shift+Y.
#include <algorithm>

#include "grid/TableCore.h"

namespace {

constexpr uint16_t kKeyDelete = 46;
constexpr uint16_t kKeyAltCtrlEsc = 256 + 512 + 27;
constexpr uint16_t kKeyShiftY = 1024 + 'Y';

} // namespace

TRefreshMode TZTableCore::CmdInsert() {
    if (LineCount() == 0 || NewRecordLine()) return rfNone;
    if (!select_) {
        const bool start = !TabOnStartEndSelect || TabOnStartEndSelect(Sender, etpslStart, selectAnchor_);
        if (start) {
            selectAnchor_ = CurrentLine();
            select_ = true;
        }
        return rfRepaint;
    }
    const int line = CurrentLine();
    const bool end = !TabOnStartEndSelect || TabOnStartEndSelect(Sender, etpslEnd, line);
    select_ = false;
    if (end) {
        MarkRange(true);
        if (TabOnStartEndSelect) TabOnStartEndSelect(Sender, etpslSet, line);
    }
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdDelete() {
    if (LineCount() == 0) return rfNone;
    if (!CanSelect) return CallTabOnKey(kKeyDelete);
    MarkRange(false);
    if (TabOnStartEndSelect) TabOnStartEndSelect(Sender, etpslReset, CurrentLine());
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdEscSelect() {
    if (!select_ || LineCount() == 0) return CallTabOnKey(kKeyAltCtrlEsc);
    select_ = false;
    if (TabOnStartEndSelect) TabOnStartEndSelect(Sender, etpslEsc, CurrentLine());
    return rfRepaint;
}

TRefreshMode TZTableCore::CmdSelectAll() {
    if (LineCount() == 0 || NewRecordLine()) return rfNone;
    if (!CanSelect) return CallTabOnKey(kKeyShiftY);
    SelectAll();
    return rfRepaint;
}

void TZTableCore::MarkRange(bool Set) {
    if (!Set) {
        Index.ClearMarks();
        return;
    }
    if (LineCount() == 0) return;
    const int current = std::clamp(CurrentLine(), 0, LineCount() - 1);
    const int anchor = std::clamp(selectAnchor_, 0, LineCount() - 1);
    int lo = std::min(anchor, current);
    int hi = std::max(anchor, current);
    auto flags = [this](int line) { return GetTabIndex(line, false)->Flags; };
    // The range takes whole blocks: up to the first line of the block lo is in...
    while (lo > 0 && (flags(lo) & (tif_BlockInner | tif_BlockLast)) != 0) --lo;
    // ...down to the last line of the block hi is in, and the children of hi.
    while (hi + 1 < LineCount() && (flags(hi) & tif_BlockLast) == 0 &&
           (flags(hi) & (tif_BlockFirst | tif_BlockInner)) != 0)
        ++hi;
    const uint8_t level = GetTabIndex(hi, false)->Level;
    while (hi + 1 < LineCount() && GetTabIndex(hi + 1, false)->Level > level) ++hi;
    for (int line = lo; line <= hi; ++line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->Flags & tif_Marked) != 0 || (item->ExtFlags & tix_NoMark) != 0) continue;
        if ((item->Flags & tif_Hidden) != 0 && !NotVisSelect) continue;
        Index.Mark(line, true);
    }
}

void TZTableCore::SelectAll() {
    for (int line = 0; line < LineCount(); ++line) {
        TZTabIndex* item = GetTabIndex(line, false);
        if ((item->ExtFlags & tix_NoMark) != 0) continue;
        if ((item->Flags & tif_Hidden) != 0 && !NotVisSelect) continue;
        Index.Mark(line, true);
    }
}
