#pragma once

#include <cstdint>
#include <string>

#include "controls/core/Canvas.h"

// One cell of a screen description: a header cell or a column cell of the data row. Rectangles are
// in client pixels.
struct TZCell {
    double WidthCm = 0;
    // Rect and Inner as laid out, before any stretching.
    TRect DesignRect{};
    TRect Rect{};
    TRect DesignInner{};
    // Inside the borders: where captions and values are drawn.
    TRect Inner{};
    // Widths left, top, right, bottom: 0 to 3, 0 = no line.
    uint8_t Border[4] = {};
    // Bit 0: visited by the neighbour pass; bits 1 and 2: left and right edge still to move; bit 3:
    // the header cell a double click marked.
    uint8_t Flags = 0;
    // Widest right border of the neighbours on the left, widest bottom border of those above.
    int NbBorder[2] = {};
    uint8_t HAlign = 0;
    uint8_t VAlign = 0;
    std::string FontName;
    int FontSize = 0;
    TFontStyles FontStyle{};
    std::string Caption;
};

// Bits of TZCell::Flags.
constexpr uint8_t zcf_Visited = 0x01;
constexpr uint8_t zcf_MoveLeft = 0x02;
constexpr uint8_t zcf_MoveRight = 0x04;
constexpr uint8_t zcf_Marked = 0x08;

// One column of a record kind's row format.
struct RowFmtEntry {
    uint16_t FieldNo = 0;
    uint16_t ElemNo = 0;
    uint16_t DescOfs = 0;
    uint32_t TypeOut = 0;
    int32_t Decimals = 0;
};

// The special columns of a row format.
constexpr uint16_t kFieldLineNo = 0xFFFD;
constexpr uint16_t kFieldBlank = 0xFFFE;
constexpr uint16_t kFieldEmpty = 0xFFFF;
