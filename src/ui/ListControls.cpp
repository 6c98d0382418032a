/*
 * Wraps the system's combo box and list box. CreateParams picks the window styles, InitWindow puts
 * the items and the selection into a new window, and Dispatch turns reflected notifications into
 * stored state and events. Both controls share one owner-draw path: HandleOwnerDraw binds the
 * control's canvas to the item's DC and calls DrawItem, which ends in the user's handler or in
 * plain text painting. Fields such as the item index hold the state while there is no window.
 */
#include "ui/ListControls.h"

#include "os/win32/Wide.h"

// Leaves the chosen colours in the brush and font, so text drawn afterwards on the same canvas
// matches the background.
void FillItemBackground(TCanvas& Canvas, const RECT& Rect, TOwnerDrawState State, TColor Color,
                        TColor TextColor) {
    const bool selected = (State & ODS_SELECTED) != 0;
    Canvas.Brush().SetColor(selected ? clHighlight : Color);
    Canvas.Font().SetColor(selected ? clHighlightText : TextColor);
    Canvas.FillRect(Rect);
}

namespace {

// Paints an item through the control's drawing handler, or without one as text on the selection
// colours.
void DrawListItem(TWinControl& control, const TDrawItemEvent& onDraw, TCanvas& canvas, TListItems& items,
                  int index, const RECT& r, TOwnerDrawState state) {
    // A handler takes over the whole item: neither background nor focus rectangle is drawn for it.
    if (onDraw) {
        onDraw(&control, index, r, state);
        return;
    }
    FillItemBackground(canvas, r, state, clWindow, clWindowText);
    // A negative index, as for a combo box with nothing selected, has no string to look up and
    // paints as an empty row.
    canvas.TextOut(r.left + 2, r.top, index >= 0 ? items[index] : std::string());
    if (state & ODS_FOCUS) canvas.DrawFocusRect(r);
}

// Binds a canvas to an item's DC for one drawing.
class ItemCanvas {
public:
    // Font and brush style are set again for each item, so what a handler changed while drawing
    // one does not carry over to the next.
    ItemCanvas(TCanvas& canvas, HDC dc, const TFont& font) : canvas_(canvas) {
        canvas_.SetHandle(dc);
        canvas_.Font().Assign(font);
        canvas_.Brush().SetStyle(bsSolid);
    }
    // The DC is lent for this one message; letting go of it also gives it back the objects it held
    // before.
    ~ItemCanvas() { canvas_.SetHandle(nullptr); }
    ItemCanvas(const ItemCanvas&) = delete;
    ItemCanvas& operator=(const ItemCanvas&) = delete;

private:
    TCanvas& canvas_;
};

// The owner-draw notifications reflected to a list control: an item painted on the control's
// canvas, an item's height measured (by OnMeasure when the rows vary). False for other messages.
bool HandleOwnerDraw(TWinControl& control, TMessage& m, TCanvas& canvas, int itemHeight, bool variable,
                     const TMeasureItemEvent& onMeasure,
                     const std::function<void(int, const RECT&, TOwnerDrawState)>& draw) {
    // The system sends these messages to the parent window; here they arrive reflected, with
    // CN_BASE added.
    if (m.Msg == CN_BASE + WM_DRAWITEM) {
        auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        ItemCanvas bind(canvas, d.hDC, control.Font());
        draw(static_cast<int>(d.itemID), d.rcItem, d.itemState);
    } else if (m.Msg == CN_BASE + WM_MEASUREITEM) {
        auto& mi = *reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        // Starts as the fixed height, which stands when the rows do not vary or no handler is set.
        int h = itemHeight;
        // A combo box asks for its edit field as item -1.
        if (variable && onMeasure && static_cast<int>(mi.itemID) >= 0)
            onMeasure(&control, static_cast<int>(mi.itemID), h);
        mi.itemHeight = static_cast<UINT>(h);
    } else {
        return false;
    }
    // TRUE tells the system that the message was handled.
    m.Result = TRUE;
    return true;
}

} // namespace

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(*this, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT) {
    SetBounds(0, 0, 145, 21);
    TabStop = true;
    SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"COMBOBOX";
    p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (style_) {
    case csDropDown:
        p.Style |= CBS_DROPDOWN;
        break;
    case csSimple:
        p.Style |= CBS_SIMPLE;
        break;
    case csDropDownList:
        p.Style |= CBS_DROPDOWNLIST;
        break;
    case csOwnerDrawFixed:
        // Without CBS_HASSTRINGS an owner-drawn box would store just a data value for an item and
        // not its text.
        p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        break;
    case csOwnerDrawVariable:
        p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
        break;
    }
}

void TComboBox::InitWindow() {
    TWinControl::InitWindow();
    // The items must be in before CB_SETCURSEL below, which can select only an item that exists.
    items_.FillWindow();
    // With rows of one height, index 0 sets the height of all list items; the closed field would
    // be index -1.
    if (style_ == csOwnerDrawFixed) SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, itemHeight_);
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
    // What is typed goes to the edit the system puts inside a drop-down box: it must reach this
    // control's key handling as keys sent to the box itself do.
    COMBOBOXINFO info{};
    // The system checks this size and fails the call when it is not set.
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(Handle(), &info) && info.hwndItem != Handle()) AdoptInnerWindow(info.hwndItem);
    // The system gives the closed box the height of its font.
    RECT r;
    GetWindowRect(Handle(), &r);
    height_ = r.bottom - r.top;
}

void TComboBox::SetStyle(TComboBoxStyle v) {
    // The system reads the combo box type when the window is created, so a real change needs a new
    // window, and an equal value must not cost one.
    if (style_ == v) return;
    style_ = v;
    RecreateWnd();
}

void TComboBox::SetItemIndex(int v) {
    // An index outside the list clears the selection: with 3 items, both 3 and -5 become -1.
    if (v < -1 || v >= items_.Count()) v = -1;
    itemIndex_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(v), 0);
    // CB_SETCURSEL sends no notification to the parent, so the text is stored here, and neither
    // OnSelect nor OnChange runs.
    StoreText(v >= 0 ? items_[v] : std::string());
}

void TComboBox::SetItemHeight(int v) {
    itemHeight_ = v;
    // With rows of varying height the value serves instead as the starting height when an item is
    // measured.
    if (HandleAllocated() && style_ == csOwnerDrawFixed) SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, v);
}

bool TComboBox::DroppedDown() {
    return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool v) {
    SendMessageW(Handle(), CB_SHOWDROPDOWN, v, 0);
}

void TComboBox::Change() {
    // Set before the handler runs; Select reads it to tell whether the current choice has been
    // reported.
    changed_ = true;
    if (OnChange) OnChange(this);
}

void TComboBox::Select() {
    if (OnSelect) OnSelect(this);
    // A choice is one change, also when the click already reported it.
    if (!changed_) Change();
}

void TComboBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    DrawListItem(*this, OnDrawItem, canvas_, items_, Index, Rect, State);
}

void TComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // The inherited answer comes first, as the flag is added to its result.
        TWinControl::Dispatch(m);
        // A dropped list takes Enter and Esc to close itself, as the system's combo box does.
        if ((m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) && DroppedDown()) m.Result |= DLGC_WANTALLKEYS;
        return;
    case CN_BASE + WM_COMMAND:
        switch (HIWORD(m.WParam)) {
        case CBN_SELCHANGE: {
            // At this notification the box's own text may still be the old one, so the text is
            // taken from the items. Index and text are stored before the events, whose handlers
            // then see the new choice.
            itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
            StoreText(itemIndex_ >= 0 ? items_[itemIndex_] : std::string());
            // The click first, then the selection.
            changed_ = false;
            Click();
            Select();
            break;
        }
        case CBN_EDITCHANGE:
            StoreText(os::Narrow(WindowWideText(Handle())));
            // Typed text counts as no item, even when it equals one; this is set before Change so
            // that the handler sees it.
            itemIndex_ = -1;
            Change();
            break;
        case CBN_DROPDOWN:
            if (OnDropDown) OnDropDown(this);
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp) OnCloseUp(this);
            break;
        default:
            break;
        }
        // Command notifications end here and do not reach the inherited Dispatch.
        return;
    default:
        break;
    }
    // Whatever is not an owner-draw message goes on to the inherited handling.
    if (!HandleOwnerDraw(
            *this, m, canvas_, itemHeight_, style_ == csOwnerDrawVariable, OnMeasureItem,
            [this](int Index, const RECT& Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); }))
        TWinControl::Dispatch(m);
}

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(*this, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT) {
    SetBounds(0, 0, 121, 97);
    TabStop = true;
    SetColor(clWindow);
}

void TListBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"LISTBOX";
    // LBS_NOTIFY makes the list box report the selection changes and double clicks Dispatch waits
    // for; LBS_NOINTEGRALHEIGHT keeps the given height instead of cutting it to whole rows.
    p.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (borderStyle_ != bsNone) p.ExStyle |= WS_EX_CLIENTEDGE;
    if (style_ == lbOwnerDrawFixed) p.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (style_ == lbOwnerDrawVariable) p.Style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
}

void TListBox::InitWindow() {
    TWinControl::InitWindow();
    if (style_ == lbOwnerDrawFixed) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
    // Selection and top row refer to items, so the list is filled before both are set.
    items_.FillWindow();
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
    SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(topIndex_), 0);
}

// Reads the live values into the fields from which InitWindow restores them in a new window.
void TListBox::SaveWindowState() {
    itemIndex_ = ItemIndex();
    topIndex_ = TopIndex();
}

void TListBox::SetStyle(TListBoxStyle v) {
    if (style_ == v) return;
    style_ = v;
    RecreateWnd();
}

void TListBox::SetBorderStyle(TBorderStyle v) {
    if (borderStyle_ == v) return;
    borderStyle_ = v;
    RecreateWnd();
}

int TListBox::ItemIndex() {
    // While a window exists it has the last word, and the field is refreshed from it; without one
    // the stored value is returned.
    if (HandleAllocated()) itemIndex_ = static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
    return itemIndex_;
}

void TListBox::SetItemIndex(int v) {
    itemIndex_ = v;
    // Setting the selection this way sends no LBN_SELCHANGE, so Click does not run.
    if (HandleAllocated()) SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(v), 0);
}

int TListBox::TopIndex() {
    // The user's scrolling changes just the window, so the field may be behind until it is read
    // here.
    if (HandleAllocated()) topIndex_ = static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0));
    return topIndex_;
}

void TListBox::SetTopIndex(int v) {
    topIndex_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(v), 0);
}

void TListBox::SetItemHeight(int v) {
    itemHeight_ = v;
    if (HandleAllocated() && style_ == lbOwnerDrawFixed) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, v);
}

int TListBox::ItemAtPos(POINT p, bool Existing) {
    // The point is in client coordinates. The low word of the answer is the nearest item, the high
    // word is 1 when the point lies outside the client area.
    LRESULT r = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    int index = LOWORD(r);
    if (HIWORD(r) && Existing) return -1;
    // In an empty list no index is below the count, so the answer is -1.
    return index < items_.Count() ? index : -1;
}

RECT TListBox::ItemRect(int Index) {
    RECT r{0, 0, 0, 0};
    // The rectangle comes back in client coordinates, the same that ItemAtPos takes.
    SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
    return r;
}

void TListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    DrawListItem(*this, OnDrawItem, canvas_, items_, Index, Rect, State);
}

void TListBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_BASE + WM_COMMAND:
        if (HIWORD(m.WParam) == LBN_SELCHANGE) {
            // Stored before Click, so the field already holds the new selection when the handler
            // runs.
            itemIndex_ = static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
            Click();
        } else if (HIWORD(m.WParam) == LBN_DBLCLK) {
            DblClick();
        }
        // Other command notifications are dropped here.
        return;
    default:
        break;
    }
    if (!HandleOwnerDraw(
            *this, m, canvas_, itemHeight_, style_ == lbOwnerDrawVariable, OnMeasureItem,
            [this](int Index, const RECT& Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); }))
        TWinControl::Dispatch(m);
}
