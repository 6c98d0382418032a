/*
 * Keeps a list box's selection, horizontal extent and scrolling in step. The vertical scroll bar,
 * and the wheel when SelOnScroll is set, move the selection here and then send the list the same
 * notification as a user's choice, so CNCommand is their common way to onChange_. SelectIndex is
 * the program's way in and calls onChange_ directly. fLastIdx_ carries the previous index from one
 * change to the next.
 */
#include "extctl/XListBox.h"

#include "controls/FontMetrics.h"

TXListBox::TXListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TXListBox::CreateParams(TCreateParams& Params) {
    TListBox::CreateParams(Params);
    // The horizontal bar appears once the extent passes the width.
    Params.Style |= WS_HSCROLL;
}

int TXListBox::ScrollWidth() {
    return HandleAllocated() ? static_cast<int>(SendMessageW(Handle(), LB_GETHORIZONTALEXTENT, 0, 0)) : 0;
}

// Fits the extent to the one item at Index, not to the widest. Borders and a vertical bar are
// added as Width less ClientWidth: a text of 200 in a list 150 wide with 129 of client gives 200 +
// 21 + 5 = 226. An Index of -1 leaves the extent alone.
void TXListBox::FixHScroll(int Index) {
    if (Index == -1 || !HandleAllocated()) return;
    const int w = Index >= 0 && Index < Items().Count() ? GetTextWidth(Font(), Items()[Index]) : 0;
    SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(w + (Width() - ClientWidth()) + 5), 0);
}

void TXListBox::SelectIndex(int NewIdx, bool bFixHScroll) {
    const int old = ItemIndex();
    fLastIdx_ = old;
    SetItemIndex(NewIdx);
    if (onChange_) {
        int o = old;
        // The handler may change the index, the old index and the scroll flag. Unlike in
        // CNCommand, the extent then follows the redirected index.
        onChange_(this, NewIdx, o, bFixHScroll);
        if (NewIdx != ItemIndex()) SetItemIndex(NewIdx);
        fLastIdx_ = o;
    }
    if (bFixHScroll) FixHScroll(NewIdx);
}

void TXListBox::CNCommand(TMessage& Message) {
    // The base runs first, so its own click handling is over before onChange_ hears of the change.
    TListBox::Dispatch(Message);
    switch (HIWORD(Message.WParam)) {
    case LBN_SELCHANGE: {
        const int selected = ItemIndex();
        bool fix = true;
        if (onChange_) {
            int n = selected, o = fLastIdx_;
            onChange_(this, n, o, fix);
            if (n != selected) SetItemIndex(n);
            // The handler decides through o what the next change will report as the old index.
            fLastIdx_ = o;
        } else {
            fLastIdx_ = selected;
        }
        // The extent follows the item the user chose, whatever the handler redirected to.
        if (fix) FixHScroll(selected);
        break;
    }
    case LBN_SETFOCUS:
        FixHScroll(ItemIndex());
        break;
    default:
        break;
    }
}

// Set the item index before calling: CNCommand reads the new selection back from the list.
void TXListBox::NotifySelChange() {
    const int id = static_cast<int>(GetWindowLongW(Handle(), GWL_ID)) & 0xFFFF;
    // As the parent hands a control's WM_COMMAND back to it: the base's OnClick, then the change.
    Perform(CN_BASE + WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<intptr_t>(Handle()));
}

// True means the message is used up, even at either end or without a selection. Each message moves
// one item, however large the delta.
bool TXListBox::ListMouseWheel(int WheelDelta) {
    if (!SelOnScroll) return false;
    const int index = ItemIndex();
    if (Items().Count() == 0 || index == -1) return true;
    if (WheelDelta < 0) {
        if (index + 1 < Items().Count()) {
            SetItemIndex(index + 1);
            NotifySelChange();
        }
    } else if (index > 0) {
        SetItemIndex(index - 1);
        NotifySelChange();
    }
    return true;
}

int TXListBox::ItemHeightOf(int Index) {
    if (Style() != lbOwnerDrawVariable) return ItemHeight();
    return static_cast<int>(SendMessageW(Handle(), LB_GETITEMHEIGHT, static_cast<WPARAM>(Index), 0));
}

// Returns the new top item and puts the selection that goes with it in Idx, where -1 stays -1. An
// item counts only while its height is less than the space left, so one row stays in view: with
// 20-pixel rows in 100 pixels, paging up from top 10 gives top 6 and Idx 9.
int TXListBox::PageTopIndex(bool Up, int& Idx) {
    int free = ClientHeight();
    int top = TopIndex();
    Idx = ItemIndex();
    if (Up) {
        if (Idx != -1) Idx = top > 0 ? top - 1 : 0;
        while (top != 0) {
            const int h = ItemHeightOf(top - 1);
            if (h >= free) break;
            free -= h;
            --top;
        }
        FitFirstPage(top, Idx);
    } else {
        const int last = Items().Count() - 1;
        while (top < last) {
            const int h = ItemHeightOf(top + 1);
            if (h >= free) break;
            free -= h;
            ++top;
        }
        if (Idx != -1) Idx = top;
        FitLastPage(top, Idx);
    }
    return top;
}

// Acts only when the page reached the top of the list. With 20-pixel rows in 100 pixels, pos gets
// to 4 and Idx becomes 3.
void TXListBox::FitFirstPage(int& Top, int& Idx) {
    if (Idx == -1 || Top != 0) return;
    int free = ClientHeight();
    int pos = 0;
    const int last = Items().Count() - 1;
    int a = -1;
    while (pos < last) {
        const int h = ItemHeightOf(pos + 1);
        if (h >= free) break;
        free -= h;
        ++a;
        ++pos;
    }
    Idx = a;
}

// Changes Top and Idx only if the last item is reached from Top. With 20 rows of 20 pixels in 100,
// a Top of 19 goes back to 15, and rows 15 to 19 fill the list.
void TXListBox::FitLastPage(int& Top, int& Idx) {
    int free = ClientHeight();
    int pos = Top;
    int sel = Idx;
    const int last = Items().Count() - 1;
    bool atEnd = false;
    for (;;) {
        if (pos >= last) {
            atEnd = true;
            break;
        }
        const int h = ItemHeightOf(pos + 1);
        if (h >= free) break;
        free -= h;
        ++pos;
    }
    if (sel != -1) sel = pos;
    if (!atEnd) return;
    // The last page: as many items above the last as the space left takes.
    while (pos > 0) {
        const int h = ItemHeightOf(pos - 1);
        if (h >= free) break;
        free -= h;
        --pos;
    }
    if (sel != -1) sel = pos;
    Top = pos;
    Idx = sel;
}

void TXListBox::WMVScroll(TMessage& Message) {
    Message.Result = 0;
    int idx = ItemIndex();
    // Without a selection the list only scrolls; nothing gets selected or reported.
    bool change = idx != -1;
    const int pos = static_cast<short>(HIWORD(Message.WParam));
    switch (static_cast<short>(LOWORD(Message.WParam))) {
    case SB_LINEUP:
        SetTopIndex(TopIndex() - 1);
        if (idx > 0) --idx;
        break;
    case SB_LINEDOWN:
        SetTopIndex(TopIndex() + 1);
        if (idx + 1 < Items().Count()) ++idx;
        break;
    case SB_PAGEUP:
        // PageTopIndex also overwrites idx, which is selected below.
        SetTopIndex(PageTopIndex(true, idx));
        break;
    case SB_PAGEDOWN:
        // An empty list has no page to turn.
        if (Items().Count() > 0) SetTopIndex(PageTopIndex(false, idx));
        break;
    case SB_THUMBPOSITION:
        // HotTrack decides whether the list follows the thumb during the drag or moves when it is
        // released.
        if (!HotTrack) {
            idx = pos;
            SetTopIndex(pos);
        }
        break;
    case SB_THUMBTRACK:
        if (HotTrack) {
            idx = pos;
            SetTopIndex(pos);
        }
        break;
    case SB_ENDSCROLL:
        // Nothing moves at the end of a scroll, so a notification would only repeat the last one.
        change = false;
        break;
    default:
        break;
    }
    if (change) {
        SetItemIndex(idx);
        NotifySelChange();
    }
}

void TXListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_BASE + WM_COMMAND:
        CNCommand(Message);
        // CNCommand has already called the base, and falling through would handle the click twice.
        return;
    case WM_VSCROLL:
        WMVScroll(Message);
        return;
    case WM_SIZE:
        // The base goes first, so that FixHScroll measures the new size.
        TListBox::Dispatch(Message);
        FixHScroll(ItemIndex());
        Repaint();
        return;
    case WM_MOUSEWHEEL:
        // The delta is the signed high word: 0xFF88 must become -120 to count as downwards.
        if (ListMouseWheel(static_cast<short>(HIWORD(Message.WParam)))) {
            Message.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    TListBox::Dispatch(Message);
}
