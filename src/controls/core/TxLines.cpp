/*
 * Builds the list of lines and items of a layout. While it is open, both lists hold one entry more
 * than is counted: the current line at index Count and the current item at the line's item count.
 * Committing raises the count and appends the next open entry; a Final commit trims the list to
 * the count, after which there is no open entry to write to.
 */
#include "controls/core/TxLines.h"

namespace {

// Room grows in small steps while a list is short and by a fraction of it once it is long.
size_t Grown(size_t Room, size_t LongDivisor) {
    // From room 1 the steps are 5, 9, 13, 21, 37, 53, 69, then 71 with divisor 32. A divisor above
    // 66 could give no growth at all.
    if (Room < 10) return Room + 4;
    if (Room < 18) return Room + 8;
    if (Room < 66) return Room + 16;
    return Room + Room / LongDivisor;
}

template <class T>
void Append(std::vector<T>& List, size_t LongDivisor) {
    if (List.size() == List.capacity()) List.reserve(Grown(List.capacity(), LongDivisor));
    List.emplace_back();
}

} // namespace

void TxLines::Init() {
    Result = TxLayout{};
    Result.Lines.reserve(1);
    Result.Lines.emplace_back();
    NewLine();
}

void TxLines::NewLine() {
    TxLine& line = Cur();
    line.Word = 0;
    line.Height = 0;
    line.Descent = 0;
    line.Items.clear();
    line.Items.reserve(1);
    line.Items.emplace_back();
}

void TxLines::ClearItem() {
    TxItem& item = Item();
    item.X = 0;
    item.Start = 0;
    item.Count = 0;
}

bool TxLines::CommitItem(bool Force, bool Final) {
    TxLine& line = Cur();
    const bool counts = Item().Count > 0 || Force;
    // Refusing here also keeps the increment below from running over into the alignment bits.
    if (counts && line.ItemCount() >= TxMaxLineItems) return false;
    if (counts) ++line.Word;
    if (Final) {
        line.Items.resize(static_cast<size_t>(line.ItemCount()));
        line.Items.shrink_to_fit();
        return true;
    }
    if (counts) {
        // Copied out first, because Append may move the items.
        const uint16_t format = line.Items.back().Format;
        Append(line.Items, 32);
        line.Items.back().Format = format;
    }
    ClearItem();
    return true;
}

void TxLines::CommitLine(bool KeepEmpty, bool Final) {
    TxLine& line = Cur();
    const bool keep = line.ItemCount() > 0 || KeepEmpty;
    line.Items.resize(static_cast<size_t>(line.ItemCount()));
    line.Items.shrink_to_fit();
    if (keep) {
        Result.TotalHeight += line.Height;
        ++Result.Count;
    }
    if (Final) {
        // Drops the open line when it was not kept.
        Result.Lines.resize(static_cast<size_t>(Result.Count));
        Result.Lines.shrink_to_fit();
        return;
    }
    // From here the reference to the old line may dangle; NewLine looks the current one up again.
    if (keep) Append(Result.Lines, 48);
    NewLine();
}

void TxLines::Free(TxLayout& Layout) {
    Layout = TxLayout{};
}
