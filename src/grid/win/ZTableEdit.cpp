// Editing the current cell in place: the editor laid over the cell, its text posted into the record.
#include <memory>

#include "controls/ShortcutNameList.h"
#include "grid/win/ZTable.h"
#include "rtl/ScopeGuard.h"

namespace {

constexpr int kStageShow = 0;
constexpr int kStageAccepted = 1;
constexpr int kStageCancelled = 2;
constexpr int8_t kKindPick = 2;

} // namespace

bool TZTable::LoadCellForEditing(int Col) {
    if (Col < 0) return false;
    const bool wasTabType = TabType;
    TabType = false;
    SetCurColumn(Col);
    bool loaded = false;
    {
        const auto restoreTabType = OnScopeExit([this, wasTabType] { TabType = wasTabType; });
        loaded = LoadEditRec();
    }
    // A record kind without a structure of the dictionary has no field to edit; a column beyond its
    // row format has no cell, though loading fell back to the first column.
    return loaded && CurColumn() == Col && EditFieldUsable();
}

int TZTable::RunCellEditor(TEditRk& Editor, TEditorChoice Choice, void* Param, const TZTabEditHook& Hook,
                           const TStringList* List) {
    std::string text = EdText();
    // The hook moves or resizes the editor through the grid's own rectangle.
    TPoint* topLeft = &EditCorners().TopLeft;
    TPoint* bottomRight = &EditCorners().BottomRight;
    if (Hook) {
        char mode = Choice.Mode;
        Hook(kStageShow, topLeft, bottomRight, mode, text, Param);
        Choice.Mode = mode;
        if (List == nullptr) ApplyHookMode(Choice);
    }
    Editor.Setup(Choice.Kind, Choice.Mode, *topLeft, *bottomRight, text, &Font(), List);
    for (;;) {
        Editor.EditResult = 0;
        Editor.ShowModal();
        if (!Hook) break;
        char mode = Choice.Mode;
        const bool accepted = Editor.EditResult != 0;
        if (Hook(accepted ? kStageAccepted : kStageCancelled, topLeft, bottomRight, mode, Editor.ResultText,
                 Param))
            break;
        // The same editor is shown again, with the text just typed when it was accepted.
        if (accepted) Editor.StartText = Editor.ResultText;
    }
    return Editor.EditResult;
}

bool TZTable::EditCell(TComponent* Owner, int Col, void* Param, const TZTabEditHook& Hook) {
    if (!LoadCellForEditing(Col)) return false;
    const std::string start = EdText();
    TEditRkScope editor(Owner);
    const int result =
        RunCellEditor(*editor, EditorForFieldType(EditFieldType(), CanMinus), Param, Hook, nullptr);
    if (result != 0 && editor->ResultText != start) ApplyEditText(editor->ResultText);
    return result != 0;
}

bool TZTable::EditCellFromList(TComponent* Owner, int Col, void* Param, const TZTabEditHook& Hook,
                               const TStringList* List) {
    if (!LoadCellForEditing(Col)) return false;
    std::unique_ptr<TStringList> names;
    if (List == nullptr) {
        names = ShortcutNameList();
        List = names.get();
    }
    // The list covers the data area from top to bottom, within the cell's edges.
    const int top = ClientToScreen({0, EdAreaTop()}).Y;
    EditCorners() = {{EditRect().TopLeft.X + 1, top},
                     {EditRect().BottomRight.X - 1, top + (EdAreaBottom() - EdAreaTop()) - 1}};
    TEditRkScope editor(Owner);
    const int result = RunCellEditor(*editor, {kKindPick, 0}, Param, Hook, List);
    const bool chosen = result == 2;
    if (chosen) ApplyEditText(editor->ResultText);
    return chosen;
}
