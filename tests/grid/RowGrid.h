#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "TableCorePeer.h"

// A grid of two columns over lines of the test's texts: kind 0 shows the text word-wrapped ("#" breaks
// it, so "a#b#c" is three 20-pixel lines) and a number; kind 1 shows one column the owner fills, empty
// unless a handler writes it.
class RowGrid : public CellGrid {
public:
    explicit RowGrid(const std::vector<std::string>& texts)
        : CellGrid(2, [](const DictBlocks& b) {
              return std::vector<std::vector<RowFmt>>{
                  {FieldColumn(b, cfStr, MultiLineWord), FieldColumn(b, cfLongint, OneLine)},
                  {{kColHandlerText, 0, 0, 0, 0}}};
          }) {
        for (const std::string& t : texts) {
            CellValues v;
            v.Str = t;
            Records.push_back(PackCell(v, t == "-" ? 1 : 0));
        }
    }

    // The data area made Height pixels high below its top: the control as much higher or lower, the
    // columns fitted to it as a change of size fits them (the header too once the grid is open).
    void SetDataHeight(int Height) {
        Host.Height += Height - Grid.DataHeight();
        Grid.FitHeight();
        Grid.AutoShapHeight();
        if (Grid.DataHeight() != Height) throw std::logic_error("the data area is not as high as asked");
    }
    // The page laid from top with the cursor in row, as a previous refresh left it.
    // Peer: a page and cursor set as a previous refresh left them, without its events.
    void Show(int top, int row) {
        TZTableCorePeer::Page(Grid).RelayFrom(top);
        Grid.Refresh(rfFromTop, 0, true);
        TZTableCorePeer::Page(Grid).SelectRow(row);
        TZTableCorePeer::Page(Grid).SetLine(Grid.PageLines()[static_cast<size_t>(row)]);
    }
    // The page's rows show lines, the cursor in row, as a layout leaves them.
    void SetRows(const std::vector<int>& lines, int row) {
        TPageLayout layout;
        std::copy(lines.begin(), lines.end(), layout.Lines.begin());
        layout.Count = static_cast<int>(lines.size());
        // Peer: rows of any lines, hidden ones too, which no layout gives.
        TZTableCorePeer::Page(Grid).LayOut(layout);
        TZTableCorePeer::Page(Grid).SelectRow(row);
        TZTableCorePeer::Page(Grid).SetLine(lines[static_cast<size_t>(row)]);
    }
    // The lines of the page's rows.
    std::vector<int> Page() const {
        return std::vector<int>(Grid.PageLines().begin(), Grid.PageLines().begin() + Grid.PageRowCount());
    }
    TZTabIndex& Item(int line) { return *Grid.GetTabIndex(line, false); }
    std::vector<std::string>& Log() { return Host.Canvas.Log; }
    bool Logged(const std::string& line) const {
        const std::vector<std::string>& log = Host.Canvas.Log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // The brush colour of the last fill of the rectangle, -1 when it was not filled.
    long BrushOfFill(const TRect& r) const {
        const std::vector<std::string>& log = Host.Canvas.Log;
        const std::string fill = "Fill " + RectText(r);
        auto at = std::find(log.rbegin(), log.rend(), fill);
        if (at == log.rend()) return -1;
        for (++at; at != log.rend(); ++at)
            if (at->rfind("Brush ", 0) == 0) return std::stol(at->substr(6));
        return -1;
    }
    // The font colour of the first text drawn that is Text.
    long ColourOfText(const std::string& Text) const {
        for (const RecordingCanvas::TextCall& t : Host.Canvas.Texts)
            if (t.Text == Text) return t.Font.Color;
        return -1;
    }
    static std::string RectText(const TRect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
               std::to_string(r.Bottom);
    }
    // The band of page row slot over the data area's width, h pixels high.
    TRect RowBand(int slot, int h) const {
        const int top = Grid.DataRect().Top + Grid.RowTops()[static_cast<size_t>(slot)];
        return {Grid.DataRect().Left, top, Grid.DataRect().Right + 1, top + h};
    }
    void ClearCanvas() {
        Host.Canvas.Log.clear();
        Host.Canvas.Texts.clear();
    }
};

// Texts of n lines of one text line each: "1", "2", ...
inline std::vector<std::string> OneLineTexts(int n) {
    std::vector<std::string> t;
    for (int i = 1; i <= n; ++i) t.push_back(std::to_string(i));
    return t;
}
