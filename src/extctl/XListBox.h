#pragma once

#include "ui/ListControls.h"

// The change event of TXListBox: NewIdx may redirect the selection, what the handler leaves in OldIdx
// becomes the remembered previous index, and false in bFixHScroll keeps the horizontal extent.
using TChangeXLbxEvent = std::function<void(TObject* Sender, int& NewIdx, int& OldIdx, bool& bFixHScroll)>;

// A list box whose scroll bar moves the top index and drags the selection along, whose wheel can move
// the selection item by item (SelOnScroll), whose changes are reported with the new and the previous
// index, and whose horizontal extent fits the selected item's text. Changes made by the wheel and the
// scroll bar are reported exactly like a user's click.
class TXListBox : public TListBox {
public:
    explicit TXListBox(TComponent* AOwner);

    // One handler under two names: assigning either replaces it for both.
    const TChangeXLbxEvent& OnChange() const { return onChange_; }
    void SetOnChange(TChangeXLbxEvent v) { onChange_ = std::move(v); }
    const TChangeXLbxEvent& OnFocus() const { return onChange_; }
    void SetOnFocus(TChangeXLbxEvent v) { onChange_ = std::move(v); }
    bool SelOnScroll = false;
    // Dragging the thumb moves the list and the selection at once; otherwise on release only.
    bool HotTrack = false;

    // Selects an item from code through the change protocol, without OnClick.
    void SelectIndex(int NewIdx, bool bFixHScroll);
    // Fits the horizontal extent to the text of the item; nothing for -1.
    void FixHScroll(int Index);
    // The horizontal extent, pixels.
    int ScrollWidth();
    // The remembered previous index.
    int LastIdx() const { return fLastIdx_; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;

private:
    void CNCommand(TMessage& Message);
    void WMVScroll(TMessage& Message);
    bool ListMouseWheel(int WheelDelta);
    void NotifySelChange();
    int ItemHeightOf(int Index);
    int PageTopIndex(bool Up, int& Idx);
    void FitFirstPage(int& Top, int& Idx);
    void FitLastPage(int& Top, int& Idx);

    TChangeXLbxEvent onChange_;
    int fLastIdx_ = -1;
};
