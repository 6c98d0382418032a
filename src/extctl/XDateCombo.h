#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/DateTime.h"
#include "ui/CustomControl.h"

class TCheckBox;
class TForm;
class TMaskEdit;
class TXMonthPage;
class TZButton;

// An event whose handler answers through bRet.
using TZNotifyEx = std::function<void(TObject* Sender, bool& bRet)>;

// A date editor: a masked edit holding "dd.mm.yyyy", a drop-down button inside its right end, an
// optional check box inside its left end that switches the date on and off, and a month page that
// drops down on a borderless popup form shown modally. Every change of the text is checked at once:
// a valid date becomes the value and shows in the window-text colour, an invalid one leaves the value
// and turns red. Every change is reported through OnChange.
class TXDateCombo : public TCustomControl {
public:
    explicit TXDateCombo(TComponent* AOwner);
    ~TXDateCombo() override;

    TDateTime SelDate() const { return selDate_; }
    void SetSelDate(TDateTime Value);
    // "" while the date is switched off or the text is not a valid date.
    std::string GetsSelDate() const;
    void SetsSelDate(const std::string& Value);
    bool GetChecked() const;
    void SetChecked(bool Value);
    bool UseCheckBox() const { return useCheckBox_; }
    void SetUseCheckBox(bool Value);
    // SelDate differs from the value last given.
    bool IsDateChanged() const;
    // SelDate packed into 16 bits (day + month * 32 + year code * 512).
    uint16_t GetPackedDate() const;

    TNotifyEvent OnChkBxClick;
    TNotifyEvent OnChange;
    // Fired by the edit with the combo as Sender; a true bRet drops the month page down.
    TZNotifyEx OnDblClick;

    void SetFocus() override;

    // The parts, for their users and tests.
    TMaskEdit* Edit() const { return FEdit; }
    TZButton* Button() const { return FButton; }
    TCheckBox* CheckBox() const { return FCheckBox; }
    TForm* PopupForm() const { return FPopupForm; }
    TXMonthPage* MonthPage() const { return FMonthPage; }
    bool BadDate() const { return FBadDate; }
    void DropDownClick(TObject* Sender);

protected:
    void Resize() override;
    void ChangeScale(int M, int D) override;
    void EnabledChanged() override;
    void FontChanged() override;

private:
    void UpdateLayout();
    void PlaceCheckBox();
    void UpdateMargins();
    void PlacePopup();
    void HidePopup();
    void EditChange(TObject* Sender);
    void EditKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void EditDblClick(TObject* Sender);
    void ChkBxClick(TObject* Sender);
    void MonthSelectDate(TObject* Sender, TDateTime SelDtTm, const std::string& dmy, bool& bHideOnSelect);

    TXMonthPage* FMonthPage = nullptr;
    TForm* FPopupForm = nullptr;
    TMaskEdit* FEdit = nullptr;
    TCheckBox* FCheckBox = nullptr;
    TZButton* FButton = nullptr;
    bool FLaidOut = false;
    TDateTime selDate_ = 0;
    std::string sSelDate_;
    bool FBadDate = false;
    bool useCheckBox_ = false;
    TDateTime FSetDate = 0;
};

// The glyph size of the system's check box: 16 x 16 when the system's picture cannot be loaded.
SIZE GetCheckGlyphSize();
// No visible window above w in the z-order overlaps it.
bool IsWindowUncovered(HWND w);
