/*
 * Edits one value in a borderless modal form laid over a rectangle. Setup fits one of three
 * controls to the value and stores the kind, mode and start text, so it must run before the form
 * is shown; FormShow then loads the text. Keys, double clicks and menu items end in Accept, which
 * fills ResultText and EditResult, or in a cancel, and both close the form through ModalResult.
 * RunDialog reads EditResult after each showing and repeats while the caller's check refuses the
 * text. The two dialog functions at the end tie these steps together, and TEditRkScope bounds the
 * life of the form and of the global EditRk.
 */
#include "grid/win/EditRk.h"

#include <windows.h>

#include <memory>

#include "controls/Clipboard.h"
#include "controls/EditInput.h"
#include "controls/FontMetrics.h"
#include "controls/MemoWrap.h"
#include "controls/Scaling.h"
#include "controls/core/Keys.h"
#include "grid/CommandCodes.h"
#include "recfile/EditHelpers.h"
#include "rtl/UserPrompt.h"

TEditRk* EditRk = nullptr;

namespace {

constexpr int kMsgDecimalLast = 22;
constexpr int kMinMemoHeight = 20;
constexpr int kPickRowHeight = 24;
// The current row of the pick list (a BGR value).
constexpr TColor kPickCurrent = 0xDE8A72;
// Asked of Setup only: it becomes the memo's WordWrap and is not kept in EditMode.
constexpr int8_t kModeWrappedMemo = 4;
constexpr uint8_t kFitByWords = 1;

// The numbers are part of Setup's contract: EditTextDialog passes a plain 0 for the single line,
// so the order must stay.
enum EEditKind : int8_t { ekLine, ekMemo, ekPick };

// Controls start hidden because Setup shows just the one its kind needs. PM has to exist before
// the first call, since each control takes it as its popup menu.
template <class T>
T* Place(TEditRk* form, int left, int top, int width, int height, int tabOrder) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(left, top, width, height);
    c->SetColor(clSkyBlue);
    c->SetTabOrder(tabOrder);
    c->SetVisible(false);
    c->PopupMenu = form->PM;
    return c;
}

TMenuItem* MenuItem(TPopupMenu* menu, const char* caption, TShortCut shortCut,
                    std::function<void(TObject*)> onClick) {
    auto* item = new TMenuItem(menu);
    item->Caption = caption;
    item->ShortCut = shortCut;
    item->OnClick = std::move(onClick);
    menu->Items()->Add(item);
    return item;
}

// Shows the editor until the user accepts or cancels, then lets check decide whether it ends.
bool RunDialog(TEditRk& form, const std::function<bool(std::string&)>& check, bool restartFromTyped) {
    for (;;) {
        // Reset for each round, because MNoClick and Esc in the pick list set only ModalResult.
        // Without it, an acceptance refused by check would still count when the next showing is
        // cancelled that way.
        form.EditResult = 0;
        form.ShowModal();
        // FormShow reloads StartText, so this reopens the editor with the refused text: start "5",
        // typed "7", refused, shown again as "7" instead of "5". The copy is taken before check
        // runs, so what check changes in ResultText does not reach the next showing.
        if (restartFromTyped) form.StartText = form.ResultText;
        if (form.EditResult == 0 || !check) break;
        if (check(form.ResultText)) break;
    }
    return form.EditResult != 0;
}

} // namespace

// EditRk stays null while the form is being built and is set only once it is complete. Scopes must
// not nest: the end of an inner one leaves EditRk null for the outer one too.
TEditRkScope::TEditRkScope(TComponent* Owner) {
    EditRk = nullptr;
    form_ = std::make_unique<TEditRk>(Owner);
    EditRk = form_.get();
}

// The body runs before the member form_ is destroyed, so EditRk is already null while the form
// goes.
TEditRkScope::~TEditRkScope() {
    EditRk = nullptr;
}

TEditRk::TEditRk(TComponent* Owner) : TForm(Owner) {
    SetBorderStyle(bsNone);
    SetCaption("Ф222");
    SetClientSize(259, 277);
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    // Made before the three editors, which Place connects to it.
    PM = new TPopupMenu(this);
    PM->OnPopup = [this](TObject* s) { PMPopup(s); };
    MYes = MenuItem(PM, "Зберегти", kKeyEnter, [this](TObject* s) { MYesClick(s); });
    MNo = MenuItem(PM, "Не зберігати", kKeyEsc, [this](TObject* s) { MNoClick(s); });
    mCopy = MenuItem(PM, "Копіювати", ShortCut('C', ssCtrl), [this](TObject* s) { mCopyClick(s); });
    mPaste = MenuItem(PM, "Вставити", ShortCut('V', ssCtrl), [this](TObject* s) { mPasteClick(s); });
    PopupMenu = PM;

    vEdit = Place<TEdit>(this, 8, 16, 121, 21, 0);
    vEdit->SetBorderStyle(bsNone);
    vEdit->OnDblClick = [this](TObject* s) { vEditDblClick(s); };
    vEdit->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { vEditKeyDown(s, k, sh); };
    vEdit->OnKeyPress = [this](TObject* s, char& k) { vEditKeyPress(s, k); };

    vMemo = Place<TMemo>(this, 8, 40, 185, 89, 1);
    vMemo->SetBorderStyle(bsNone);
    vMemo->OnDblClick = [this](TObject* s) { vMemoDblClick(s); };
    vMemo->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { vMemoKeyDown(s, k, sh); };

    vSG = Place<TListBox>(this, 8, 136, 217, 105, 2);
    vSG->SetStyle(lbOwnerDrawFixed);
    vSG->SetBorderStyle(bsNone);
    vSG->SetItemHeight(kPickRowHeight);
    vSG->OnDblClick = [this](TObject* s) { vSGDblClick(s); };
    vSG->OnDrawItem = [this](TWinControl* c, int row, const RECT& r, TOwnerDrawState st) {
        vSGDrawCell(c, row, r, st);
    };
    vSG->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { vSGKeyDown(s, k, sh); };

    KeyPreview = true;
    OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { PreviewKeyDown(s, k, sh); };
    // Has to be assigned before DoCreate at the end of the constructor, or the scaling would not
    // run.
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Scaled as it is made, so that Setup's rectangle is the one shown.
    DoCreate();
}

void TEditRk::FormCreate(TObject*) {
    ScaleForm(this);
}

// BottomRight is exclusive: corners (100, 50) and (220, 70) give a form of 120 by 20. Font must
// not be null for any of the three kinds, nor List for the pick list. Nothing is hidden here, so a
// form is set up once, for one kind. The text is only stored; FormShow puts it into the control.
void TEditRk::Setup(int8_t Kind, int8_t Mode, TPoint TopLeft, TPoint BottomRight, const std::string& Text,
                    const TFont* Font, const TStringList* List) {
    SetBounds(TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y);
    StartText = Text;
    EditMode = Mode;
    EditKind = Kind;
    switch (Kind) {
    case ekLine: {
        vEdit->Font().Assign(*Font);
        Canvas().Font().Assign(*Font);
        // The sample mixes letters with marks above and tails below the line, so the height suits
        // any text. The form only grows: a 14 pixel cell with a 16 pixel text becomes 16, a taller
        // cell keeps its height.
        const int textHeight = GetTextExtent(*Font, "ЙQЩ'").cy;
        if (textHeight > Height()) SetHeight(textHeight);
        vEdit->SetAlign(alTop);
        vEdit->SetVisible(true);
        vEdit->SetHeight(Height());
        break;
    }
    case ekMemo:
        if (Height() < kMinMemoHeight) SetHeight(kMinMemoHeight);
        vMemo->Font().Assign(*Font);
        vMemo->SetAlign(alClient);
        vMemo->SetVisible(true);
        vMemo->SetWordWrap(Mode == kModeWrappedMemo);
        // From here on the memo's WordWrap alone tells the key handler which key accepts.
        if (Mode == kModeWrappedMemo) EditMode = 0;
        vMemo->PopupMenu = PM;
        break;
    case ekPick:
        vSG->Font().Assign(*Font);
        Canvas().Font().Assign(*Font);
        vSG->SetAlign(alTop);
        vSG->Items().Clear();
        // The object stored with an entry is not a pointer to follow: vSGDrawCell reads it as the
        // entry's text colour.
        for (int i = 0; i < List->Count(); ++i)
            vSG->Items().AddObject(List->Strings(i), static_cast<TObject*>(List->Objects(i)));
        // The first row is current, whatever the start text: Enter at once takes the first entry.
        vSG->SetItemIndex(List->Count() > 0 ? 0 : -1);
        vSG->SetVisible(true);
        vSG->SetHeight(Height());
        // Both commands work on the line or the memo, and neither is visible beside the pick list.
        mCopy->Visible = false;
        mPaste->Visible = false;
        break;
    default:
        break;
    }
}

// Runs at every showing, so after a refused text the control starts again from whatever StartText
// then holds.
void TEditRk::FormShow(TObject*) {
    TCustomEdit* edit = nullptr;
    if (EditKind == ekLine) {
        vEdit->SetText(StartText);
        edit = vEdit;
    } else if (EditKind == ekMemo) {
        // The form's own canvas draws only while it paints; the text is measured on the screen's.
        TCanvas measure;
        measure.AdoptHandle(CreateCompatibleDC(nullptr));
        measure.Font().Assign(Canvas().Font());
        FillMemoWrapped(StartText, &measure, vMemo, kFitByWords);
        // Read back from the control, because AcceptMemo compares it with the control's text
        // later; StartText lacks the breaks added by the layout.
        shownMemoText_ = vMemo->Text();
        edit = vMemo;
    } else if (EditKind == ekPick) {
        SetActiveControl(vSG);
        return;
    }
    if (edit == nullptr) return;
    SetActiveControl(edit);
    // 0 stands for no wish: the whole text is selected and the first typed character replaces it.
    // Another value puts the caret there with nothing selected.
    if (CaretPos != 0) {
        edit->SetSelStart(CaretPos);
        edit->SetSelLength(0);
    } else {
        edit->SelectAll();
    }
}

// Each acceptance ends here. The result is judged against StartText, which RunDialog may have
// replaced since the first showing.
void TEditRk::Accept(const std::string& Text) {
    ResultText = Text;
    EditResult = AcceptedResult(ResultText, StartText);
    ModalResult = mrOk;
}

// A refused text leaves ModalResult alone, so the form stays open after the message.
void TEditRk::AcceptLine() {
    if (EndsWithDecimalSeparator(vEdit->Text())) {
        CurrentUserPrompt().ShowErrorByNumber("", kMsgDecimalLast);
        return;
    }
    Accept(vEdit->Text());
}

void TEditRk::AcceptMemo() {
    // Joining the laid-out lines by blanks would not give the start text back where a line broke
    // inside a word or at several blanks: a text left as shown is the start text.
    if (vMemo->Text() == shownMemoText_) {
        Accept(StartText);
        return;
    }
    std::string line;
    MemoTextToLine(vMemo, &line);
    Accept(line);
}

// With no current row, as in an empty list, the accepted text is empty.
void TEditRk::AcceptPick() {
    const int row = vSG->ItemIndex();
    Accept(row >= 0 && row < vSG->Items().Count() ? vSG->Items().Strings(row) : std::string());
}

void TEditRk::Cancel() {
    EditResult = 0;
    ModalResult = mrCancel;
}

// Forwards just the accepting and cancelling keys, and only to the visible editor while it has the
// focus. Other keys, Backspace among them, are left to the editor's own handler.
void TEditRk::PreviewKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
    const int code = KeyWithShift(Key, Shift);
    if (code != kKeyEnter && code != kKeyEsc && code != kKeyCtrlEnter) return;
    if (EditKind == ekLine && vEdit->Focused())
        vEditKeyDown(Sender, Key, Shift);
    else if (EditKind == ekMemo && vMemo->Focused())
        vMemoKeyDown(Sender, Key, Shift);
    else if (EditKind == ekPick && vSG->Focused())
        vSGKeyDown(Sender, Key, Shift);
}

void TEditRk::vEditKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    switch (KeyWithShift(Key, Shift)) {
    case kKeyEnter:
        AcceptLine();
        // Cleared also when AcceptLine refused the text, so Enter goes no further.
        Key = 0;
        break;
    case kKeyEsc:
        Cancel();
        Key = 0;
        break;
    case kKeyBack:
        // The character itself still arrives and is deleted by the edit.
        Key = 0;
        break;
    default:
        break;
    }
}

// Less strict than Enter: a start text that itself ends with the decimal separator is accepted if
// left untouched. The menu's accept item comes this way too.
void TEditRk::vEditDblClick(TObject*) {
    if (vEdit->Text() != StartText && EndsWithDecimalSeparator(vEdit->Text())) {
        CurrentUserPrompt().ShowErrorByNumber("", kMsgDecimalLast);
        return;
    }
    Accept(vEdit->Text());
}

// Modes 1 and 2 use the plain number filter, 3 and above the signed one; mode 0 lets every
// character through.
void TEditRk::vEditKeyPress(TObject*, char& Key) {
    if (EditMode == 1 || EditMode == 2)
        Key = FilterNumKey(Key, static_cast<uint8_t>(EditMode), vEdit->Text());
    else if (EditMode >= 3)
        Key = FilterSignedNumKey(Key, vEdit);
}

// One byte is exchanged for one byte, so the saved selection still fits after SetText has reset
// it. If SetText raises the change event again, the first letter is already converted and the
// early return ends the chain.
void TEditRk::vEditLatinFirst(TObject*) {
    const std::string text = vEdit->Text();
    if (text.empty() || CyrKeyToLatin(text[0]) == text[0]) return;
    const int start = vEdit->SelStart();
    const int length = vEdit->SelLength();
    vEdit->SetText(std::string(1, CyrKeyToLatin(text[0])) + text.substr(1));
    vEdit->SetSelStart(start);
    vEdit->SetSelLength(length);
}

// Word wrap swaps the keys. With it, Enter accepts and Ctrl+Enter is swallowed without effect;
// without it, Enter breaks the line and Ctrl+Enter accepts.
void TEditRk::vMemoKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    const int code = KeyWithShift(Key, Shift);
    const bool wraps = vMemo->WordWrap();
    if (code == kKeyEsc) {
        Cancel();
        Key = 0;
    } else if (code == kKeyEnter && wraps) {
        AcceptMemo();
        Key = 0;
    } else if (code == kKeyEnter) {
        InsertAtCaret(vMemo, "\r\n");
        Key = 0;
    } else if (code == kKeyCtrlEnter) {
        if (!wraps) AcceptMemo();
        Key = 0;
    }
}

void TEditRk::vMemoDblClick(TObject*) {
    AcceptMemo();
}

void TEditRk::vSGKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    const int code = KeyWithShift(Key, Shift);
    if (code == kKeyEnter) {
        AcceptPick();
        Key = 0;
    } else if (code == kKeyEsc) {
        // The result stays what the caller set before showing.
        ModalResult = mrCancel;
        Key = 0;
    }
}

void TEditRk::vSGDblClick(TObject*) {
    AcceptPick();
}

void TEditRk::vSGDrawCell(TWinControl*, int ARow, const RECT& Rect, TOwnerDrawState State) {
    // Windows may ask an owner-drawn list to draw item -1 when it is empty.
    if (ARow < 0 || ARow >= vSG->Items().Count()) return;
    TCanvas& canvas = vSG->Canvas();
    canvas.Font().SetColor(static_cast<TColor>(reinterpret_cast<intptr_t>(vSG->Items().Objects(ARow))));
    canvas.Brush().SetColor((State & ODS_SELECTED) != 0 ? kPickCurrent : clSkyBlue);
    canvas.FillRect(Rect);
    canvas.TextOut(Rect.left, Rect.top, vSG->Items().Strings(ARow));
}

void TEditRk::PMPopup(TObject*) {
    if (!vEdit->Visible()) return;
    mCopy->Enabled = vEdit->SelLength() > 0;
    std::string text;
    FilterControlChars(GetClipboardText(true), &text);
    // Pasted text does not pass the key filter, so a numeric mode offers Paste only for a number.
    // The clipboard text is filtered as in mPasteClick, so the text tested is the one that would
    // be inserted.
    mPaste->Enabled = EditMode == 0 || IsNumberText(text, static_cast<uint8_t>(EditMode));
}

void TEditRk::MYesClick(TObject*) {
    if (EditKind == ekLine)
        vEditDblClick(vEdit);
    else if (EditKind == ekMemo)
        vMemoDblClick(vMemo);
    else if (EditKind == ekPick)
        vSGDblClick(vSG);
}

// EditResult keeps the 0 that RunDialog set before showing.
void TEditRk::MNoClick(TObject*) {
    ModalResult = mrCancel;
}

void TEditRk::mCopyClick(TObject*) {
    SendMessageW(vEdit->Visible() ? vEdit->Handle() : vMemo->Handle(), WM_COPY, 0, 0);
}

void TEditRk::mPasteClick(TObject*) {
    std::string text;
    FilterControlChars(GetClipboardText(true), &text);
    // The clipboard is left holding the filtered text, not what was copied.
    PutClipboardText(text);
    InsertAtCaret(vEdit->Visible() ? static_cast<TCustomEdit*>(vEdit) : vMemo, text);
}

bool EditTextDialog(TWinControl* Owner, std::string& Text, TPoint* TopLeft, TPoint BottomRight,
                    const TEditCheckEvent& CheckEvent, void* Ctx, TEditCheckFn CheckFn) {
    TEditRkScope form(Owner);
    form->vEdit->OnChange = [&form](TObject* s) { form->vEditLatinFirst(s); };
    form->Setup(0, 0, *TopLeft, BottomRight, Text, &Owner->Font(), nullptr);
    // Declared outside the check, so a value the check stores here is still there when it is
    // called for the next round.
    char flag = 0;
    std::function<bool(std::string&)> check;
    if (CheckFn != nullptr)
        check = [&](std::string& t) { return CheckFn(flag, t, Ctx); };
    else if (CheckEvent)
        check = [&](std::string& t) { return CheckEvent(flag, t, Ctx); };
    const bool accepted = RunDialog(*form, check, true);
    if (accepted) Text = form->ResultText;
    return accepted;
}

// CheckFn takes precedence over CheckEvent; with neither, the first acceptance stands. Text
// changes only when the result is true, and then includes what the check made of it.
bool EditValueDialog(TWinControl* Owner, std::string& Text, TypeField Type, bool CanMinus, TPoint TopLeft,
                     TPoint BottomRight, const TEditCheckEvent& CheckEvent, void* Ctx, TEditCheckFn CheckFn) {
    const TEditorChoice choice = EditorForValueType(Type, CanMinus);
    TEditRkScope form(Owner);
    form->Setup(choice.Kind, choice.Mode, TopLeft, BottomRight, Text, &Owner->Font(), nullptr);
    // The checks may change their copy of the mode; the editor keeps its own.
    char mode = choice.Mode;
    std::function<bool(std::string&)> check;
    if (CheckFn != nullptr)
        check = [&](std::string& t) { return CheckFn(mode, t, Ctx); };
    else if (CheckEvent)
        check = [&](std::string& t) { return CheckEvent(mode, t, Ctx); };
    // Only for NEmpty does a refused text stay in the editor; for other types it opens again with
    // the original value.
    const bool accepted = RunDialog(*form, check, Type == NEmpty);
    if (accepted) Text = form->ResultText;
    return accepted;
}
