#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/core/RefreshModes.h"
#include "rtl/DateTime.h"
#include "wizard/engine/SgnCfgTables.h"

// Keys and commands of the flags frame's grid.
constexpr uint16_t kKeyEnter = 13;
constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeyIns = 45;
constexpr uint16_t kKeyF2 = 113;
constexpr uint16_t kKeyF3 = 114;

// What a key asks of the frame's window besides the refresh.
enum class SgnCfgAction { None, ChooseColour, ReturnToFlags };

// The popup menu's items as the frame shows them.
struct SgnCfgMenu {
    std::string ExpandCaption;
    std::string SetSgnCaption;
    bool ExpandEnabled = true;
    bool SetSgnEnabled = true;
    bool AllExpandEnabled = true;
    bool AllCollapseEnabled = true;
};

// The state of one flags frame apart from its window: in flags mode the rows of FlagTable, in colour
// mode the entries of LineColourTable. It reads and writes CfgData; which lines its grid hides is
// kept here and copied into the grid by the frame.
class SgnCfgModel {
public:
    // Rows from CfgData: a group is expanded when its bit in Flags2 is set (every group when
    // restricted), a flag row is on when its bit is set in its word; the period picker gets CfgData's
    // period when one is set.
    void InitFlags(bool restricted);
    // Entries from CfgData's line colours.
    void InitColours();

    // Groups: 0 keeps each group's state, 1 expands every group, 2 collapses every group. Then
    // recounts which groups hold a row that is on, hides the rows of collapsed groups, and sets the
    // all-expanded and all-collapsed marks when all four or none are expanded.
    void MarkGroups(int op);
    // 0 for 0; else the nearest line at or before line that is not hidden.
    int LastVisibleLine(int line) const;
    bool Hidden(int line) const { return hidden_.at(static_cast<size_t>(line)) != 0; }

    // A key on line r; lineToShow is set with rfRemeasureTarget.
    TRefreshMode OnKey(uint16_t key, int r, int& lineToShow, SgnCfgAction& action);
    // Whether a click on line r in column col switches it (Ins), and a double click's key.
    bool ClickSwitches(int r, int col) const;
    uint16_t DoubleClickKey(int r) const;
    // The menu's state for line r, starting from the items' current state.
    void Popup(int r, SgnCfgMenu& menu) const;

    // Sets the find text; the next search starts at the first row.
    void SetFindText(const std::string& text);
    bool FindEnabled() const { return !findText_.empty(); }
    // The next flag row from the find position whose caption holds the find text (both upper-cased,
    // Latin look-alikes as Cyrillic); -1 when none, and the next search starts over.
    int FindNext();

    // Stores the rows' states into CfgData's words and the auto-save period, OR-ing the extra bits of
    // each changed row into changed; a data-set writer lives for the call and its timer is stopped
    // and restarted as the period row says.
    void ApplyFlags(uint32_t& changed);
    // Stores the entries' in-use bits and colours into CfgData; a changed colour sets 0x1000.
    void StoreColours(uint32_t& changed) const;
    // Every entry's colour back to its default.
    void RestoreColours();

    // The caption of a line as the grid shows it: a group header's carries its line-style prefix.
    std::string LineText(int line) const;
    // The image number of a line's state picture.
    int LineImage(int line) const;
    bool IsGroup(int line) const { return !ColourMode && (FlagTable[line].RowFlags & kRowGroup) != 0; }
    bool IsOn(int line) const;

    bool ColourMode = false;
    bool Restricted = false;
    bool AllExpanded = false;
    bool AllCollapsed = false;
    int LineCount = 0;
    int GroupCount = 0;
    int PeriodRow = -1;
    int BackgroundRow = -1;
    int FindPos = 0;
    // The time picker of the periodic-save row: hours and minutes give the period.
    TDateTime PeriodTime = 0;

private:
    std::vector<uint8_t> hidden_;
    std::string findText_;
};

// The auto-save period in milliseconds of a picker's time: hours and minutes, seconds ignored.
uint32_t PeriodMsOf(TDateTime time);
