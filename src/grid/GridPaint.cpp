// Painting: the header, the page rows with the new-record band below them, the column lines, and
// the current-line colours that follow the focus.
#include <algorithm>

#include "grid/TableCore.h"

namespace {

// The largest point size a cell's font takes.
constexpr int kMaxFontPoints = 255;

} // namespace

// The canvas hands out its font by value, so the changes are made on a copy and set back as a
// whole; whatever is not assigned here stays as it was. The size is held to 1..255: a FontSize of
// 0 draws as 1, one of 300 as 255.
void TZTableCore::SetCellFont(ICanvas& canvas, const TZCell& c, TColor color) {
    TCanvasFont font = canvas.Font();
    font.Name = c.FontName;
    font.SetSize(std::clamp(c.FontSize, 1, kMaxFontPoints));
    font.Style = c.FontStyle;
    font.Color = color;
    canvas.SetFont(font);
}

// The rows fill their background over the full data width, so the column lines have to be drawn
// after them or they would be painted over. In design mode the rows are left out, and only the
// header and the lines appear.
void TZTableCore::Paint() {
    if (!CanOutRk) return;
    PaintHeader();
    if (!design_) PaintRows();
    PaintColumnLines();
}

// The sides run left, top, right, bottom, the order in which Border is indexed throughout the
// layout code. A border of 0 draws nothing; another value picks its pen width from lineWidths_.
void TZTableCore::DrawBorders(ICanvas& canvas, const TZCell& c, TColor pen) {
    const TRect& r = c.Rect;
    const int from[4][4] = {{r.Left, r.Bottom, r.Left, r.Top},
                            {r.Left, r.Top, r.Right, r.Top},
                            {r.Right, r.Top, r.Right, r.Bottom},
                            {r.Right, r.Bottom, r.Left, r.Bottom}};
    for (int side = 0; side < 4; ++side) {
        if (c.Border[side] == 0) continue;
        canvas.SetPen(pen, lineWidths_[c.Border[side]]);
        canvas.Line(from[side][0], from[side][1], from[side][2], from[side][3]);
    }
}

void TZTableCore::PaintHeader() {
    if (ShapCells().empty() || WithoutCap) return;
    ICanvas& canvas = Host.TableCanvas();
    canvas.SetPen(clBlack);
    canvas.SetBrush(colorTab_[7]);
    canvas.FillRect({0, 0, Host.ControlWidth(), ShapHeight()});
    for (int i = 0; i < ShapHeadCount(); ++i) {
        TZCell& c = *ShapCells()[static_cast<size_t>(i)];
        DrawBorders(canvas, c, clBlack);
        canvas.SetBrush(colorTab_[7]);
        canvas.FillRect(c.Inner);
        SetCellFont(canvas, c, colorTab_[0]);
        if (!c.Caption.empty()) {
            int maxLine = 0;
            int total = 0;
            // The wrapping fills WrapLines and gives back the total height; DrawWrappedText then
            // needs exactly these results. AutoShapHeight uses the same WrapLines and wrapCount_,
            // so they hold only until the next caption is measured.
            wrapCount_ = WrapTextByWords(c.Caption, c.Inner.Right - c.Inner.Left, canvas, maxLine, total,
                                         false, WrapLines);
            DrawWrappedText(c.Caption, c.Inner, canvas, WrapLines, total, wrapCount_, c.VAlign, c.HAlign);
        }
        if (TabShapDblClick && (c.Flags & zcf_Marked) != 0)
            canvas.FrameControl({c.Rect.Left + 1, c.Rect.Top + 1, c.Rect.Left + 10, c.Rect.Top + 10},
                                dfcScroll, dfcsScrollUp);
    }
}

void TZTableCore::PaintRows() {
    if (!CanOutRk) return;
    Page.SetRowTop(0, 0);
    // Lines went since the page was laid out: the table is shown anew, laid over the lines left
    // around the line the cursor stood on.
    if (Page.NamesLinesGone()) {
        Refresh(rfRepaint, CurRow(), true);
        return;
    }
    ICanvas& canvas = Host.TableCanvas();
    // Counts pixels down from DataRect().Top; the row tops kept in Page are relative to it as
    // well.
    int y = 0;
    for (int i = 0; i < PageRowCount(); ++i) {
        const int line = PageLines()[static_cast<size_t>(i)];
        if (line < 0 || line >= LineCount()) continue;
        // The separator takes one pixel of its own. With HorLine and rows 20 high, the tops come
        // to 0, 21 and 42.
        if (i > 0 && HorLine) {
            canvas.SetPen(gridColor_, 1);
            canvas.Line(DataRect().Left, DataRect().Top + y, DataRect().Right, DataRect().Top + y);
            ++y;
        }
        // Stored before the row is drawn, because OutLine is given only the row number and the
        // item, not y.
        Page.SetRowTop(i, y);
        TZTabIndex* item = GetTabIndex(line, false);
        // A row that OutLine refuses ends the page, and its height is not added to y.
        if (!OutLine(i, item)) break;
        y += item->RowHeight;
    }
    Page.RowsMeasured(y, y <= DataHeight());
    int r = DataRect().Bottom - DataRect().Top - y;
    if (r > 0) {
        // A rest taller than one empty row is first filled whole with the background; the band
        // directly below the last row is then painted over its top part. A smaller rest becomes
        // the band entirely.
        if (r > kEmptyRowHeight) {
            canvas.SetBrush(colorTab_[8]);
            canvas.FillRect({DataRect().Left, DataRect().Top + y, DataRect().Right + 1, DataRect().Bottom});
            r = kEmptyRowHeight;
        }
        canvas.SetBrush(NewRecordLine() ? curLineBack_ : colorTab_[8]);
        canvas.FillRect({DataRect().Left, DataRect().Top + y, DataRect().Right + 1, DataRect().Top + y + r});
    }
    if (TabOnOutRkItog) OutItog();
}

void TZTableCore::PaintColumnLines() {
    if (ShapCells().empty()) return;
    ICanvas& canvas = Host.TableCanvas();
    for (int i = ShapHeadCount(); i < ShapCellCount(); ++i)
        DrawBorders(canvas, *ShapCells()[static_cast<size_t>(i)], clSilver);
    canvas.SetPen(clSilver, 1);
    canvas.Line(ShapCells()[static_cast<size_t>(ShapHeadCount())]->Rect.Left, DataRect().Bottom,
                ShapCells().back()->Rect.Right, DataRect().Bottom);
}

void TZTableCore::DoEnter() {
    // The owner may keep the grid from taking the focus as its own.
    if (TabOnEnter && TabOnEnter(Sender)) return;
    hasFocus_ = true;
    curLineBack_ = colorTab_[9];
    curCellBack_ = colorTab_[11];
    if (!opened_) return;
    // With lines present, the cursor's row is refreshed and the owner told of it. On the
    // new-record line that happens only if CanEmpty allows it, and the edit record is loaded
    // before the handler runs.
    if (LineCount() != 0) {
        Refresh(rfRepaint, CurRow(), false);
        if (TabOnKorCurrent && (!NewRecordLine() || CanEmpty)) {
            LoadEditRec();
            TabOnKorCurrent(Sender);
            if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
        }
        return;
    }
    Page.EnterNewRecord();
    if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
    Paint();
    Host.PresentTable();
}

void TZTableCore::DoExit() {
    if (!opened_) return;
    hasFocus_ = false;
    // The current line stays marked without the focus, only in other colours. The owner's handler
    // comes last, when the table already shows them.
    curLineBack_ = colorTab_[12];
    curCellBack_ = colorTab_[13];
    Paint();
    Host.PresentTable();
    if (TabOnExit) TabOnExit(Sender);
}
