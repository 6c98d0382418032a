#pragma once

#include "BoibBuilder.h"
#include "ScreenFormat.h"

// The grid's test screens in "boib.zol", next to the setup's own, on numbers no screen of the system
// uses.
constexpr int kScreenTwoLevel = 1390; // two-level header, a spanning cell, a line-number column
constexpr int kScreenKinds = 1391;    // three record kinds, one header row
// The damaged descriptions, each failing in its own way, from kScreenDamagedFirst on.
constexpr int kScreenDamagedFirst = 1380;
enum class ScreenDamage {
    EmptyFile,   // only the end record
    NoRecord,    // a deleted record and the end: nothing to read
    NoKinds,     // KindCount 0
    NoCells,     // CellCount 0
    CutCell,     // a cell record cut short
    MissingCell, // fewer cell records than CellCount
    NoCorner,    // no cell in the top-left corner
    Count
};

ScreenDesc TwoLevelScreen();
ScreenDesc KindsScreen();
void AddTestScreens(BoibBuilder& boib);
