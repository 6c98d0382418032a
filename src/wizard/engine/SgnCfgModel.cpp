/*
 * Holds the state behind a list that shows either the grouped flags or the line colours, as
 * ColourMode says. InitFlags and InitColours copy CfgData into the row tables, keys change only
 * the tables, and ApplyFlags and StoreColours carry the result back to CfgData. In the flag list a
 * group's expanded state is kept in the settings like any flag, while hidden rows and the mark of
 * a group with something on are derived by MarkGroups, which has to run after the rows change.
 */
#include "wizard/engine/SgnCfgModel.h"

#include <cmath>

#include "controls/core/ImageNumbers.h"
#include "recfile/Settings.h"
#include "util/UkrCase.h"
#include "wizard/engine/AdmWriter.h"

namespace {

uint32_t WordOf(const FlagRow& row) {
    return row.Selector == kInFlags ? CfgData.Flags() : CfgData.Flags2();
}

// Must choose the word by the same test as WordOf, since ApplyFlags reads through one and writes
// through the other.
void SetWordOf(const FlagRow& row, uint32_t value) {
    if (row.Selector == kInFlags)
        CfgData.SetFlags(value);
    else
        CfgData.SetFlags2(value);
}

// With flags 0x41, switching bit 0x40 off leaves 0x01; the other bits are never touched.
void SetBit(uint32_t& flags, uint32_t bit, bool on) {
    flags = on ? flags | bit : flags & ~bit;
}

std::string UpperForFind(std::string text) {
    UpperCaseUkr(&text, true);
    return text;
}

} // namespace

uint32_t PeriodMsOf(TDateTime time) {
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(time, h, m, s, ms);
    // Seconds and milliseconds are dropped: 02:30:45 gives (7200 + 1800) * 1000 = 9000000. The
    // largest time, 23:59, gives 86340000, which still fits an int.
    return static_cast<uint32_t>((h * 3600 + m * 60) * 1000);
}

void SgnCfgModel::InitFlags(bool restricted) {
    ColourMode = false;
    PeriodRow = BackgroundRow = -1;
    GroupCount = kFlagGroups;
    LineCount = kFlagRows;
    AllExpanded = false;
    Restricted = restricted;
    for (int i = 0; i < kFlagRows; ++i) {
        FlagRow& row = FlagTable[i];
        // The code below only sets bits, so those left from an earlier call have to go first.
        row.RowFlags &= ~kRowRunTimeBits;
        if ((row.RowFlags & kRowPeriodicSave) != 0) PeriodRow = i;
        if ((row.RowFlags & kRowBackground) != 0) BackgroundRow = i;
        const bool set = (WordOf(row) & row.Mask) != 0;
        if ((row.RowFlags & kRowGroup) != 0) {
            // A restricted list has all its groups open, whatever the settings say. OnKey then
            // refuses to fold them and ApplyFlags does not store them, so the forced state stays
            // out of CfgData.
            if (set || restricted) row.RowFlags |= kRowExpanded;
        } else if (set) {
            row.RowFlags |= kRowOn;
        }
        // A damaged file's period that is no number cannot be a time of day: the picker keeps 00:00.
        if (i == PeriodRow && CfgData.AdmPeriodMs() != 0 && std::isfinite(CfgData.AdmPeriod()))
            PeriodTime = CfgData.AdmPeriod();
    }
    // Every row counts as visible until MarkGroups hides those of the collapsed groups.
    hidden_.assign(kFlagRows, 0);
    // Keeps the text but starts the search from the top again.
    SetFindText(findText_);
}

void SgnCfgModel::InitColours() {
    ColourMode = true;
    LineCount = kLineColours;
    for (int i = 0; i < kLineColours; ++i) {
        LineColourEntry& e = LineColourTable[i];
        SetBit(e.Flags, kColourInUse, CfgData.LineColorOn(i) != 0);
        e.Colour = CfgData.LineColors(i);
    }
    hidden_.assign(kLineColours, 0);
}

// Expands all groups for op 1, collapses them for op 2 and leaves them as they are for 0, which
// only derives the rest anew. One pass from the top is enough, because a row belongs to the
// nearest group above it.
void SgnCfgModel::MarkGroups(int op) {
    FlagRow* group = nullptr;
    int expanded = 0;
    for (int i = 0; i < LineCount; ++i) {
        FlagRow& row = FlagTable[i];
        if ((row.RowFlags & kRowGroup) != 0) {
            if (op == 1) row.RowFlags |= kRowExpanded;
            if (op == 2) row.RowFlags &= ~kRowExpanded;
            // Cleared here and set again by the first row of the group found on, so switching off
            // the last one removes the mark.
            row.RowFlags &= ~kRowGroupHasOn;
            group = &row;
            if ((row.RowFlags & kRowExpanded) != 0) ++expanded;
            continue;
        }
        // Rows above the first group have nothing to fold them and stay visible.
        if (group == nullptr) continue;
        if ((row.RowFlags & kRowOn) != 0) group->RowFlags |= kRowGroupHasOn;
        hidden_[static_cast<size_t>(i)] = (group->RowFlags & kRowExpanded) == 0;
    }
    if (expanded == GroupCount) {
        AllExpanded = true;
        AllCollapsed = false;
    } else if (expanded == 0) {
        AllExpanded = false;
        AllCollapsed = true;
    }
}

// Walks up from a row that may just have been hidden. If row 7 belongs to a collapsed group at row
// 4, rows 7, 6 and 5 are passed over and 4 is returned, as group rows are never hidden.
int SgnCfgModel::LastVisibleLine(int line) const {
    if (line <= 0) return 0;
    while (line > 0 && Hidden(line)) --line;
    return line;
}

bool SgnCfgModel::IsOn(int line) const {
    if (ColourMode) return (LineColourTable[line].Flags & kColourInUse) != 0;
    return (FlagTable[line].RowFlags & kRowOn) != 0;
}

TRefreshMode SgnCfgModel::OnKey(uint16_t key, int r, int& lineToShow, SgnCfgAction& action) {
    // Reset first, so that a key with no effect does not leave the caller an action from before.
    action = SgnCfgAction::None;
    if (r < 0 || r >= LineCount) return rfNone;
    switch (key) {
    case kKeyEnter:
        if (ColourMode) {
            action = SgnCfgAction::ChooseColour;
            return rfResized;
        }
        if (Restricted) return rfNone;
        FlagTable[r].RowFlags ^= kRowExpanded;
        MarkGroups(0);
        lineToShow = r + 1;
        return rfRemeasureTarget;
    case kKeyIns:
        if (ColourMode) {
            LineColourTable[r].Flags ^= kColourInUse;
        } else {
            FlagTable[r].RowFlags ^= kRowOn;
            MarkGroups(0);
        }
        return rfRemeasure;
    case kKeyF2:
    case kKeyF3:
        // The colour list has no groups.
        if (Restricted || ColourMode) return rfNone;
        MarkGroups(key == kKeyF2 ? 1 : 2);
        // Collapsing may have hidden the current row, so the line to show is its group's instead.
        lineToShow = LastVisibleLine(r);
        return rfRemeasureTarget;
    case kKeyEsc:
        if (ColourMode) action = SgnCfgAction::ReturnToFlags;
        return rfNone;
    default:
        return rfNone;
    }
}

bool SgnCfgModel::ClickSwitches(int r, int col) const {
    return col == 0 && r >= 0 && r < LineCount && !IsGroup(r);
}

// Gives the key whose handling in OnKey suits the row: Enter chooses a colour or folds a group,
// Ins switches a flag.
uint16_t SgnCfgModel::DoubleClickKey(int r) const {
    return ColourMode || IsGroup(r) ? kKeyEnter : kKeyIns;
}

void SgnCfgModel::Popup(int r, SgnCfgMenu& menu) const {
    if (r < 0 || r >= LineCount) return;
    const char* set = IsOn(r) ? "Скинути ознаку" : "Встановити ознаку";
    if (ColourMode) {
        menu.SetSgnCaption = set;
        return;
    }
    // Everything is enabled first, since the branches below only disable and the menu may carry
    // the state of another row.
    menu.SetSgnEnabled = menu.ExpandEnabled = menu.AllExpandEnabled = menu.AllCollapseEnabled = true;
    if (IsGroup(r)) {
        menu.SetSgnEnabled = false;
        menu.ExpandCaption = (FlagTable[r].RowFlags & kRowExpanded) != 0 ? "Згорнути" : "Розгорнути";
    } else {
        menu.ExpandEnabled = false;
        menu.SetSgnCaption = set;
    }
    if (AllCollapsed)
        menu.AllCollapseEnabled = false;
    else if (AllExpanded)
        menu.AllExpandEnabled = false;
}

void SgnCfgModel::SetFindText(const std::string& text) {
    findText_ = text;
    FindPos = 0;
}

// Finds the next flag row whose caption contains the text, ignoring case and skipping groups.
// After a hit at row 5 the next call starts at 6; after a hit on the last row, or none, it starts
// at 0. A single call does not wrap round.
int SgnCfgModel::FindNext() {
    const std::string wanted = UpperForFind(findText_);
    // Nothing to look for occurs nowhere: Enter in an empty box finds no row.
    if (!ColourMode && !wanted.empty()) {
        for (int i = FindPos; i < kFlagRows; ++i) {
            if ((FlagTable[i].RowFlags & kRowGroup) != 0) continue;
            if (UpperForFind(FlagTable[i].Caption).find(wanted) == std::string::npos) continue;
            FindPos = i + 1 < kFlagRows ? i + 1 : 0;
            return i;
        }
    }
    FindPos = 0;
    return -1;
}

// Writes only the rows whose state differs from CfgData and adds their Extra bits to changed,
// which is never cleared here, so the caller sets its starting value.
void SgnCfgModel::ApplyFlags(uint32_t& changed) {
    TAdmWriter writer;
    for (int i = 0; i < kFlagRows; ++i) {
        const FlagRow& row = FlagTable[i];
        const bool group = (row.RowFlags & kRowGroup) != 0;
        if (group && Restricted) continue;
        const bool state = (row.RowFlags & (group ? kRowExpanded : kRowOn)) != 0;
        // Read afresh for each row: many rows share a word, and an older copy would undo the bits
        // just stored for the rows before.
        uint32_t word = WordOf(row);
        if (((word & row.Mask) != 0) == state) continue;
        SetBit(word, row.Mask, state);
        SetWordOf(row, word);
        changed |= row.Extra;
    }
    if (PeriodRow >= 0) {
        if (!Restricted) writer.SetTimerEnabled(false);
        if ((FlagTable[PeriodRow].RowFlags & kRowOn) != 0) {
            const uint32_t period = PeriodMsOf(PeriodTime);
            // Compared in whole minutes, so a time that differs only in its seconds is not stored.
            if (period != CfgData.AdmPeriodMs()) {
                CfgData.SetAdmPeriodMs(period);
                CfgData.SetAdmPeriod(PeriodTime);
                writer.SetPeriod(static_cast<int>(period));
            }
            if (!Restricted) writer.SetTimerEnabled(true);
        }
    }
    writer.Close();
}

void SgnCfgModel::StoreColours(uint32_t& changed) const {
    for (int i = 0; i < kLineColours; ++i) {
        const LineColourEntry& e = LineColourTable[i];
        CfgData.SetLineColorOn(i, (e.Flags & kColourInUse) != 0 ? 1 : 0);
        if (e.Colour != CfgData.LineColors(i)) {
            CfgData.SetLineColors(i, e.Colour);
            changed |= 0x1000;
        }
    }
}

// Changes the table alone and leaves the in-use marks; CfgData gets the default colours when
// StoreColours runs.
void SgnCfgModel::RestoreColours() {
    for (LineColourEntry& e : LineColourTable) e.Colour = e.DefaultColour;
}

std::string SgnCfgModel::LineText(int line) const {
    if (ColourMode) return LineColourTable[line].Caption;
    const FlagRow& row = FlagTable[line];
    if ((row.RowFlags & kRowGroup) == 0) return row.Caption;
    // Size 10, bold, and italic while something in the group is on.
    std::string prefix = "\x01S10\x02Ж";
    // Has to be added before the \x01 that separates the codes from the caption. The mark is as
    // fresh as the last MarkGroups.
    if ((row.RowFlags & kRowGroupHasOn) != 0) prefix += "К";
    return prefix + "\x01" + row.Caption;
}

int SgnCfgModel::LineImage(int line) const {
    if (IsGroup(line))
        return (FlagTable[line].RowFlags & kRowExpanded) != 0 ? eil16x16_BkOpnY : eil16x16_BkClsY;
    // IsOn looks in the table that ColourMode selects, so the check box serves both lists.
    return IsOn(line) ? eil16x16_CbChkd : eil16x16_CbUnch;
}
