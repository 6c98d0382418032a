// One data row: its record, its colours, its measure (taken once and kept in the line's index item)
// and its cells.
#include <algorithm>

#include "grid/TableCore.h"
#include "structs/ScreenStructMap.h"

namespace {

struct ColourPair {
    TColor Text;
    TColor Back;
};

// PrepareRow returns a reference, so the empty format needs storage that outlives the call.
const std::vector<RowFmtEntry> kNoFormat;

} // namespace

// Ref ends up pointing into lineRec_ and the caller's Offsets, so it holds only until the next
// read into lineRec_ and while that array lives. The caller passes Ref zeroed, because it is left
// untouched when the fields cannot be located.
const std::vector<RowFmtEntry>& TZTableCore::PrepareRow(TZTabIndex* Item, S_FieldRef& Ref, int32_t* Offsets) {
    ReadItemRec(Item, lineRec_.get(), rOutScreen);
    const int kind = lineRec_->type;
    const int n = GetScreenStructNo(NumFileScreen(), kind);
    // A structure the dictionary does not hold, or with more fields than the table takes, locates no
    // field: its cells show no value.
    if (!bExt_unpac && n >= 0 && StructDict != nullptr && StructDict->IsDefined(n) &&
        StructDict->FieldCount(n) <= kMaxRowFields) {
        StructDict->FieldOffsets(n, *lineRec_, Offsets);
        Ref.StructNo = n;
        Ref.Rec = lineRec_.get();
        Ref.FieldOffs = Offsets;
    }
    // The kind comes from the record and may have no format; the row then has no cells, only a
    // background of kEmptyRowHeight.
    if (kind < 0 || kind >= static_cast<int>(RowFormats().size())) return kNoFormat;
    return RowFormats()[static_cast<size_t>(kind)];
}

// Takes the largest of each measure over the cells: cells giving (16, 16) and (16, 48) make
// LineHeight 16 and RowHeight 48.
void TZTableCore::MeasureRow(int Line, TZTabIndex* Item, S_FieldRef& Ref,
                             const std::vector<RowFmtEntry>& Format) {
    int lineHeight = 0;
    int rowHeight = 0;
    for (size_t i = 0; i < Format.size(); ++i) {
        int maxLine = 0;
        int total = 0;
        OutRk(static_cast<int>(i), 0, Ref, Format[i], maxLine, total, Line, Item, 0);
        lineHeight = std::max(lineHeight, maxLine);
        rowHeight = std::max(rowHeight, total);
    }
    // A stored RowHeight of 0 means not yet measured, so a row without measurable cells still
    // needs a height.
    if (lineHeight == 0) lineHeight = rowHeight = kEmptyRowHeight;
    // The item keeps 16 bits; without the clamp a height of 70000 would wrap to 4464.
    Item->RowHeight = static_cast<uint16_t>(std::clamp(rowHeight, 0, 0xFFFF));
    Item->LineHeight = static_cast<uint16_t>(std::clamp(lineHeight, 0, 0xFFFF));
}

void TZTableCore::MeasureLineIfNeeded(int Line, TZTabIndex* Item) {
    if (Item->RowHeight != 0) return;
    S_FieldRef ref{};
    int32_t offsets[kMaxRowFields];
    const std::vector<RowFmtEntry>& format = PrepareRow(Item, ref, offsets);
    MeasureRow(Line, Item, ref, format);
}

bool TZTableCore::OutLine(int Slot, TZTabIndex* Index) {
    if (Slot < 0 || Slot >= kMaxPageRows || Index == nullptr) return false;
    S_FieldRef ref{};
    int32_t offsets[kMaxRowFields];
    const std::vector<RowFmtEntry>& format = PrepareRow(Index, ref, offsets);
    const int line = PageLines()[static_cast<size_t>(Slot)];

    const ColourPair normal{colorTab_[1], colorTab_[8]};
    const ColourPair current{colorTab_[2], curLineBack_};
    const ColourPair currentCell{colorTab_[4], curCellBack_};
    const ColourPair marked{colorTab_[3], colorTab_[10]};
    const bool isMarked = (Index->Flags & tif_Marked) != 0;
    ColourPair row = normal;
    ColourPair cell = normal;
    // On the new-record line no data row is shown as current, and RefreshNewRecordLine clears
    // highlight_ for the same effect.
    if (Slot == CurRow() && highlight_ && !NewRecordLine()) {
        if (!isMarked && !select_) {
            row = TabType ? current : normal;
            cell = current;
        } else {
            row = TabType ? currentCell : current;
            cell = currentCell;
        }
    } else {
        const int cur = PageLines()[static_cast<size_t>(std::clamp(CurRow(), 0, kMaxPageRows))];
        const bool selected =
            select_ && line >= std::min(cur, selectAnchor_) && line <= std::max(cur, selectAnchor_);
        row = cell = isMarked || selected ? marked : normal;
    }

    if (Index->RowHeight == 0) MeasureRow(line, Index, ref, format);
    const int top = RowTops()[static_cast<size_t>(Slot)];
    // One text line must fit, not the whole row. With 200 pixels of data height and LineHeight 16,
    // a row 48 high at top 180 is painted cut to 20, while at top 190 it is refused.
    if (Index->LineHeight > DataHeight() - top) {
        Page.LastLineCut();
        return false;
    }
    const int h = std::min<int>(Index->RowHeight, DataRect().Bottom - DataRect().Top - top);

    ICanvas& canvas = Host.TableCanvas();
    auto use = [&canvas](const ColourPair& p) {
        canvas.SetBrush(p.Back);
        TCanvasFont font = canvas.Font();
        font.Color = p.Text;
        canvas.SetFont(font);
    };
    use(row);
    canvas.FillRect({DataRect().Left, DataRect().Top + top, DataRect().Right + 1, DataRect().Top + top + h});
    // The bound by ColCount() keeps the cell lookup below inside the data cells, which follow the
    // header cells in ShapCells().
    for (size_t i = 0; i < format.size() && static_cast<int>(i) < ColCount(); ++i) {
        if (!TabType && static_cast<int>(i) == curColumn_) {
            use(cell);
            const TZCell& c = *ShapCells()[static_cast<size_t>(ShapHeadCount()) + i];
            canvas.FillRect({c.Inner.Left, DataRect().Top + top, c.Inner.Right, DataRect().Top + top + h});
        } else {
            // Set again for each cell, since the current cell before it leaves its own colours on
            // the canvas.
            use(row);
        }
        int maxLine = 0;
        int total = 0;
        OutRk(static_cast<int>(i), h, ref, format[i], maxLine, total, line, Index, Slot);
    }
    return true;
}
