#pragma once

#include "ui/ListItems.h"
#include "ui/WinControl.h"

using TOwnerDrawState = unsigned; // ODS_ flags of the system
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const RECT& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// Fills an owner-drawn item's rectangle and sets the canvas's text colour: the selection colours
// for a selected item, else Color and TextColor.
void FillItemBackground(TCanvas& Canvas, const RECT& Rect, TOwnerDrawState State, TColor Color,
                        TColor TextColor);

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A combo box over the system's: a drop-down with an edit, a drop-down list, or owner-drawn rows.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);

    TListItems& Items() { return items_; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle v);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int v);
    int DropDownCount = 8;
    bool DroppedDown();
    void SetDroppedDown(bool v);
    // Bound to the item's DC while OnDrawItem runs.
    TCanvas& Canvas() { return canvas_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    int PlacedHeight() const override { return height_ + itemHeight_ * DropDownCount + 2; }
    void Dispatch(TMessage& Message) override;
    virtual void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State);
    virtual void Change();
    // An item chosen in the list, after its click: OnSelect, then the change unless the click made one.
    virtual void Select();

private:
    TListItems items_;
    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    // Set by Change: whether the choice being handled has reported its change.
    bool changed_ = false;
    int itemHeight_ = 16;
    TCanvas canvas_;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// A list box over the system's, standard or owner-drawn with fixed or per-item heights.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);

    TListItems& Items() { return items_; }
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle v);
    // bsSingle: the sunken edge of the system's list boxes; bsNone: no edge.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    int ItemIndex();
    void SetItemIndex(int v);
    int TopIndex();
    void SetTopIndex(int v);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int v);
    // The item at a client point, or -1.
    int ItemAtPos(POINT p, bool Existing);
    RECT ItemRect(int Index);
    TCanvas& Canvas() { return canvas_; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    void SaveWindowState() override;
    void Dispatch(TMessage& Message) override;
    bool SystemClicks() const override { return true; }
    virtual void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State);

private:
    TListItems items_;
    TListBoxStyle style_ = lbStandard;
    TBorderStyle borderStyle_ = bsSingle;
    int itemIndex_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    TCanvas canvas_;
};
