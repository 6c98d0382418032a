// The edit context: the current record (or a new one) unpacked far enough that one field shows as
// text over its cell, and the text parsed back into the field and posted.
#include <algorithm>

#include "grid/TableCore.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "structs/ScreenStructMap.h"
#include "structs/StructDict.h"

namespace {

constexpr int kNewLineHeight = 16;

} // namespace

bool TZTableCore::EditFieldUsable() const {
    return EditStructNo >= 0 && StructDict != nullptr && StructDict->IsDefined(EditStructNo) &&
           StructDict->FieldCount(EditStructNo) <= kMaxRowFields;
}

void TZTableCore::BindEditFields(int Kind) {
    static const std::vector<RowFmtEntry> kNone;
    EditRowFormat = Kind >= 0 && Kind < static_cast<int>(RowFormats().size())
                        ? &RowFormats()[static_cast<size_t>(Kind)]
                        : &kNone;
    editColCount_ = static_cast<int>(EditRowFormat->size());
    editFmtEntry_ = curColumn_ < editColCount_ ? &(*EditRowFormat)[static_cast<size_t>(curColumn_)] : nullptr;
    EditFieldDesc = editFmtEntry_ != nullptr ? editFmtEntry_->DescOfs : -1;
    editFieldType_ =
        editFmtEntry_ != nullptr && StructDict != nullptr ? StructDict->TypeCodeAt(EditFieldDesc) : 0;
    RkAccess = S_FieldRef{};
    RkAccess.StructNo = EditStructNo;
    RkAccess.Rec = WorkRec();
    RkAccess.FieldOffs = EditFieldOffs.data();
    if (editFmtEntry_ != nullptr) {
        RkAccess.ElemNo = editFmtEntry_->ElemNo;
        RkAccess.FieldNo = editFmtEntry_->FieldNo;
    }
    // A kind without a structure of the dictionary is never handed to it.
    if (EditFieldUsable()) StructDict->FieldOffsets(EditStructNo, *WorkRec(), EditFieldOffs.data());
}

bool TZTableCore::LoadEditFields() {
    BindEditFields(WorkRec()->type);
    return TabType || PrepareCellEdit();
}

void TZTableCore::SetEditRect(int Col, int Y, int Height) {
    const size_t at = static_cast<size_t>(ShapHeadCount() + Col);
    if (at >= ShapCells().size()) return;
    TZCell& cell = *ShapCells()[at];
    Header.SetCurrent(&cell);
    const int x = cell.Rect.Left;
    const int width = cell.Rect.Right - cell.Rect.Left;
    editCellRect_ = {x, Y, width, Height};
    editRect_ = {Host.ClientToScreen({x, Y}), Host.ClientToScreen({x + width, Y + Height})};
}

int TZTableCore::RoomBelowRow() const {
    return DataRect().Bottom - RowTops()[static_cast<size_t>(std::clamp(CurRow(), 0, kMaxPageRows))] -
           DataRect().Top;
}

int TZTableCore::CurrentRowHeight() const {
    const int line = Page.LineOfRow(CurRow());
    return line < 0 ? 0 : Index.LineAt(line)->RowHeight;
}

bool TZTableCore::PrepareCellEdit() {
    if (curColumn_ >= editColCount_) return false;
    edText_.clear();
    if (EditFieldUsable() && StructDict->GetFieldValue(&RkAccess) && RkAccess.Value != nullptr)
        StructDict->ValueToText(editFieldType_, RkAccess.Value, &edText_, editFmtEntry_->Decimals,
                                RkAccess.Len);
    // The grid's own font becomes the column cell's, for the editor laid over it.
    const size_t at = static_cast<size_t>(ShapHeadCount() + curColumn_);
    if (at < ShapCells().size()) {
        const TZCell& cell = *ShapCells()[at];
        Host.SetTableFont(cell.FontName, cell.FontSize, cell.FontStyle);
    }
    const int row = std::clamp(CurRow(), 0, kMaxPageRows);
    SetEditRect(curColumn_, DataRect().Top + RowTops()[static_cast<size_t>(row)],
                std::min(CurrentRowHeight(), RoomBelowRow()));
    return true;
}

bool TZTableCore::CellEditRect(int Col) {
    if (NewRecordLine())
        SetEditRect(
            Col, DataRect().Top + RowTops()[static_cast<size_t>(std::clamp(PageRowCount(), 0, kMaxPageRows))],
            kNewLineHeight);
    else
        SetEditRect(Col,
                    DataRect().Top + RowTops()[static_cast<size_t>(std::clamp(CurRow(), 0, kMaxPageRows))],
                    std::min(CurrentRowHeight(), RoomBelowRow()));
    return true;
}

bool TZTableCore::FirstRowEditRect(int Col) {
    if (ShapHeadCount() + Col >= ShapCellCount()) return false;
    SetEditRect(Col, DataRect().Top, kNewLineHeight);
    return true;
}

void TZTableCore::CellEditRectFit(int Col) {
    int height = LineCount() != 0 ? CurrentRowHeight() : Host.TableCanvas().TextExtent("ЙЩQ").cy;
    SetEditRect(Col, DataRect().Top + RowTops()[static_cast<size_t>(std::clamp(CurRow(), 0, kMaxPageRows))],
                std::min(height, RoomBelowRow()));
}

void TZTableCore::ApplyEditText(const std::string& Text) {
    if (!EditFieldUsable() || editFmtEntry_ == nullptr)
        RaiseErrorByNumber("Поле записи вида " + std::to_string(WorkRec()->type) + " не описано", 0);
    // A text that does not parse for the field raises here, before the record changes.
    RkAccess.NewValue = StructDict->TextToValue(editFieldType_, Text, &RkAccess.NewLen);
    StructDict->SetFieldValue(&RkAccess);
    Edit.MarkEdited();
    FinishEdit(false, nullptr);
}

int TZTableCore::LineOfEditItem() const {
    return EditIndex() == nullptr ? -1 : Index.LineOf(EditIndex());
}

bool TZTableCore::FinishEdit(bool NoRefresh, int* Line) {
    const bool edited = bEdited();
    if (edited && Edit.Current() == TEditContext::State::Lost) {
        Edit.DropEdit();
        RaiseErrorByNumber(recFile_ != nullptr
                               ? "Строки, изменённой в файле " + recFile_->Name() + ", больше нет в таблице"
                               : "Строки, изменённой в таблице, больше нет",
                           0);
    }
    int line = PageLines()[static_cast<size_t>(CurRow())];
    // A record already on a line is written back to its own line, wherever the cursor went since;
    // so is a new one posted already, whose context a restored view brought back as new.
    if (const int own = LineOfEditItem(); own >= 0) {
        line = own;
        Edit.NewPosted();
    }
    if (edited) {
        {
            // Once the new item is a line of the indexes (even where an event raised after it was
            // put in) the context holds it as an existing line, so that neither a later post
            // inserts it again nor a new edit or an unchanged finish frees it.
            const auto posted = OnScopeExit([this] {
                if (bEditNew() && LineOfEditItem() >= 0) Edit.NewPosted();
            });
            PostRecord(bEditNew(), bEditRepos(), EditDIndex(), EditIndex(), false, WorkRec(), &line);
        }
        Page.LeaveNewRecord();
        if (!NoRefresh) {
            Page.SetTarget(line);
            Refresh(rfTarget, CurRow(), true);
        }
    } else {
        // A new record's item goes: the context holds nothing, and a later post is refused.
        Edit.FinishUnchanged();
    }
    NumberLines(false);
    if (Line != nullptr) *Line = line;
    return edited;
}

void TZTableCore::NewRecordOfKind(uint8_t Kind) {
    const int n = GetScreenStructNo(NumFileScreen(), static_cast<int8_t>(Kind));
    WorkRec()->type = static_cast<int8_t>(Kind);
    // A kind without a structure starts empty, for the owner to fill.
    if (n >= 0 && StructDict != nullptr && StructDict->IsDefined(n))
        StructDict->EmptyRec(n, WorkRec());
    else
        WorkRec()->len = 0;
    if (TabOnKorCreat) TabOnKorCreat(Sender, Kind);
}

bool TZTableCore::StartNewEdit(uint8_t Kind) {
    if (select_ || MarkedCount() > 0) return false;
    EditStructNo = GetScreenStructNo(NumFileScreen(), static_cast<int8_t>(Kind));
    BindEditFields(static_cast<int8_t>(Kind));
    Edit.StartNew(bDopActive());
    return true;
}
