#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WFile;

// Screen descriptions as the grid reads them: the counts, one row format per record kind, then the
// cells (header cells first, then the data row from left to right), edges in centimetres.
struct ScreenEntry {
    uint16_t FieldNo = 0;
    uint16_t ElemNo = 0;
    uint16_t DescOfs = 0;
    uint8_t TypeOut = 0;
    int32_t Decimals = 0;
};

struct ScreenCell {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    uint8_t Border[4] = {1, 1, 1, 1};
    uint8_t HAlign = 1;
    uint8_t VAlign = 1;
    uint32_t FontSize = 8;
    uint8_t Style[4] = {};
    std::string Caption;
};

struct ScreenDesc {
    std::vector<std::vector<ScreenEntry>> Kinds;
    std::vector<ScreenCell> Cells;
};

// The data of each record of a description, in order.
std::vector<std::string> ScreenRecords(const ScreenDesc& desc);
// Writes records (type 0 each) as logical file n of an open compound file.
void WriteScreenRecords(WFile& file, int n, const std::vector<std::string>& records);

// The grid's test screens in "boib.zol".
constexpr int kScreenTwoLevel = 1440;  // two-level header, a spanning cell, a line-number column
constexpr int kScreenKinds = 1441;     // three record kinds of different structures, no spanning
constexpr int kScreenDamagedFirst = 1430;
// The damaged descriptions, each failing in its own way, from kScreenDamagedFirst on.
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
// Writes the test screens and the damaged descriptions into an open compound file that has their
// logical files.
void WriteTestScreens(WFile& file);
