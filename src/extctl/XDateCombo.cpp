/*
 * Joins a masked edit, a drop-down button, an optional check box and a month popup into one date
 * value. A date typed, picked in the month page or set by the program reaches the edit as text,
 * and EditChange parses that text into selDate_ and sSelDate_. UpdateLayout places the parts and,
 * the first time, also installs the mask, the change handler and today's date. FCheckBox is null
 * while no check box is in use and FMonthPage until the first drop-down. FSetDate keeps the date
 * last set by the program, which IsDateChanged compares with selDate_.
 */
#include "extctl/XDateCombo.h"

#include <cmath>

#include "controls/ZButton.h"
#include "controls/core/ImageNumbers.h"
#include "extctl/XMonthPage.h"
#include "extctl/dates/DateText.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Graphics.h"
#include "ui/MaskEdit.h"

namespace {

// What blanks the date in the edit.
const std::string EmptyDateText;

// The whole part of a TDateTime is the day and the fraction the time, so 45000.75 becomes 45000.
TDateTime Today() {
    return std::floor(Now());
}

} // namespace

SIZE GetCheckGlyphSize() {
    SIZE size{16, 16};
    SystemCheckBoxGlyphSize(size);
    return size;
}

bool IsWindowUncovered(HWND w) {
    RECT mine;
    GetWindowRect(w, &mine);
    // GW_HWNDPREV steps towards the top of the z-order. IntersectRect fails on an empty
    // intersection, so windows that merely touch at an edge do not count as overlapping.
    for (HWND above = GetWindow(w, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT r, overlap;
        if (IsWindowVisible(above) && GetWindowRect(above, &r) && IntersectRect(&overlap, &mine, &r))
            return false;
    }
    return true;
}

TXDateCombo::TXDateCombo(TComponent* AOwner) : TCustomControl(AOwner) {
    FEdit = new TMaskEdit(this);
    FButton = new TZButton(this);
    FPopupForm = new TForm(this);
    // Closing only hides the form, so the month page on it survives for the next drop-down.
    FPopupForm->OnClose = [](TObject*, TCloseAction& Action) { Action = caHide; };
    // Uses FMonthPage unchecked: the popup may be shown only after DropDownClick has created the
    // page.
    FPopupForm->OnShow = [this](TObject*) {
        FPopupForm->SetClientSize(FMonthPage->Width(), FMonthPage->Height());
        FMonthPage->SetFocus();
    };
    FPopupForm->SetBorderStyle(bsNone);
    FPopupForm->SetFormStyle(fsStayOnTop);
    FEdit->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { EditKeyDown(s, k, sh); };
    FEdit->OnDblClick = [this](TObject* s) { EditDblClick(s); };
    SetBounds(Left(), Top(), FEdit->Width(), FEdit->Height());
    FEdit->SetAlign(alClient);
    FButton->SetImageNo(eil16x16_DArrow);
}

TXDateCombo::~TXDateCombo() {
    // The children go with the combo; no change may reach a half-destroyed combo.
    FEdit->OnChange = nullptr;
    // Done here, not left to the base destructor, because by then the members that the parts'
    // handlers reach through this would be gone.
    DestroyComponents();
}

void TXDateCombo::UpdateLayout() {
    FEdit->SetBounds(0, 0, Width(), Height());
    if (!FLaidOut) {
        FEdit->SetParent(this);
        FEdit->Font().SetName("Arial");
        FButton->SetParent(this);
        FLaidOut = true;
        FButton->OnClick = [this](TObject* s) { DropDownClick(s); };
    }
    const int h = FEdit->ClientHeight();
    // A square as high as the edit's client area, 2 pixels from the right end: with an edit 120
    // wide and h 17 it starts at 101.
    FButton->SetBounds(FEdit->Width() - h - 2, (Height() - h) / 2, h, h);
    // Over the edit, whose margin leaves it room.
    FButton->BringToFront();
    PlaceCheckBox();
    // An empty mask marks the first layout. The mask goes in before OnChange is connected, so
    // setting it reports no change.
    if (FEdit->EditMask().empty()) {
        FEdit->SetEditMask("!99/99/9999;0; ");
        UpdateMargins();
        FEdit->OnChange = [this](TObject* s) { EditChange(s); };
        // SetSelDate calls UpdateLayout again; the mask is set by now, so the nested call skips
        // this block and the recursion ends.
        SetSelDate(Today());
        ChkBxClick(this);
        return;
    }
    UpdateMargins();
}

void TXDateCombo::PlaceCheckBox() {
    if (!FCheckBox) return;
    const int border = (Height() - FEdit->ClientHeight()) / 2;
    const SIZE glyph = GetCheckGlyphSize();
    int w = glyph.cx, h = glyph.cy;
    // A glyph too tall for the edit is shrunk to a square. With a height of 21 and a client height
    // of 17 the border is 2, so a 16-pixel glyph exceeds 15 and becomes 14 x 14.
    if (glyph.cy > FEdit->ClientHeight() - border) {
        h = FEdit->ClientHeight() - border - 1;
        w = h;
    }
    FCheckBox->SetBounds(FEdit->Left() + 2, FEdit->Top() + (Height() - h) / 2, w, h);
    FCheckBox->SetParentColor(false);
    FCheckBox->SetColor(clWindow);
    // SetUseCheckBox creates the box without a handler and relies on this line to connect it.
    FCheckBox->OnClick = [this](TObject* s) { ChkBxClick(s); };
    FCheckBox->SetParent(this);
    FCheckBox->BringToFront();
}

// Keeps the text from running under the check box and the button, which lie over the edit. Call it
// after either changes size or the check box comes or goes.
void TXDateCombo::UpdateMargins() {
    FEdit->SetMargins(FCheckBox ? FCheckBox->Width() + 2 : 0, FButton->Width() + 2);
}

// Only text that parses moves selDate_ and sSelDate_; bad text leaves the last good date in place
// and sets FBadDate, which makes GetsSelDate answer "". FSetDate is left alone, so that
// IsDateChanged can notice an edit.
void TXDateCombo::EditChange(TObject*) {
    FBadDate = false;
    try {
        const TEditDate d = ParseEditDate(FEdit->EditText());
        FBadDate = d.Bad;
        if (!FBadDate) {
            FEdit->Font().SetColor(clWindowText);
            UpdateMargins();
            selDate_ = EncodeDate(d.Year, d.Month, d.Day);
            sSelDate_ = DateToDmy(selDate_);
        }
    } catch (const std::exception&) {
        // When EncodeDate throws, selDate_ has not been assigned yet and keeps its old value; the
        // colour set above is turned red below.
        FBadDate = true;
    }
    if (FBadDate) {
        FEdit->Font().SetColor(clRed);
        UpdateMargins();
    }
    if (OnChange) OnChange(this);
}

void TXDateCombo::SetSelDate(TDateTime Value) {
    // Setting the same value again returns before the edit is touched and before OnChange can
    // fire.
    if (Value == selDate_) return;
    selDate_ = Value;
    FSetDate = Value;
    sSelDate_ = DateToDmy(Value);
    UpdateLayout();
    if (FCheckBox && !FCheckBox->Checked()) {
        FEdit->SetText(EmptyDateText);
        return;
    }
    FEdit->SetText(sSelDate_);
    EditChange(this);
}

std::string TXDateCombo::GetsSelDate() const {
    if ((FCheckBox && !FCheckBox->Checked()) || FBadDate) return {};
    return sSelDate_;
}

void TXDateCombo::SetsSelDate(const std::string& Value) {
    // The same text is still written again while the edit holds a bad date, so that the bad text
    // gets replaced.
    if (Value == sSelDate_ && !FBadDate) return;
    sSelDate_ = Value;
    UpdateLayout();
    if (!FCheckBox || FCheckBox->Checked()) {
        FEdit->SetText(sSelDate_);
        EditChange(this);
    } else {
        FEdit->SetText(EmptyDateText);
    }
    // Taken last, because selDate_ changes only once EditChange has parsed the new text.
    FSetDate = selDate_;
}

// False without a check box too, although the date is then in force.
bool TXDateCombo::GetChecked() const {
    return FCheckBox && FCheckBox->Checked();
}

void TXDateCombo::SetChecked(bool Value) {
    // Checking creates a missing check box, while unchecking without one does nothing.
    if (Value && !FCheckBox) SetUseCheckBox(true);
    if (FCheckBox && FCheckBox->Checked() != Value) FCheckBox->SetChecked(Value);
}

void TXDateCombo::SetUseCheckBox(bool Value) {
    if (Value == useCheckBox_) return;
    useCheckBox_ = Value;
    if (Value) {
        FCheckBox = new TCheckBox(this);
        PlaceCheckBox();
    } else {
        delete FCheckBox;
        // Must be null before UpdateLayout, since PlaceCheckBox and UpdateMargins test the pointer
        // before using it.
        FCheckBox = nullptr;
    }
    UpdateLayout();
    UpdateMargins();
    // Brings the edit and button into line with the new state: removing an unchecked box enables
    // them again, and adding an unchecked one blanks and disables them.
    ChkBxClick(this);
}

void TXDateCombo::ChkBxClick(TObject* Sender) {
    if (!FCheckBox || FCheckBox->Checked()) {
        FEdit->SetEnabled(true);
        FButton->SetEnabled(true);
        // Only a click on the box itself moves the date to today; internal calls pass the combo as
        // Sender and keep the date.
        if (Sender == FCheckBox) sSelDate_ = DateToDmy(Now());
        FEdit->SetText(sSelDate_);
    } else {
        FEdit->SetText(EmptyDateText);
        FEdit->SetEnabled(false);
        FButton->SetEnabled(false);
        if (FPopupForm->Visible()) HidePopup();
    }
    if (OnChkBxClick) OnChkBxClick(this);
}

bool TXDateCombo::IsDateChanged() const {
    return !(selDate_ == FSetDate);
}

uint16_t TXDateCombo::GetPackedDate() const {
    return PackedDateOf(selDate_);
}

void TXDateCombo::SetFocus() {
    FEdit->SetFocus();
}

void TXDateCombo::Resize() {
    UpdateLayout();
}

void TXDateCombo::ChangeScale(int M, int D) {
    TCustomControl::ChangeScale(M, D);
    if (HandleAllocated()) {
        PlaceCheckBox();
        UpdateMargins();
    }
}

void TXDateCombo::EnabledChanged() {
    // The combo's own window and the check box stay enabled, so the date can still be switched on.
    if (!HandleAllocated()) return;
    FEdit->SetEnabled(Enabled());
    FButton->SetEnabled(Enabled());
}

void TXDateCombo::FontChanged() {
    if (!HandleAllocated()) return;
    // Only the height is passed on: the typeface stays the one UpdateLayout chose, and the colour
    // belongs to EditChange.
    FEdit->Font().SetHeight(Font().Height());
    PlaceCheckBox();
    UpdateMargins();
}

void TXDateCombo::EditKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    // The handler runs first and gets Key by reference, so it can clear the key to keep Enter from
    // dropping the month page down.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == VK_RETURN) DropDownClick(FButton);
}

void TXDateCombo::EditDblClick(TObject*) {
    bool ret = false;
    if (OnDblClick) OnDblClick(this, ret);
    if (ret) DropDownClick(FButton);
}

// Works as a toggle: a hidden popup is placed and shown, a visible uncovered one is hidden, and a
// visible one that another window overlaps is brought forward by the last block.
void TXDateCombo::DropDownClick(TObject*) {
    bool show = false;
    if (!FMonthPage) {
        FMonthPage = new TXMonthPage(this, true);
        FMonthPage->SetParent(FPopupForm);
        FMonthPage->OnSelectDate = [this](TObject* s, TDateTime d, const std::string& dmy, bool& hide) {
            MonthSelectDate(s, d, dmy, hide);
        };
        FMonthPage->BuildPage();
        // The size must be known before PlacePopup, which uses it to align the popup right or put
        // it above the combo.
        FPopupForm->SetClientSize(FMonthPage->Width(), FMonthPage->Height());
        FMonthPage->SetDate(selDate_);
        PlacePopup();
        show = true;
    } else if (!FPopupForm->Visible()) {
        PlacePopup();
        FMonthPage->SetDate(selDate_);
        show = true;
    } else if (IsWindowUncovered(FPopupForm->Handle())) {
        HidePopup();
    }
    if (show) {
        // ShowModal returns only after the popup has closed, so the caret and selection are saved
        // across it and put back once the edit has the focus.
        const int start = FEdit->SelStart();
        const int length = FEdit->SelLength();
        FPopupForm->ShowModal();
        FEdit->SetFocus();
        FEdit->SetSelStart(start);
        FEdit->SetSelLength(length);
    }
    if (FPopupForm->Visible()) {
        FPopupForm->BringToFront();
        FMonthPage->SetDate(selDate_);
        FMonthPage->SetFocus();
    }
}

void TXDateCombo::HidePopup() {
    // A modal popup is closed, which ends its loop; closing only hides it.
    if (FPopupForm->Modal())
        FPopupForm->Close();
    else
        FPopupForm->Hide();
}

// The picked day enters as text and so passes the same check as typing; selDate_ is not set from
// the date passed in.
void TXDateCombo::MonthSelectDate(TObject*, TDateTime, const std::string& dmy, bool& bHideOnSelect) {
    bHideOnSelect = false;
    FEdit->SetText(dmy);
    if (FPopupForm->Visible()) FMonthPage->SetFocus();
}

void TXDateCombo::PlacePopup() {
    // The window itself knows where its client area lies on the screen, the form's frame included.
    POINT origin{0, 0};
    POINT centre{Width() / 2, Height() / 2};
    ::ClientToScreen(Handle(), &origin);
    ::ClientToScreen(Handle(), &centre);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int midX = area.right / 2, midY = area.bottom / 2;
    // The right and bottom edges are excluded, so a centre exactly on a middle line belongs to the
    // right or lower quadrant alone.
    auto in = [&centre](int l, int t, int r, int b) {
        return centre.x >= l && centre.x < r && centre.y >= t && centre.y < b;
    };
    const int below = origin.y + Height();
    const int above = origin.y - FPopupForm->Height();
    // Lines up the right edges: a combo at 1500, 120 wide, with a popup 200 wide gives 1420.
    const int rightAligned = origin.x + Width() - FPopupForm->Width();
    if (in(area.left, area.top, midX, midY))
        FPopupForm->SetBounds(origin.x, below, FPopupForm->Width(), FPopupForm->Height());
    else if (in(midX, area.top, area.right, midY))
        FPopupForm->SetBounds(rightAligned, below, FPopupForm->Width(), FPopupForm->Height());
    else if (in(area.left, midY, midX, area.bottom))
        FPopupForm->SetBounds(origin.x, above, FPopupForm->Width(), FPopupForm->Height());
    else if (in(midX, midY, area.right, area.bottom))
        FPopupForm->SetBounds(rightAligned, above, FPopupForm->Width(), FPopupForm->Height());
}
