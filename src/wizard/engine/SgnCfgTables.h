#pragma once

#include <array>
#include <cstdint>

// The configuration flags as a two-level list (four groups, each a header and its flag rows) and the
// line colours of a local estimate. Both tables are shared by every flags frame; their run-time bits
// are rebuilt from the settings whenever a frame is initialised.

// Row flags of a flag row.
constexpr uint32_t kRowGroup = 0x01;
constexpr uint32_t kRowOn = 0x02;         // run time: the flag is on
constexpr uint32_t kRowExpanded = 0x04;   // run time: the group is expanded
constexpr uint32_t kRowGroupHasOn = 0x08; // run time: the group holds a row that is on
constexpr uint32_t kRowPeriodicSave = 0x10;
constexpr uint32_t kRowBackground = 0x20;
constexpr uint32_t kRowKeepDates = 0x40;
constexpr uint32_t kRowRunTimeBits = kRowOn | kRowExpanded | kRowGroupHasOn;

// Selectors: the word of the settings that holds a row's mask bit.
constexpr uint8_t kInFlags = 0;
constexpr uint8_t kInFlags2 = 1;

struct FlagRow {
    uint32_t RowFlags;
    uint8_t Selector;
    uint32_t Mask;
    // OR-ed into the caller's change mask when the row's flag changes.
    uint32_t Extra;
    const char* Caption;
};

constexpr int kFlagRows = 22;
constexpr int kFlagGroups = 4;
extern std::array<FlagRow, kFlagRows> FlagTable;

// Bit of a line colour's flags: the colour is in use.
constexpr uint32_t kColourInUse = 0x02;
// The system button-face colour, every line's default.
constexpr uint32_t kDefaultLineColour = 0x8000000F;

struct LineColourEntry {
    uint32_t Flags;
    uint32_t DefaultColour;
    uint32_t Colour;
    const char* Caption;
};

constexpr int kLineColours = 15;
extern std::array<LineColourEntry, kLineColours> LineColourTable;
