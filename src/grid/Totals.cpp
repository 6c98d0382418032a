// The totals band below the data rows: a cell under every column, whose text the owner gives.
#include "grid/TableCore.h"

void TZTableCore::OutItog() {
    ICanvas& canvas = Host.TableCanvas();
    canvas.SetBrush(colorTab_[8]);
    TCanvasFont font = canvas.Font();
    font.Color = colorTab_[1];
    canvas.SetFont(font);
    canvas.FillRect(
        {DataRect().Left, DataRect().Bottom, DataRect().Right + 1, DataRect().Bottom + ItogHeight()});
    for (int col = 0; col < ColCount(); ++col) OutRkItog(col);
}

void TZTableCore::OutRkItog(int Col) {
    if (Col < 0 || Col >= ColCount()) return;
    ICanvas& canvas = Host.TableCanvas();
    TZCell& cell = *ShapCells()[static_cast<size_t>(ShapHeadCount() + Col)];
    Header.SetCurrent(&cell);
    SetCellFont(canvas, cell, canvas.Font().Color);
    const TRect rect{cell.Inner.Left, DataRect().Bottom, cell.Inner.Right, DataRect().Bottom + ItogHeight()};
    const int r = TabOnOutRkItog ? TabOnOutRkItog(Sender, Col, CellBuffer, &canvas, rect) : -1;
    if (r >= 0) return;
    int maxLine = 0;
    int total = 0;
    wrapCount_ =
        WrapTextByWords(CellBuffer, rect.Right - rect.Left, canvas, maxLine, total, false, WrapLines);
    // A text narrower than the wrapper's least width lays nothing out and shows nothing.
    if (total == 0) return;
    DrawWrappedText(CellBuffer, rect, canvas, WrapLines, total, wrapCount_, cell.VAlign, cell.HAlign);
}
