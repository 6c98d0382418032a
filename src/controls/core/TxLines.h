#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The lines of a laid-out formatted text: each line a list of items, each item a run of characters
// of the text in one format at an x position, or a drawn mark.

// Bit 15 of an item's format word marks the parts of a fraction.
constexpr uint16_t TxFractionBit = 0x8000;
// The most items a line record can count (14 bits).
constexpr int TxMaxLineItems = 0x3FFF;

struct TxItem {
    uint16_t Format = 0;
    int16_t X = 0;
    // Offset of the first character in the text; -1: an ellipsis, or a fraction bar with TxFractionBit.
    int16_t Start = 0;
    // Characters; for a mark, its size.
    uint16_t Count = 0;
};

struct TxLine {
    // Item count (bits 0-13), alignment (14-15: left, centre, right, justify), offset (16-31, signed).
    uint32_t Word = 0;
    uint16_t Descent = 0;
    uint16_t Height = 0;
    std::vector<TxItem> Items;

    int ItemCount() const { return static_cast<int>(Word & TxMaxLineItems); }
    int Align() const { return static_cast<int>(Word >> 14 & 3); }
    int Offset() const { return static_cast<int16_t>(Word >> 16); }
    void SetAlign(int Align) { Word = (Word & ~0xC000u) | (static_cast<uint32_t>(Align) & 3) << 14; }
    void SetOffset(int16_t Offset) {
        Word = (Word & 0xFFFFu) | static_cast<uint32_t>(static_cast<uint16_t>(Offset)) << 16;
    }
};

// What a layout leaves to its user, who keeps it until the text is laid out again.
struct TxLayout {
    std::vector<TxLine> Lines;
    int32_t Count = 0;
    int32_t TotalHeight = 0;
    uint8_t VAlign = 0;
};

// The layout under construction: the finished lines, the current line and its current item.
class TxLines {
public:
    TxLayout Result;

    void Init();
    TxLine& Cur() { return Result.Lines[static_cast<size_t>(Result.Count)]; }
    TxItem& Item() { return Cur().Items[static_cast<size_t>(Cur().ItemCount())]; }
    // A fresh current line: no items, height and descent 0, left aligned, offset 0.
    void NewLine();
    // The current item back to x 0, start 0, no characters.
    void ClearItem();
    // Counts the current item when it has characters or Force. Final: the line's items are trimmed;
    // otherwise a next item becomes current, in the same format. False when the line holds as many
    // items as it can count and the item was not added.
    bool CommitItem(bool Force, bool Final);
    // Keeps the current line when it has items or KeepEmpty; otherwise it is reused. Unless Final a
    // fresh line becomes current.
    void CommitLine(bool KeepEmpty, bool Final);
    // Drops the lines of a layout.
    static void Free(TxLayout& Layout);
};
