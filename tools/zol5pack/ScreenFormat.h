#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BoibBuilder.h"

// A screen description as the grid reads it: row formats by record kind, then the cells, header
// cells first and the data row's cells from left to right. Positions in centimetres.
struct RowFmt {
    uint16_t FieldNo;
    uint16_t ElemNo = 0;
    uint16_t DescOfs = 0;
    uint8_t TypeOut = 0;
    int32_t Decimals = 0;
};

// Special columns of a row format.
constexpr uint16_t kColLineNo = 0xFFFD;
constexpr uint16_t kColHandlerText = 0xFFFE;
constexpr uint16_t kColEmpty = 0xFFFF;

struct ScreenCell {
    double Left, Top, Right, Bottom;
    std::string Caption;
    uint8_t HAlign = 0; // 0 left, 1 centre, 2 right
    uint8_t VAlign = 1; // 0 top, 1 centre, 2 bottom
    uint8_t Border[4] = {1, 1, 1, 1};
    std::string FontName = "Arial";
    uint32_t FontSize = 10;
    uint8_t Style[4] = {};
};

struct ScreenDesc {
    std::vector<std::vector<RowFmt>> Kinds;
    std::vector<ScreenCell> Cells;
};

// The records of the description's logical file.
BoibLogFile ScreenRecords(const ScreenDesc& screen);
