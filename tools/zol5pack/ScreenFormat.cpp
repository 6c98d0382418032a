/*
 * Turns a screen description into the records of one logical file, a count record first, then one
 * per row kind and one per cell, so 2 kinds and 5 cells give 1 + 2 + 5 = 8 records.
 */
#include "ScreenFormat.h"

BoibLogFile ScreenRecords(const ScreenDesc& screen) {
    BoibLogFile records;
    records.push_back(RecordBytes()
                          .U32(static_cast<uint32_t>(screen.Kinds.size()))
                          .U32(static_cast<uint32_t>(screen.Cells.size()))
                          .Record());
    for (const std::vector<RowFmt>& kind : screen.Kinds) {
        RecordBytes r;
        // A kind without entries still gets its record, so the count in the first record holds.
        r.U32(0).U32(static_cast<uint32_t>(kind.size()));
        for (const RowFmt& e : kind)
            r.U16(e.FieldNo).U16(e.ElemNo).U16(e.DescOfs).U8(e.TypeOut).I32(e.Decimals);
        records.push_back(r.Record());
    }
    for (const ScreenCell& c : screen.Cells) {
        RecordBytes r;
        r.Counted("").Double(c.Left).Double(c.Top).Double(c.Right).Double(c.Bottom);
        for (uint8_t b : c.Border) r.U8(b);
        r.U8(c.HAlign).U8(c.VAlign).Counted(c.FontName).U32(c.FontSize).U8(0);
        for (uint8_t s : c.Style) r.U8(s);
        records.push_back(r.Counted(c.Caption).Record());
    }
    return records;
}
