#pragma once

#include "ui/WinControl.h"

// A push button. A click sets the form's ModalResult to the button's; Enter reaches the Default
// button and Esc the Cancel one. With OwnerDraw the program paints it (DrawItem / OnDrawItem).
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool v);
    std::function<void(TButton* Sender, TCanvas& Canvas, const RECT& Rect, unsigned State)> OnDrawItem;

    void Click() override;
    // The button is (or stops being) the one Enter presses: drawn with the heavier frame.
    virtual void SetButtonStyle(bool ADefault);
    bool IsDefaultLook() const { return defaultLook_; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;
    // A quick second press is a press: the button clicks again and reports no double click.
    bool SystemClicks() const override { return true; }
    virtual void DrawItem(const DRAWITEMSTRUCT& Item);

private:
    bool ownerDraw_ = false;
    bool defaultLook_ = false;
    TCanvas canvas_;
};

// What check boxes and radio buttons share: the check mark and the side of the caption.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool v) = 0;
    // taRightJustify: the caption right of the box (the usual look); taLeftJustify: left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);

protected:
    void InitWindow() override;
    // Clicks come from the system's notifications; a check box takes a quick second press as a click.
    bool SystemClicks() const override { return true; }
    void SetCheckedState(bool v);
    DWORD AlignmentStyle() const;

private:
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

// Setting Checked to a new value fires OnClick; a click toggles it.
class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}
    void SetChecked(bool v) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;
};

// One of the radio buttons of its parent: checking it clears the others and fires OnClick.
// Tab stops only at the checked button of a group; the arrow keys move and check within it.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    void SetChecked(bool v) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;
};
