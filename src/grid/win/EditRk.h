#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "grid/EditChoice.h"
#include "rtl/StringList.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ListControls.h"
#include "ui/Menus.h"

// The checks of the stand-alone dialogs: true accepts the text, false shows the dialog again.
using TEditCheckFn = bool (*)(char& Flag, std::string& Text, void* Ctx);
using TEditCheckEvent = std::function<bool(char& Flag, std::string& Text, void* Ctx)>;

// The borderless editor laid over a cell and shown modally: one line, a memo or a pick list, one of
// them visible. Enter accepts and Esc cancels in every editor; each editor answers them before the
// popup menu's shortcuts do, so that a memo without word wrap keeps Enter as a line break.
class TEditRk : public TForm {
public:
    explicit TEditRk(TComponent* Owner);

    TEdit* vEdit;
    TMemo* vMemo;
    TListBox* vSG;
    TPopupMenu* PM;
    TMenuItem* MYes;
    TMenuItem* MNo;
    TMenuItem* mCopy;
    TMenuItem* mPaste;

    std::string StartText;
    std::string ResultText;
    int8_t EditMode = 0;
    int8_t EditKind = 0;
    // 0 cancelled, 1 accepted unchanged, 2 accepted changed.
    int EditResult = 0;
    int CaretPos = 0;

    // Places and prepares the editor of Kind; List is read for the pick list only.
    void Setup(int8_t Kind, int8_t Mode, TPoint TopLeft, TPoint BottomRight, const std::string& Text,
               const TFont* Font, const TStringList* List);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void vEditDblClick(TObject* Sender);
    void vEditKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void vEditKeyPress(TObject* Sender, char& Key);
    void vEditLatinFirst(TObject* Sender);
    void vMemoDblClick(TObject* Sender);
    void vMemoKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void vSGDblClick(TObject* Sender);
    void vSGDrawCell(TWinControl* Control, int ARow, const RECT& Rect, TOwnerDrawState State);
    void vSGKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void PMPopup(TObject* Sender);
    void MYesClick(TObject* Sender);
    void MNoClick(TObject* Sender);
    void mCopyClick(TObject* Sender);
    void mPasteClick(TObject* Sender);

private:
    // The visible editor's key-down, run before the popup menu's shortcuts.
    void PreviewKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void Accept(const std::string& Text);
    // The single line's text accepted unless it ends with the decimal separator (error 22).
    void AcceptLine();
    void AcceptMemo();
    void AcceptPick();
    void Cancel();

    // The memo's text as FormShow laid out the start text: its breaks are not the start text's own.
    std::string shownMemoText_;
};

// The editor while the grid's editing or a dialog shows it, else null.
extern TEditRk* EditRk;

// Makes the editor for one editing and keeps EditRk pointing at it until the editor goes.
class TEditRkScope {
public:
    explicit TEditRkScope(TComponent* Owner);
    ~TEditRkScope();
    TEditRkScope(const TEditRkScope&) = delete;
    TEditRkScope& operator=(const TEditRkScope&) = delete;
    TEditRk& operator*() { return *form_; }
    TEditRk* operator->() { return form_.get(); }

private:
    std::unique_ptr<TEditRk> form_;
};

// A single-line text dialog whose first character, typed on a Cyrillic layout, becomes the Latin
// letter of its key. Text: the start text, and the accepted one when the result is true.
bool EditTextDialog(TWinControl* Owner, std::string& Text, TPoint* TopLeft, TPoint BottomRight,
                    const TEditCheckEvent& CheckEvent, void* Ctx, TEditCheckFn CheckFn);
// A value of Type in the editor and key filter that suit it.
bool EditValueDialog(TWinControl* Owner, std::string& Text, TypeField Type, bool CanMinus, TPoint TopLeft,
                     TPoint BottomRight, const TEditCheckEvent& CheckEvent, void* Ctx, TEditCheckFn CheckFn);
