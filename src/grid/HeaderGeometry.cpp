// Header geometry: neighbour borders, inner rectangles, the header/data split, fitting the column
// cells to the control's height, header rows to their captions and the columns to its width.
#include <algorithm>
#include <string>
#include <utility>

#include "grid/TableCore.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "util/NumberText.h"

namespace {

// The pixels a border of width b takes on the cell's side of the line: half of it, and the odd pixel.
int Side(int b) {
    // For example, 0 gives 0, 1 and 2 give 1, and 3 gives 2. The other half, b / 2, is what
    // InnerRects moves an outer left or top edge inwards.
    return b / 2 + b % 2;
}

// A centimetre width as the description's equal columns compare it: to two places.
double CmKey(double cm) {
    // Going through text and back makes widths that read the same into the same double, so
    // EqualizeColumns may compare them with ==. 2.501 and 2.503 thus fall into one group.
    std::string text;
    FloatToStrDec(2, &text, cm);
    return StrToFloatComma(text);
}

} // namespace

// The order of the steps matters. EqualizeColumns and NeighbourBorders compare cell edges for
// exact equality, so they must run before InnerRects moves the outer edges inwards. InnerRects
// returns the index of the first column cell, and with it the cells are split into header and
// columns; everything after that works on the split description.
void TZTableCore::LayoutShap(TRect Bounds) {
    // The pass ends with the layout, whoever ran it and however it ends.
    const auto endPass = OnScopeExit([this] { Header.EndLayout(); });
    EqualizeColumns(Bounds);
    NeighbourBorders(Bounds);
    const int head = InnerRects(Bounds);
    if (ShapCellCount() - head > kMaxColumns)
        RaiseErrorByNumber("Нет данных для рисования экрана " + std::to_string(loading_), 0);
    Header.Split(head);
    const TZCell& first = *ShapCells()[static_cast<size_t>(ShapHeadCount())];
    Header.StartLayout({first.Inner.Left, first.Inner.Top, ShapCells().back()->Inner.Right,
                        first.Inner.Bottom - ItogHeight()});
    if (ColCount() > 0) FitHeight();
    // Taken after the height is fitted and before the columns are stretched: StretchColumns scales
    // from this saved width and these saved rectangles. SaveDesign also drops the head levels, so
    // that the stretching below does not fit header rows by levels of an earlier layout.
    Header.SaveDesign();
    SaveShapGeometry();
    if (ColCount() > 0) {
        StretchColumns();
        Header.WidthFitted(Host.ControlWidth());
    }
    if (ShapHeadCount() > 0) {
        // AutoShapHeight returns at once unless the header is ready and has levels, so both are
        // set before the call.
        CollectHeadLevels();
        Header.SetReady(true);
        AutoShapHeight();
    }
}

// Only cells that reach the bottom of Bounds count as columns here. Take columns of 2, 2 and 3 cm
// drawn 50, 52 and 80 pixels wide: the first grows by 2 to 52, the last gives 2 back and ends at
// 78, and the total stays 182.
void TZTableCore::EqualizeColumns(TRect Bounds) {
    struct Key {
        double Cm;
        int Index;
        int Px;
    };
    std::vector<Key> keys;
    for (int i = 0; i < ShapCellCount(); ++i) {
        const TZCell& c = *ShapCells()[static_cast<size_t>(i)];
        if (c.Rect.Bottom == Bounds.Bottom) keys.push_back({CmKey(c.WidthCm), i, c.Rect.Right - c.Rect.Left});
    }
    // Ties go by index, so the last key is the rightmost in the list among the widest columns, and
    // that one gives the pixels back.
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.Cm != b.Cm ? a.Cm < b.Cm : a.Index < b.Index; });
    // Every column of a width that occurs more than once gets the widest pixel width of its group;
    // the widest column of all gives the pixels back, so that the total width stays. The columns of
    // that widest width keep their pixels: widening them too would only be taken back from one of them.
    int sum = 0;
    // Each round takes the run [g, end) of equal widths. If all columns share one width, the first
    // run is also the last and nothing moves.
    for (size_t g = 0; g < keys.size();) {
        size_t end = g;
        int widest = 0;
        while (end < keys.size() && keys[end].Cm == keys[g].Cm) widest = std::max(widest, keys[end++].Px);
        if (end == keys.size()) break;
        for (size_t m = g; m < end; ++m) {
            // Px was read before any shift and still holds: widening one column moves the others
            // along without changing their width.
            int diff = widest - keys[m].Px;
            if (diff > 0) {
                ShiftCellsFrom(keys[m].Index, diff);
                sum += diff;
            }
        }
        g = end;
    }
    if (sum != 0) ShiftCellsFrom(keys.back().Index, -sum);
}

// Widens the given cell by Delta, and with it the header cells that span it; cells further right
// move along, cells to the left stay. With the cell at 50..100 and Delta 5, it becomes 50..105, a
// header cell 0..100 becomes 0..105, and a cell 100..150 becomes 105..155. A negative Delta
// narrows in the same way.
void TZTableCore::ShiftCellsFrom(int Index, int Delta) {
    if (Index < 0 || Index >= ShapCellCount()) RaiseListIndex(Index);
    int x = ShapCells()[static_cast<size_t>(Index)]->Rect.Left;
    for (auto& c : ShapCells()) {
        if (c->Rect.Right > x) c->Rect.Right += Delta;
        if (c->Rect.Left > x) c->Rect.Left += Delta;
    }
}

// Spreads out from the top-left cell in waves and gives each cell it reaches the widest right
// border of its left neighbours in NbBorder[0] and the widest bottom border of its upper
// neighbours in NbBorder[1]. Cells count as neighbours only if they share an edge and also start
// at the same top or the same left.
void TZTableCore::NeighbourBorders(const TRect& Bounds) {
    for (auto& c : ShapCells()) {
        // A layout may run again on the same cells, so the marks and maxima of the previous run
        // have to go first.
        c->Flags &= static_cast<uint8_t>(~zcf_Visited);
        c->NbBorder[0] = c->NbBorder[1] = 0;
    }
    std::vector<TZCell*> wave;
    for (auto& c : ShapCells())
        if (c->Rect.Left == Bounds.Left && c->Rect.Top == Bounds.Top) {
            wave.push_back(c.get());
            break;
        }
    // Without a cell in the top-left corner the neighbours cannot be found: no layout.
    if (wave.empty()) RaiseErrorByNumber("Нет данных для рисования экрана " + std::to_string(loading_), 0);
    while (!wave.empty()) {
        std::vector<TZCell*> next;
        for (TZCell* c : wave) {
            c->Flags |= zcf_Visited;
            const TRect& C = c->Rect;
            for (auto& o : ShapCells()) {
                // A pair is compared only from the cell visited first, which is why all four
                // directions are handled: the left and upper cases write to c, the right and lower
                // ones to o.
                if ((o->Flags & zcf_Visited) != 0) continue;
                const TRect& O = o->Rect;
                if (C.Left == O.Right && C.Top == O.Top)
                    c->NbBorder[0] = std::max(c->NbBorder[0], static_cast<int>(o->Border[2]));
                else if (C.Top == O.Bottom && C.Left == O.Left)
                    c->NbBorder[1] = std::max(c->NbBorder[1], static_cast<int>(o->Border[3]));
                else if (C.Right == O.Left && C.Top == O.Top)
                    o->NbBorder[0] = std::max(o->NbBorder[0], static_cast<int>(c->Border[2]));
                else if (C.Bottom == O.Top && C.Left == O.Left)
                    o->NbBorder[1] = std::max(o->NbBorder[1], static_cast<int>(c->Border[3]));
                else
                    continue;
                // A cell of the present wave can enter the next one as well; taking the maximum
                // makes the repeated comparison harmless.
                if (std::find(next.begin(), next.end(), o.get()) == next.end()) next.push_back(o.get());
            }
        }
        wave = std::move(next);
    }
}

// Pulls the outer edges in by their borders and sets Inner, the content area, one pixel clear of
// the lines. The header cells must come first in the list, since the index of the bottom-left cell
// is returned as their count.
int TZTableCore::InnerRects(const TRect& Bounds) {
    int leftAdj = 0;
    int bottomAdj = 0;
    for (auto& cell : ShapCells()) {
        TRect& R = cell->Rect;
        TRect& I = cell->Inner;
        const uint8_t* b = cell->Border;
        // All four are read before any edge moves; afterwards R would no longer match Bounds.
        bool onLeft = R.Left == Bounds.Left;
        bool onTop = R.Top == Bounds.Top;
        bool onRight = R.Right == Bounds.Right;
        bool onBottom = R.Bottom == Bounds.Bottom;
        // On the outer left the cell's own border counts: with Left 0 and a border of 3, Rect.Left
        // becomes 1 and Inner.Left 1 + 2 + 1 = 4. Further in, the line belongs to the neighbour,
        // so NbBorder decides.
        if (onLeft) {
            R.Left += b[0] / 2;
            I.Left = R.Left + Side(b[0]) + 1;
            leftAdj = R.Left;
        } else {
            I.Left = R.Left + Side(cell->NbBorder[0]) + 1;
        }
        if (onTop) {
            R.Top += b[1] / 2;
            I.Top = R.Top + Side(b[1]) + 1;
        } else {
            I.Top = R.Top + Side(cell->NbBorder[1]) + 1;
        }
        // With Right 200 and a border of 1, Rect.Right becomes 199 and Inner.Right 197.
        if (onRight) R.Right -= Side(b[2]);
        I.Right = R.Right - Side(b[2]) - 1;
        if (onBottom) {
            R.Bottom -= Side(b[3]);
            bottomAdj = R.Bottom;
        }
        I.Bottom = R.Bottom - Side(b[3]) - 1;
    }
    for (int i = 0; i < ShapCellCount(); ++i) {
        const TRect& R = ShapCells()[static_cast<size_t>(i)]->Rect;
        if (R.Left == leftAdj && R.Bottom == bottomAdj) return i;
    }
    // Without such a cell nothing counts as header, and all cells are columns.
    return 0;
}

// A level is one distinct bottom edge among the header cells. Take A at 0..40, B at 0..20 and C at
// 20..40: level 20 ends B and starts C, level 40 ends A and C. The column cells are searched too,
// so their tops are found as starts of the level they touch.
void TZTableCore::CollectHeadLevels() {
    std::vector<int> levels;
    for (int i = 0; i < ShapHeadCount(); ++i)
        levels.push_back(ShapCells()[static_cast<size_t>(i)]->Rect.Bottom);
    // Ascending order is needed by AutoShapHeight, which works downwards and relies on the tops
    // set by the level above.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (static_cast<int>(levels.size()) > kMaxHeadLevels)
        RaiseErrorByNumber("Нет данных для рисования экрана " + std::to_string(loading_), 0);
    std::vector<THeadLevel> found;
    size_t starts = 0;
    size_t ends = 0;
    for (int y : levels) {
        THeadLevel level;
        level.Y = y;
        for (int i = 0; i < ShapCellCount(); ++i) {
            const TRect& R = ShapCells()[static_cast<size_t>(i)]->Rect;
            if (R.Top == y) level.Starts.push_back(i);
            if (R.Bottom == y) level.Ends.push_back(i);
        }
        starts += level.Starts.size();
        ends += level.Ends.size();
        found.push_back(std::move(level));
    }
    if (starts > kMaxHeadLevelCells || ends > kMaxHeadLevelCells)
        RaiseErrorByNumber("Нет данных для рисования экрана " + std::to_string(loading_), 0);
    Header.SetLevels(found);
}

// Every stretch starts from these copies and not from its own last result, so rounding does not
// add up over many resizes.
void TZTableCore::SaveShapGeometry() {
    for (auto& c : ShapCells()) {
        c->DesignInner = c->Inner;
        c->DesignRect = c->Rect;
    }
}

void TZTableCore::ShiftColumnCellsUp() {
    Header.ShiftColumnCellsUp();
}

// Draws the column cells down to the control's bottom. At height 300 with a border of 1,
// Rect.Bottom becomes 299 and Inner.Bottom 297. The data area is then taken from the first column
// cell, so FitData must follow the loop.
void TZTableCore::FitHeight() {
    // Without columns there is nothing to fit, and no data area.
    if (ColCount() == 0) return;
    int height = Host.ControlHeight();
    for (int i = ShapHeadCount(); i < ShapCellCount(); ++i) {
        TZCell& c = *ShapCells()[static_cast<size_t>(i)];
        Header.SetCurrent(&c);
        c.VAlign = 0;
        int y = height - Side(c.Border[3]);
        // In a control too low for the header, the old bottom stays, so that the cell does not
        // turn upside down.
        if (c.Rect.Top < y) c.Rect.Bottom = y;
        c.Inner.Bottom = c.Rect.Bottom - Side(c.Border[3]) - 1;
        if (c.Rect.Top == c.Rect.Bottom) c.Rect.Bottom += 1;
    }
    Header.FitData(height, WithoutCap);
    if (Host.SliderExists()) Host.SetSliderTop(ShapHeight(), height - ShapHeight());
}

// Goes through the levels from top to bottom. The cell that needs most sets the level's y, which
// becomes the bottom of all cells ending there and the top of all cells starting there. Say B
// starts at 0 with text 15 high and C follows below it with 15, while A spans both rows with 50:
// the first level lies at 18, C would need 36, A needs 53, so the second level lies at 53.
void TZTableCore::AutoShapHeight() {
    if (!((design_ || opened_) && bShapReady() && HeadLevelCount() > 0)) return;
    ICanvas& canvas = Host.TableCanvas();
    for (int l = 0; l < HeadLevelCount(); ++l) {
        int need = 0;
        for (int e = HeadEndFirst()[l]; e < HeadEndFirst()[l] + HeadEndCount()[l]; ++e) {
            TZCell& c = *ShapCells()[static_cast<size_t>(HeadEndCells()[static_cast<size_t>(e)])];
            Header.SetCurrent(&c);
            TCanvasFont font = canvas.Font();
            font.Name = c.FontName;
            font.SetSize(c.FontSize);
            font.Style = c.FontStyle;
            font.Color = colorTab_[1];
            canvas.SetFont(font);
            int h;
            if (!c.Caption.empty()) {
                int maxLine = 0;
                int total = 0;
                wrapCount_ = WrapTextByWords(c.Caption, c.Inner.Right - c.Inner.Left, canvas, maxLine, total,
                                             false, WrapLines);
                h = total + 3;
            } else {
                // An empty caption still keeps the height of one text line.
                h = canvas.TextHeight("W") + 3;
            }
            // Rect.Top is already the new one here, since the level above has been placed before.
            need = std::max(need, c.Rect.Top + h);
        }
        for (int e = HeadEndFirst()[l]; e < HeadEndFirst()[l] + HeadEndCount()[l]; ++e)
            ShapCells()[static_cast<size_t>(HeadEndCells()[static_cast<size_t>(e)])]->Rect.Bottom = need;
        for (int s = HeadStartFirst()[l]; s < HeadStartFirst()[l] + HeadStartCount()[l]; ++s)
            ShapCells()[static_cast<size_t>(HeadStartCells()[static_cast<size_t>(s)])]->Rect.Top = need;
    }
    int headBottom = ShapCells()[static_cast<size_t>(ShapHeadCount()) - 1]->Rect.Bottom;
    int height = Host.ControlHeight();
    for (int i = 0; i < ShapCellCount(); ++i) {
        TZCell& c = *ShapCells()[static_cast<size_t>(i)];
        const uint8_t* b = c.Border;
        // Header cells keep their horizontal edges and only follow the moved rows; the column
        // cells are set anew from the header's bottom to the control's.
        if (i < ShapHeadCount()) {
            c.Inner.Top = c.Rect.Top + Side(c.NbBorder[1]) + 1;
            c.Inner.Bottom = c.Rect.Bottom - Side(b[3]);
            continue;
        }
        Header.SetCurrent(&c);
        // Setting the top anew also undoes the lift FitData gave the column cells without a
        // caption; otherwise it would be applied on top of the earlier one.
        c.Rect.Top = headBottom;
        c.VAlign = 0;
        c.Rect.Bottom = height - Side(b[3]);
        c.Inner.Top = c.Rect.Top + Side(c.NbBorder[1]) + 1;
        c.Inner.Bottom = c.Rect.Bottom - Side(b[3]);
        c.Inner.Left = c.Rect.Left + Side(b[0]) + 1;
        c.Inner.Right = c.Rect.Right - Side(b[2]) - 1;
    }
    Header.FitData(height, WithoutCap);
    if (Host.SliderExists()) {
        Host.SetSliderTop(ShapHeight(), height - ShapHeight());
        Host.SetSliderMax(SliderMaxForLines());
    }
}

// Shares the difference between the available and the design width among the columns in proportion
// to their design widths, then moves the edges of all cells, header included, that lie on a column
// boundary.
void TZTableCore::StretchColumns() {
    // Without columns there is nothing to stretch.
    if (ColCount() == 0) return;
    int width = Host.ControlWidth();
    bool slider = Host.SliderExists();
    int w = width - (slider ? Host.ScrollBarWidth() + 2 : 0);
    int d = w - DesignWidth();
    // Each edge may move once. Next to a column of zero width, two boundaries have the same design
    // position, and without these flags the second would move the edge again.
    for (auto& c : ShapCells()) c->Flags |= zcf_MoveLeft | zcf_MoveRight;
    std::vector<int> edge(static_cast<size_t>(ColCount()) + 1);
    std::vector<int> shift(static_cast<size_t>(ColCount()) + 1);
    edge[0] = ShapCells()[static_cast<size_t>(ShapHeadCount())]->DesignRect.Left;
    for (int i = 1; i <= ColCount(); ++i) {
        const TRect& dr = ShapCells()[static_cast<size_t>(ShapHeadCount() + i - 1)]->DesignRect;
        edge[static_cast<size_t>(i)] = dr.Right;
        // A description drawn zero pixels wide has no proportions: only its last edge moves.
        long long part =
            DesignWidth() > 0 ? static_cast<long long>(d) * (dr.Right - dr.Left) / DesignWidth() : 0;
        // The last edge takes all of d and so absorbs the rounding: with three columns of 100 and
        // d = 10, the shifts are 3, 6 and 10.
        shift[static_cast<size_t>(i)] =
            i < ColCount() ? shift[static_cast<size_t>(i) - 1] + static_cast<int>(part) : d;
    }
    Header.StretchData(w);
    for (int j = 0; j < ColCount(); ++j) {
        int left = edge[static_cast<size_t>(j)];
        int right = edge[static_cast<size_t>(j) + 1];
        int sl = shift[static_cast<size_t>(j)];
        int sr = shift[static_cast<size_t>(j) + 1];
        // Matching goes by the design edges, which stay unchanged in this loop. A header cell over
        // several columns gets its left from the first of them and its right from the last.
        for (auto& c : ShapCells()) {
            if (c->DesignRect.Left == left && (c->Flags & zcf_MoveLeft) != 0) {
                c->Rect.Left = c->DesignRect.Left + sl;
                c->Inner.Left = c->DesignInner.Left + sl;
                c->Flags &= static_cast<uint8_t>(~zcf_MoveLeft);
            }
            if (c->DesignRect.Right == right && (c->Flags & zcf_MoveRight) != 0) {
                c->Rect.Right = c->DesignRect.Right + sr;
                c->Inner.Right = c->DesignInner.Right + sr;
                c->Flags &= static_cast<uint8_t>(~zcf_MoveRight);
            }
        }
    }
    // Other widths wrap the captions differently, so the header rows have to be measured again.
    if (HeadLevelCount() > 0) AutoShapHeight();
    if (slider) Host.SetSliderLeft(width - Host.ScrollBarWidth());
    if (TabOnCnangeWidth) TabOnCnangeWidth(Sender);
}

void TZTableCore::GetDataScreenPoints(TPoint* TopLeft, TPoint* BottomRight, TPoint* RowLeft) {
    *TopLeft = Host.ClientToScreen({DataRect().Left, DataRect().Top});
    *BottomRight = Host.ClientToScreen({DataRect().Right, DataRect().Bottom + ItogHeight()});
    // The new-record line lies one row below the cursor's row: with CurRow 4, the top of row 5 is
    // taken. The clamp keeps the index within the page's rows.
    size_t row = static_cast<size_t>(std::clamp(CurRow() + (NewRecordLine() ? 1 : 0), 0, kMaxPageRows));
    int top = RowTops()[row];
    *RowLeft = Host.ClientToScreen({DataRect().Left, DataRect().Top + top});
}

bool TZTableCore::SizeTracked() const {
    return opened_ && !ShapCells().empty() && bShapReady();
}

// The totals height comes first because the data area fitted below is reduced by it. Any change
// then discards the measured row heights and lays the page out again; if nothing changed, the page
// is left alone.
void TZTableCore::WMSize() {
    ICanvas& canvas = Host.TableCanvas();
    int height = Host.ControlHeight();
    int width = Host.ControlWidth();
    // Without its handler the totals band is gone, also once the handler has been taken away.
    const int oldItogHeight = ItogHeight();
    // With CntLineItog 2 and a text height of 14, the band is 30 pixels high.
    Header.SetTotalsHeight(TabOnOutRkItog ? CntLineItog * canvas.TextHeight("ЙЩQ") + 2 : 0);
    bool changed = false;
    // A band that came or went, or changed its height, takes its place below the rows even when the
    // control kept its size (the first sizing after opening is often one).
    if (height != LastHeight() || bLaidOut() || ItogHeight() != oldItogHeight) {
        if (height >= 1) {
            FitHeight();
            AutoShapHeight();
        }
        changed = true;
    }
    // During a layout pass the width is left to LayoutShap, which stretches the columns itself.
    if (width != LastWidth() && !bLaidOut()) {
        if (width >= 1) {
            StretchColumns();
            Header.WidthFitted(width);
        }
        changed = true;
    }
    if (!changed) return;
    if (LineCount() > 0) {
        // Row heights measured for the old column widths no longer apply; zero discards them
        // before the page is laid out.
        for (int i = 0; i < LineCount(); ++i) {
            TZTabIndex* item = GetTabIndex(i, false);
            item->RowHeight = 0;
            item->LineHeight = 0;
        }
        if (show_) {
            if (PageRowCount() == 0) {
                LayoutPage(0, false, false);
                Page.SelectRow(0);
                Page.SetTarget(PageRowCount() == 0 ? 0 : PageLines()[0]);
            } else {
                // Must come before PageLines() is read, or the target could be a line that no
                // longer exists. The page then keeps its first line, and the cursor's line is the
                // target.
                if (Page.NamesLinesGone()) RelayOverLinesLeft();
                Page.SetTarget(PageLines()[static_cast<size_t>(CurRow())]);
                LayoutPage(PageLines()[0], false, false);
                Refresh(rfResized, CurRow(), false);
            }
        }
    }
    if ((LineCount() == 0 || show_) && TabOnOutRkItog) Header.DataBottomToCells();
    if (ready_ && TabOnSetEnbMnu) TabOnSetEnbMnu(Sender);
}
