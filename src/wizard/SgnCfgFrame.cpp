/*
 * Shows the rows of SgnCfgModel in a grid, either as flags or as line colours, and turns user
 * input into model actions. Menu items, clicks and double clicks are sent to the grid as commands,
 * the menu's own being key codes; tbCfgTabOnKey passes a key to the model, then brings the grid's
 * hidden lines and target line into step. The time picker and the colour button float over the
 * grid and are placed while their rows are drawn. Two linked frames swap places through
 * kDopColorClick and the ReturnToFlags action. InitFlags or InitColours has to run before the rows
 * are used.
 */
#include "wizard/SgnCfgFrame.h"

#include <cmath>

#include "recfile/Settings.h"
#include "wizard/PageIds.h"

namespace {

constexpr int kPeriodPickerWidth = 66;
constexpr int kPeriodPickerHeight = 23;
constexpr int kColourButtonWidth = 216;
constexpr int kColourButtonHeight = 25;
// The picture word's flags for a width kept free at the right of a cell.
constexpr uint8_t kReserveRight = 0x14;
// The menu commands are the codes of the keys themselves, so choosing an item and pressing its
// shortcut ask the grid for the same thing.
constexpr int kCmdExpand = kKeyEnter;
constexpr int kCmdSetSgn = kKeyIns;
constexpr int kCmdAllExpand = kKeyF2;
constexpr int kCmdAllCollapse = kKeyF3;
constexpr int kCmdExit = kKeyEsc;
constexpr int kCmdResetRows = 24;
constexpr int kCmdRefreshLines = 2055;
constexpr int kCmdShowLine = 2057;
constexpr const char* kFlagsHeader = "Ознаки Налаштування";
constexpr const char* kColoursHeader = "Перелік рядків локального кошторису";

// The shortcut has no modifier keys. Items are appended, so the order of the calls is the order in
// the menu.
TMenuItem* NewItem(TPopupMenu* Menu, const char* Name, const char* Caption, unsigned short Key,
                   std::function<void(TObject*)> OnClick) {
    auto* item = new TMenuItem(Menu);
    item->Name = Name;
    item->Caption = Caption;
    item->ShortCut = ShortCut(Key, {});
    item->OnClick = std::move(OnClick);
    Menu->Items()->Add(item);
    return item;
}

// The time of day of a picker's value: the picker keeps a date beside it.
TDateTime TimeOfDay(TDateTime Value) {
    // A TDateTime counts days, with the time as the fraction: 45000.25 gives 0.25, which is 06:00.
    return Value - std::floor(Value);
}

} // namespace

TfrSgnCfg::TfrSgnCfg(TComponent* AOwner) : TFrame(AOwner) {
    using namespace page_ids;
    Name = "frSgnCfg";
    SetBounds(0, 0, 583, 278);

    PnFind = new TPanel(this);
    PnFind->Name = "PnFind";
    PnFind->SetControlID(kFindPanel);
    PnFind->SetParent(this);
    PnFind->SetAlign(alTop);
    PnFind->SetHeight(32);
    PnFind->ShowCaption = false;
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->SetControlID(kFindLabel);
    Label1->SetParent(PnFind);
    Label1->SetAutoSize(false);
    Label1->SetBounds(8, 9, 100, 16);
    Label1->SetCaption("Контекст ознаки");
    PnFind->OnResize = [this](TObject*) { LayOutFind(); };
    EdFind = new TEdit(this);
    EdFind->Name = "EdFind";
    EdFind->SetControlID(kFindEdit);
    EdFind->SetParent(PnFind);
    EdFind->SetBounds(112, 5, 295, 21);
    EdFind->TabStop = true;
    EdFind->OnChange = [this](TObject* Sender) { EdFindChange(Sender); };
    EdFind->OnKeyPress = [this](TObject* Sender, char& Key) { EdFindKeyPress(Sender, Key); };
    kFind = new TButton(this);
    kFind->Name = "kFind";
    kFind->SetControlID(kFindButton);
    kFind->SetParent(PnFind);
    kFind->SetBounds(414, 4, 91, 23);
    kFind->SetCaption("Шукати");
    kFind->OnClick = [this](TObject* Sender) { kFindClick(Sender); };

    pnRest = new TPanel(this);
    pnRest->Name = "pnRest";
    pnRest->SetControlID(kRestorePanel);
    pnRest->SetParent(this);
    pnRest->SetAlign(alBottom);
    pnRest->SetHeight(41);
    pnRest->ShowCaption = false;
    Restore1 = new TZButton(this);
    Restore1->Name = "Restore1";
    Restore1->SetControlID(kRestoreButton);
    Restore1->SetParent(pnRest);
    Restore1->SetBounds(8, 8, 131, 25);
    Restore1->CaptionL.SetLUkr("Відновити кольори");
    Restore1->CaptionL.SetLRus("Восстановить цвета");
    Restore1->OnClick = [this](TObject* Sender) { Restore1Click(Sender); };

    PM = new TPopupMenu(this);
    PM->Name = "PM";
    PM->OnPopup = [this](TObject* Sender) { PMPopup(Sender); };
    mExpand = NewItem(PM, "mExpand", "Розгорнути", VK_RETURN, [this](TObject* s) { mExpandClick(s); });
    mSetSgn = NewItem(PM, "mSetSgn", "Встановити ознаку", VK_INSERT, [this](TObject* s) { mSetSgnClick(s); });
    mAllExpand =
        NewItem(PM, "mAllExpand", "Розгорнути усе", VK_F2, [this](TObject* s) { mAllExpandClick(s); });
    mAllCollapse =
        NewItem(PM, "mAllCollapse", "Згорнути усе", VK_F3, [this](TObject* s) { mAllCollapseClick(s); });
    mExit = NewItem(PM, "mExit", "Повернутися до ознак налаштування", VK_ESCAPE,
                    [this](TObject* s) { mExitClick(s); });

    tbCfg = new TZTable(this);
    tbCfg->Name = "tbCfg";
    tbCfg->SetControlID(kFlagsGrid);
    tbCfg->SetParent(this);
    tbCfg->SetAlign(alClient);
    tbCfg->SetNumFileScreen(1443);
    tbCfg->HorLine = true;
    tbCfg->TabType = true;
    tbCfg->PopupMenu = PM;
    tbCfg->CanVisible = true;
    tbCfg->TabRead = [this](TObject* Sender, TypeRead Type, TZTabIndex* Index, WRec* Rec) {
        return tbCfgTabRead(Sender, Type, Index, Rec);
    };
    tbCfg->TabOnKey = [this](TObject* Sender, uint16_t Key) { return tbCfgTabOnKey(Sender, Key); };
    tbCfg->TabOnOutRk = [this](TObject* Sender, int Col, int Row, std::string& Text, TypeField& Kind,
                               TypeOut& Out, u_dwPic* Pic, TZCell* Cell, int Height, TRect Rect,
                               ICanvas* Canvas, int& Lines, uint8_t& Hor) {
        return tbCfgTabOnOutRk(Sender, Col, Row, Text, Kind, Out, Pic, Cell, Height, Rect, Canvas, Lines,
                               Hor);
    };
    tbCfg->TabOnDblClick = [this](TObject* Sender, int NumIndex, int Col) {
        tbCfgTabOnDblClick(Sender, NumIndex, Col);
    };
    tbCfg->TabOnClick = [this](TObject* Sender, int NumIndex, int Col) {
        tbCfgTabOnClick(Sender, NumIndex, Col);
    };
    // The grid drops a key whose menu item is disabled: the items' enabled state follows the current
    // row, so that the menu's last opening on another row never keeps a key from this one.
    tbCfg->TabOnSetEnbMnu = [this](TObject*) { EnableMenuItems(MenuOfCurrentRow()); };

    // Over the grid, placed into their rows while the grid draws them.
    AutoDtTm = new TDateTimePicker(this);
    AutoDtTm->Name = "AutoDtTm";
    AutoDtTm->SetControlID(kPeriodPicker);
    // The picker's parent is the frame and not the grid, so row coordinates have to be shifted by
    // the find panel's height when it is placed.
    AutoDtTm->SetParent(this);
    AutoDtTm->SetKind(dtkTime);
    AutoDtTm->SetFormat("HH:mm");
    AutoDtTm->SetBounds(0, 0, kPeriodPickerWidth, kPeriodPickerHeight);
    // Midnight of a day the system's picker accepts: no period until one is chosen.
    AutoDtTm->SetDateTime(std::floor(Now()));
    AutoDtTm->Hide();
    kDopColor = new TButton(this);
    kDopColor->Name = "kDopColor";
    kDopColor->SetControlID(kColourButton);
    kDopColor->SetParent(this);
    kDopColor->SetBounds(0, 0, kColourButtonWidth, kColourButtonHeight);
    kDopColor->SetCaption("Фон рядків локального кошторису");
    kDopColor->OnClick = [this](TObject* Sender) { kDopColorClick(Sender); };
    kDopColor->Hide();

    ColorDialog = new TColorDialog(this);
    ColorDialog->Name = "ColorDialog";
    LayOutFind();
    // Brings the model's search text and the find button into line with the edit before the user
    // types.
    EdFindChange(EdFind);
}

TfrSgnCfg::~TfrSgnCfg() {
    DestroyComponents();
}

// Each control starts where the one before it ends, plus the gap. At the design sizes the edit
// goes to 8 + 100 + 6 = 114 and the button to 114 + 295 + 6 = 415. Call it again after scaling,
// since it uses the sizes of the moment.
void TfrSgnCfg::LayOutFind() {
    const int gap = 6;
    EdFind->SetLeft(Label1->Left() + Label1->Width() + gap);
    kFind->SetLeft(EdFind->Left() + EdFind->Width() + gap);
    Label1->SetTop((PnFind->ClientHeight() - Label1->Height()) / 2);
    EdFind->SetTop((PnFind->ClientHeight() - EdFind->Height()) / 2);
    kFind->SetTop((PnFind->ClientHeight() - kFind->Height()) / 2);
}

// Prepares the frame for flags. The model is filled first because the period, the row count and
// the hidden lines are all taken from it; Restricted also removes the three menu items for
// expanding and collapsing.
void TfrSgnCfg::InitFlags(bool Restricted) {
    mExit->Visible = false;
    pnRest->Hide();
    SetAlign(alClient);
    if (Restricted) mExpand->Visible = mAllExpand->Visible = mAllCollapse->Visible = false;
    Model.InitFlags(Restricted);
    // The picker needs a full date, so the period is added to today's midnight: 0.0625 becomes
    // today at 01:30. With a zero period in the configuration it keeps the midnight set in the
    // constructor.
    if (CfgData.AdmPeriodMs() != 0) AutoDtTm->SetDateTime(std::floor(Now()) + TimeOfDay(Model.PeriodTime));
    EdFindChange(EdFind);
    // Opening leaves the first line current.
    tbCfg->TabOpen(nullptr, 0, true);
    // Has to follow TabOpen: HideLines walks the grid's own lines and can mark only those that the
    // grid already has.
    MarkGroups(0);
    tbCfg->TabCommand(kCmdRefreshLines);
    if (tbCfg->CanFocus()) tbCfg->SetFocus();
}

// Prepares the frame for colours. No lines are hidden here, and the item that expands a group in
// the flags frame is given the caption for changing a colour.
void TfrSgnCfg::InitColours() {
    SetAlign(alClient);
    mAllExpand->Visible = mAllCollapse->Visible = false;
    mExpand->Caption = "Змінити колір";
    Model.InitColours();
    tbCfg->TabOpen(nullptr, 0, true);
}

void TfrSgnCfg::ApplyFlags(uint32_t& Changed) {
    // The picker is not watched while the user edits it, so its time is fetched here, without the
    // date, before the model applies the flags.
    Model.PeriodTime = TimeOfDay(AutoDtTm->DateTime());
    Model.ApplyFlags(Changed);
}

void TfrSgnCfg::StoreColours(uint32_t& Changed) {
    Model.StoreColours(Changed);
}

void TfrSgnCfg::EdFindChange(TObject*) {
    Model.SetFindText(EdFind->Text());
    kFind->SetEnabled(Model.FindEnabled());
}

// The model decides which lines a group operation hides; the grid learns of it only through
// HideLines, so the two calls belong together.
void TfrSgnCfg::MarkGroups(int Op) {
    Model.MarkGroups(Op);
    HideLines();
}

void TfrSgnCfg::HideLines() {
    // Both limits are needed because the grid's index and the model may differ in length until the
    // index is built anew.
    for (int i = 0; i < tbCfg->LineCount() && i < Model.LineCount; ++i) {
        // The grid's index owns the hidden flags and their counts.
        const bool hidden = Model.Hidden(i);
        tbCfg->HideLine(i, hidden);
        if (!hidden) continue;
        // A hidden row is not drawn any more, so its drawing code gets no chance to take the
        // floating control away.
        if (i == Model.PeriodRow) AutoDtTm->Hide();
        if (i == Model.BackgroundRow) kDopColor->Hide();
    }
}

void TfrSgnCfg::ChooseLineColour(int Index) {
    // The index is a grid row, which in colour mode is also the index into LineColourTable; a row
    // outside the table is ignored. The table is changed in place, and only when the dialog is
    // confirmed.
    if (Index < 0 || Index >= kLineColours) return;
    ColorDialog->Color = static_cast<TColor>(LineColourTable[Index].Colour);
    if (ColorDialog->Execute()) LineColourTable[Index].Colour = static_cast<uint32_t>(ColorDialog->Color);
}

// Asks for a new index when the grid's line count differs from the model's. Other requests succeed
// without filling the record, because the cell contents come from tbCfgTabOnOutRk.
bool TfrSgnCfg::tbCfgTabRead(TObject*, TypeRead Type, TZTabIndex*, WRec*) {
    if (Type == rCreateIndex) return tbCfg->LineCount() != Model.LineCount;
    return true;
}

bool TfrSgnCfg::OnPage(int Row) const {
    for (int i = 0; i < tbCfg->PageRowCount(); ++i)
        if (tbCfg->PageLines()[static_cast<size_t>(i)] == Row) return true;
    return false;
}

void TfrSgnCfg::HideControlsOffPage() {
    if (!OnPage(Model.PeriodRow)) AutoDtTm->Hide();
    if (!OnPage(Model.BackgroundRow)) kDopColor->Hide();
}

// The grid's window may have been made after the control's: the control is lifted over it.
void TfrSgnCfg::ShowOverGrid(TControl& Control) {
    // Runs at each drawing of the row; leaving early for a visible control avoids raising and
    // showing it again every time.
    if (Control.Visible()) return;
    Control.BringToFront();
    Control.Show();
}

// Serves both passes of the grid. The hint is added only while drawing and only to the Text handed
// over, so the model's own line stays as it is.
int TfrSgnCfg::PlaceTimePicker(int Row, int Height, const TRect& Rect, ICanvas* Canvas, std::string& Text) {
    const bool on = Model.IsOn(Row);
    if (Height > 0) {
        if (on) {
            Text += ". Задайте періодичність (години:хвилини) # ";
            // Rect is relative to the grid, which begins below the find panel. A cell ending at
            // 575 with its top at 40 puts a picker 66 wide at 575 - 66 = 509 and 40 + 32 = 72.
            AutoDtTm->SetBounds(Rect.Right - AutoDtTm->Width(), Rect.Top + PnFind->Height(),
                                AutoDtTm->Width(), AutoDtTm->Height());
            ShowOverGrid(*AutoDtTm);
        } else {
            AutoDtTm->Hide();
        }
        return -1;
    }
    const int text = Canvas->TextExtent("ЙQЩ").cy;
    // With text 16 high and a picker of 23 the line is 23 high while the row is on and 16 while it
    // is off, so switching the row changes its height.
    return on && AutoDtTm->Height() > text ? AutoDtTm->Height() : text;
}

// Works in the same two passes as PlaceTimePicker, but adds no hint to the text. With text 16 high
// and a button of 25 the line is 25 high while the row is on.
int TfrSgnCfg::PlaceColourButton(int Row, int Height, const TRect& Rect, ICanvas* Canvas) {
    const bool on = Model.IsOn(Row);
    if (Height > 0) {
        if (on) {
            kDopColor->SetBounds(Rect.Right - kDopColor->Width(), Rect.Top + PnFind->Height(),
                                 kDopColor->Width(), kDopColor->Height());
            ShowOverGrid(*kDopColor);
        } else {
            kDopColor->Hide();
        }
        return -1;
    }
    const int text = Canvas->TextExtent("ЙQЩ").cy;
    return on && kDopColor->Height() > text ? kDopColor->Height() : text;
}

// Supplies one cell: the image in column 0, the text in column 1, nothing elsewhere. A Height
// above zero means drawing, otherwise the line is being measured. The result is -1 except when one
// of the two rows with a control is measured.
int TfrSgnCfg::tbCfgTabOnOutRk(TObject*, int Col, int Row, std::string& Text, TypeField&, TypeOut&,
                               u_dwPic* Pic, TZCell*, int Height, TRect Rect, ICanvas* Canvas, int&,
                               uint8_t&) {
    // Keeps a row the model does not have from reaching the model's lookups and the colour table.
    if (Row < 0 || Row >= Model.LineCount) return -1;
    if (Col == 0) {
        Pic->Pic = static_cast<uint16_t>(Model.LineImage(Row));
        return -1;
    }
    if (Col != 1) return -1;
    if (Model.ColourMode) {
        if (Height > 0) {
            Canvas->SetBrush(static_cast<TColor>(LineColourTable[Row].Colour));
            Canvas->FillRect(Rect);
        }
        Text = Model.LineText(Row);
        return -1;
    }
    Text = Model.LineText(Row);
    // Done for any text cell being drawn, since a row that has left the page is not drawn and
    // could not hide its control itself.
    if (Height > 0) HideControlsOffPage();
    if (Row == Model.PeriodRow) {
        // Reserves the control's width and 2 more, 66 + 2 = 68 at the design size. The room is
        // kept while the row is off too, so the text does not wrap differently when it is
        // switched.
        Pic->Pic = static_cast<uint16_t>(AutoDtTm->Width() + 2);
        Pic->Flags = kReserveRight;
        return PlaceTimePicker(Row, Height, Rect, Canvas, Text);
    }
    if (Row == Model.BackgroundRow) {
        Pic->Pic = static_cast<uint16_t>(kDopColor->Width() + 2);
        Pic->Flags = kReserveRight;
        return PlaceColourButton(Row, Height, Rect, Canvas);
    }
    return -1;
}

TRefreshMode TfrSgnCfg::tbCfgTabOnKey(TObject*, uint16_t Key) {
    const int r = CurrentRow();
    int lineToShow = tbCfg->TargetLine();
    SgnCfgAction action = SgnCfgAction::None;
    // The model may change the line to show and the action through its reference arguments. The
    // row was read before, so a colour choice applies to the row on which the key was pressed.
    const TRefreshMode mode = Model.OnKey(Key, r, lineToShow, action);
    if (!Model.ColourMode) HideLines();
    // Written back after the lines are hidden or shown again, so the target is set against the new
    // state of the grid.
    tbCfg->SetTargetLine(lineToShow);
    switch (action) {
    case SgnCfgAction::ChooseColour:
        ChooseLineColour(r);
        tbCfg->SetCurColumn(0);
        break;
    case SgnCfgAction::ReturnToFlags:
        // Undoes kDopColorClick. Both models leave colour mode, because kDopColorClick set it in
        // both and a flags frame still in that mode would draw its rows as colours. Without a
        // partner nothing happens.
        if (TfrSgnCfg* flags = FlagsPartner) {
            flags->mAllExpand->Visible = flags->mAllCollapse->Visible = true;
            flags->mExpand->Caption = "Розгорнути";
            flags->mExit->Visible = false;
            flags->Model.ColourMode = false;
            Model.ColourMode = false;
            Hide();
            flags->Show();
            flags->tbCfg->SetShapCellText(1, kFlagsHeader);
            flags->tbCfg->SetTabType(true);
            flags->tbCfg->ColumnLock = 0;
            flags->tbCfg->TabCommand(kCmdResetRows);
            if (flags->tbCfg->CanFocus()) flags->tbCfg->SetFocus();
        }
        break;
    case SgnCfgAction::None:
        break;
    }
    return mode;
}

void TfrSgnCfg::tbCfgTabOnClick(TObject*, int NumIndex, int Col) {
    // The model judges from the row and the column whether a click is a switch; if so, it takes
    // the same path as the Ins key.
    if (Model.ClickSwitches(NumIndex, Col)) tbCfg->TabCommand(kCmdSetSgn);
}

void TfrSgnCfg::tbCfgTabOnDblClick(TObject*, int NumIndex, int) {
    // The key depends on the row alone, so a double click does the same in each column.
    tbCfg->TabCommand(Model.DoubleClickKey(NumIndex));
}

SgnCfgMenu TfrSgnCfg::MenuOfCurrentRow() const {
    // Filled with the present captions and states first, so whatever the model leaves untouched
    // for this row stays as it was.
    SgnCfgMenu menu{mExpand->Caption, mSetSgn->Caption,    mExpand->Enabled,
                    mSetSgn->Enabled, mAllExpand->Enabled, mAllCollapse->Enabled};
    Model.Popup(CurrentRow(), menu);
    return menu;
}

// Used by the popup and by the grid's own request before keys. Captions are left out, as they
// matter only when the menu opens.
void TfrSgnCfg::EnableMenuItems(const SgnCfgMenu& Menu) {
    mExpand->Enabled = Menu.ExpandEnabled;
    mSetSgn->Enabled = Menu.SetSgnEnabled;
    mAllExpand->Enabled = Menu.AllExpandEnabled;
    mAllCollapse->Enabled = Menu.AllCollapseEnabled;
}

void TfrSgnCfg::PMPopup(TObject*) {
    const SgnCfgMenu menu = MenuOfCurrentRow();
    mExpand->Caption = menu.ExpandCaption;
    mSetSgn->Caption = menu.SetSgnCaption;
    EnableMenuItems(menu);
}

void TfrSgnCfg::mExpandClick(TObject*) {
    tbCfg->TabCommand(kCmdExpand);
}

void TfrSgnCfg::mSetSgnClick(TObject*) {
    tbCfg->TabCommand(kCmdSetSgn);
}

void TfrSgnCfg::mAllExpandClick(TObject*) {
    tbCfg->TabCommand(kCmdAllExpand);
}

void TfrSgnCfg::mAllCollapseClick(TObject*) {
    tbCfg->TabCommand(kCmdAllCollapse);
}

void TfrSgnCfg::mExitClick(TObject*) {
    tbCfg->TabCommand(kCmdExit);
}

// Runs in the flags frame and puts the colour frame in its place. Both models are switched to
// colour mode, and the way back to the flags becomes visible in the other frame's menu.
void TfrSgnCfg::kDopColorClick(TObject*) {
    TfrSgnCfg* colours = ColourPartner;
    if (colours == nullptr) return;
    Hide();
    colours->Show();
    colours->tbCfg->SetShapCellText(1, kColoursHeader);
    Model.ColourMode = true;
    colours->Model.ColourMode = true;
    colours->mAllExpand->Visible = colours->mAllCollapse->Visible = false;
    colours->mExpand->Caption = "Змінити колір";
    colours->mExit->Visible = true;
    colours->tbCfg->SetTabType(false);
    colours->tbCfg->ColumnLock = 1;
    if (colours->tbCfg->CanFocus()) colours->tbCfg->SetFocus();
}

void TfrSgnCfg::Restore1Click(TObject*) {
    Model.RestoreColours();
    // The model changes the colours without the grid knowing, so the lines have to be drawn again.
    tbCfg->TabCommand(kCmdRefreshLines);
}

void TfrSgnCfg::kFindClick(TObject*) {
    const int row = Model.FindNext();
    if (row < 0) return;
    // The row found may lie in a collapsed group, so all groups are opened first. The target line
    // is set after that, because tbCfgTabOnKey writes the target line as well.
    tbCfg->TabCommand(kCmdAllExpand);
    tbCfg->SetTargetLine(row);
    tbCfg->TabCommand(kCmdShowLine);
}

void TfrSgnCfg::EdFindKeyPress(TObject* Sender, char& Key) {
    if (Key == '\r') {
        // Clearing the character marks Enter as handled, so the edit does not process it after the
        // search.
        Key = 0;
        kFindClick(Sender);
    }
}
