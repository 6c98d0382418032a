// Painting of the header, of the data area's background and of the column lines.
#include "grid/TableCore.h"

// The sides run left, top, right, bottom, in the order of the rows of from. Border holds an index
// into LineWidths, not a width, and 0 leaves that side undrawn.
void TZTableCore::DrawBorders(ICanvas& canvas, const TZCell& c, TColor pen) {
    const TRect& r = c.Rect;
    const int from[4][4] = {{r.Left, r.Bottom, r.Left, r.Top},
                            {r.Left, r.Top, r.Right, r.Top},
                            {r.Right, r.Top, r.Right, r.Bottom},
                            {r.Right, r.Bottom, r.Left, r.Bottom}};
    for (int side = 0; side < 4; ++side) {
        if (c.Border[side] == 0) continue;
        canvas.SetPen(pen, LineWidths[c.Border[side]]);
        canvas.Line(from[side][0], from[side][1], from[side][2], from[side][3]);
    }
}

void TZTableCore::PaintHeader() {
    if (ShapCells.empty() || WithoutCap) return;
    ICanvas& canvas = Host.TableCanvas();
    canvas.SetPen(clBlack);
    canvas.SetBrush(ColorTab[7]);
    // The fill spans the whole control, so the strip to the right of the last header cell gets the
    // header's colour too.
    canvas.FillRect({0, 0, Host.ControlWidth(), ShapHeight});
    for (int i = 0; i < ShapHeadCount; ++i) {
        TZCell& c = *ShapCells[static_cast<size_t>(i)];
        DrawBorders(canvas, c, clBlack);
        canvas.SetBrush(ColorTab[7]);
        canvas.FillRect(c.Inner);
        // The canvas's own font is taken as the base, so what the cell does not set stays as it
        // was. It is selected before the wrapping below, which is given the canvas to measure on.
        TCanvasFont font = canvas.Font();
        font.Name = c.FontName;
        font.SetSize(c.FontSize);
        font.Style = c.FontStyle;
        font.Color = ColorTab[0];
        canvas.SetFont(font);
        if (!c.Caption.empty()) {
            int maxLine = 0;
            int total = 0;
            WrapCount = WrapTextByWords(c.Caption, c.Inner.Right - c.Inner.Left, canvas, maxLine, total,
                                        false, WrapLines);
            DrawWrappedText(c.Caption, c.Inner, canvas, WrapLines, total, WrapCount, c.VAlign, c.HAlign);
        }
        // The mark of a cell is 9 by 9 pixels, one pixel in from its corner: for a cell at 20, 0
        // it runs from 21, 1 to 30, 10.
        if (TabShapDblClick && (c.Flags & zcf_Marked) != 0)
            canvas.FrameControl({c.Rect.Left + 1, c.Rect.Top + 1, c.Rect.Left + 10, c.Rect.Top + 10},
                                dfcScroll, dfcsScrollUp);
    }
}

void TZTableCore::PaintDataBackground() {
    if (ShapCells.empty()) return;
    ICanvas& canvas = Host.TableCanvas();
    canvas.SetBrush(ColorTab[8]);
    canvas.FillRect({DataRect.Left, DataRect.Top, DataRect.Right + 1, DataRect.Bottom});
}

void TZTableCore::PaintColumnLines() {
    if (ShapCells.empty()) return;
    ICanvas& canvas = Host.TableCanvas();
    for (int i = ShapHeadCount; i < ShapCellCount; ++i)
        DrawBorders(canvas, *ShapCells[static_cast<size_t>(i)], clSilver);
    canvas.SetPen(clSilver, 1);
    // The columns follow the header cells in the list, so the closing line runs from the first
    // column to the list's last cell.
    canvas.Line(ShapCells[static_cast<size_t>(ShapHeadCount)]->Rect.Left, DataRect.Bottom,
                ShapCells.back()->Rect.Right, DataRect.Bottom);
}
