// Formatted texts come from the message catalogue and the status texts of "boib.zol": whatever their
// markup, the layout must stay within the text and keep its line and item records consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/core/TxParser.h"
#include "support/FakeTxMetrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int width = data[0] * 4 - 64;
    const int mode = data[1] % 6;
    TxBase base;
    base.Align = data[2] & 3;
    base.Format = static_cast<uint16_t>(data[2] << 4);
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    FakeTxMetrics metrics;
    metrics.BoldExtra = 3;
    metrics.Glyphs['j'] = {-3, 6, 4};
    metrics.Glyphs['-'] = {1, 5, 1};
    TxParser p;
    p.Init(metrics, &base);
    p.Parse(text, width, mode);
    const TxLayout l = p.GetResult();
    if (l.Count < 0 || static_cast<size_t>(l.Count) != l.Lines.size()) std::abort();
    int total = 0;
    for (const TxLine& line : l.Lines) {
        if (static_cast<size_t>(line.ItemCount()) != line.Items.size()) std::abort();
        total += line.Height;
        for (const TxItem& i : line.Items) {
            if (i.Start == -1) continue;
            const bool dash = (i.Format & TxFractionBit) && i.Count == 0;
            if (i.Start < 0 || (!dash && static_cast<size_t>(i.Start) + i.Count > text.size())) std::abort();
        }
    }
    if (total != l.TotalHeight) std::abort();
    return 0;
}
