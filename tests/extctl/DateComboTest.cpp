#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>

#include "UiHelpers.h"
#include "controls/DataModule.h"
#include "controls/ZButton.h"
#include "extctl/XDateCombo.h"
#include "extctl/XMonthPage.h"
#include "extctl/dates/DateText.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/MaskEdit.h"

namespace {

const std::string BlankDate = "  .  .    ";

std::string TodayText() {
    return DateToDmy(Now());
}

// A combo made in code on a shown form, its change reports counted.
class DateComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(30, 30, 320, 300);
        form_->Show();
        combo_ = Make(form_.get());
    }
    void TearDown() override {
        DropLaterActions();
        form_.reset();
        ResetApplication();
    }
    TXDateCombo* Make(TForm* form) {
        auto* combo = new TXDateCombo(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 130, 24);
        combo->OnChange = [this](TObject*) { ++changes_; };
        return combo;
    }
    std::string Text() const { return combo_->Edit()->EditText(); }
    // The keyboard's focus in the edit, given by a click into it.
    void FocusEdit() {
        HWND edit = combo_->Edit()->Handle();
        if (!HasFocus(edit)) ClickAt(edit, 20, 5);
        ASSERT_TRUE(WaitForFocus(edit));
    }
    // Into a blank edit, so that no date passes by on the way.
    void Type(const std::string& digits) {
        FocusEdit();
        combo_->Edit()->SetText("");
        SendMessageW(combo_->Edit()->Handle(), EM_SETSEL, 0, 0);
        TypeToFocus(digits);
    }
    void KeyInEdit(WORD vk) {
        FocusEdit();
        KeyToFocus(vk);
    }
    // A key in the dropped month page, which holds the focus while it is open.
    static void KeyInPage(TXMonthPage* page, WORD vk) {
        ASSERT_TRUE(WaitForFocus(page->Handle()));
        KeyToFocus(vk);
    }

    std::unique_ptr<TForm> form_;
    TXDateCombo* combo_ = nullptr;
    int changes_ = 0;
};

TEST_F(DateComboTest, AComboMadeInCodeShowsTodayAndTheFirstAssignmentEndsWithToday) {
    EXPECT_EQ(TodayText(), Text());
    EXPECT_EQ(TodayText(), combo_->GetsSelDate());
    EXPECT_DOUBLE_EQ(std::floor(Now()), combo_->SelDate());
    EXPECT_EQ(clWindowText, combo_->Edit()->Font().Color());
    EXPECT_EQ(nullptr, combo_->CheckBox());
    EXPECT_FALSE(combo_->IsDateChanged());
    // A combo not laid out yet takes the first assignment for its first layout, which sets today.
    auto* fresh = new TXDateCombo(form_.get());
    fresh->SetParent(form_.get());
    fresh->SetSelDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(TodayText(), fresh->GetsSelDate());
    fresh->SetSelDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ("05.03.2024", fresh->GetsSelDate());
    // A time of day is dropped by the text read back, so the date counts as changed.
    combo_->SetSelDate(EncodeDate(2024, 3, 5) + 0.5);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 5), combo_->SelDate());
    EXPECT_TRUE(combo_->IsDateChanged());
    combo_->SetsSelDate("06.03.2024");
    EXPECT_FALSE(combo_->IsDateChanged());
    EXPECT_EQ(24 * 512 + 3 * 32 + 6, combo_->GetPackedDate());
}

TEST_F(DateComboTest, TypedTextIsCheckedAtOnceAndAnInvalidDateTurnsRed) {
    combo_->SetSelDate(EncodeDate(2024, 3, 5));
    struct Case {
        std::string typed, shown;
        bool valid;
    };
    const Case cases[] = {
        {"31022024", "31.02.2024", false}, {"29022024", "29.02.2024", true},
        {"29022023", "29.02.2023", false}, {"01011899", "01.01.1899", false},
        {"01012223", "01.01.2223", false}, {"01011900", "01.01.1900", true},
        {"31122222", "31.12.2222", true},
    };
    TDateTime last = combo_->SelDate();
    for (const Case& c : cases) {
        changes_ = 0;
        Type(c.typed);
        EXPECT_EQ(c.shown, Text());
        EXPECT_GT(changes_, 0) << c.typed;
        EXPECT_EQ(!c.valid, combo_->BadDate()) << c.typed;
        EXPECT_EQ(c.valid ? clWindowText : clRed, combo_->Edit()->Font().Color()) << c.typed;
        EXPECT_EQ(c.valid ? c.shown : std::string(), combo_->GetsSelDate()) << c.typed;
        if (c.valid) last = combo_->SelDate();
        EXPECT_DOUBLE_EQ(last, combo_->SelDate()) << c.typed;
    }
    // Letters are refused; Backspace blanks the digit before the caret.
    SendMessageW(combo_->Edit()->Handle(), EM_SETSEL, 3, 3);
    TypeToFocus("x\b");
    EXPECT_EQ("3 .12.2222", Text());
    EXPECT_TRUE(combo_->BadDate());
}

TEST_F(DateComboTest, TheCheckBoxSwitchesTheDateOffAndTickingItSetsToday) {
    combo_->SetSelDate(EncodeDate(2024, 3, 5));
    int clicks = 0;
    combo_->OnChkBxClick = [&](TObject* sender) {
        EXPECT_EQ(combo_, sender);
        ++clicks;
    };
    combo_->SetUseCheckBox(true);
    ASSERT_NE(nullptr, combo_->CheckBox());
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(combo_->GetChecked());
    EXPECT_EQ(BlankDate, Text());
    EXPECT_FALSE(combo_->Edit()->Enabled());
    EXPECT_FALSE(combo_->Button()->Enabled());
    EXPECT_EQ("", combo_->GetsSelDate());
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 5), combo_->SelDate());
    SaveShot(form_->Handle(), "date-combo-off.png");
    // The user ticks it: today's date, not the previous one.
    ClickInto(combo_->CheckBox()->Handle());
    EXPECT_TRUE(combo_->GetChecked());
    EXPECT_EQ(TodayText(), Text());
    EXPECT_TRUE(combo_->Edit()->Enabled());
    EXPECT_EQ(2, clicks);
    combo_->SetChecked(false);
    EXPECT_EQ(BlankDate, Text());
    // Disabling the combo leaves the check box usable.
    combo_->SetEnabled(false);
    EXPECT_FALSE(combo_->Button()->Enabled());
    EXPECT_TRUE(IsWindowEnabled(combo_->CheckBox()->Handle()));
    // Checked without a check box makes one, ticked, with today's date.
    TXDateCombo* other = Make(form_.get());
    other->SetBounds(10, 60, 130, 24);
    other->SetChecked(true);
    EXPECT_TRUE(other->UseCheckBox());
    EXPECT_TRUE(other->GetChecked());
    EXPECT_EQ(TodayText(), other->GetsSelDate());
    SaveShot(form_->Handle(), "date-combo-checkbox.png");
}

TEST_F(DateComboTest, TheDropDownChoosesByKeysAndMouseAndClosesOnEnter) {
    combo_->SetSelDate(EncodeDate(2024, 3, 5));
    std::string whileOpen;
    bool shot = false;
    Later([&] {
        TXMonthPage* page = combo_->MonthPage();
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(combo_->PopupForm()->Visible());
        EXPECT_EQ(3, page->SelMonth());
        EXPECT_EQ(5, page->SelDay());
        KeyInPage(page, VK_RIGHT);
        KeyInPage(page, VK_SPACE);
        whileOpen = Text();
        EXPECT_TRUE(combo_->PopupForm()->Visible());
        const RECT cell = page->DayCellRect(20);
        ClickAt(page->Handle(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        EXPECT_EQ("20.03.2024", Text());
        EXPECT_TRUE(combo_->PopupForm()->Visible());
        SaveShot(form_->Handle(), "date-combo-dropdown.png");
        shot = true;
        KeyInPage(page, VK_RETURN);
    });
    combo_->Button()->Click();
    EXPECT_TRUE(shot);
    EXPECT_EQ("06.03.2024", whileOpen);
    EXPECT_FALSE(combo_->PopupForm()->Visible());
    EXPECT_EQ("20.03.2024", Text());
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 20), combo_->SelDate());
    // The popup opened below the combo, at its left edge (upper left of the work area).
    RECT popup, box;
    GetWindowRect(combo_->PopupForm()->Handle(), &popup);
    GetWindowRect(combo_->Handle(), &box);
    EXPECT_EQ(box.left, popup.left);
}

TEST_F(DateComboTest, EscInTheMonthPagePutsTheLastValidDateBack) {
    combo_->SetSelDate(EncodeDate(2024, 3, 5));
    Type("31022024");
    ASSERT_TRUE(combo_->BadDate());
    Later([&] { KeyInPage(combo_->MonthPage(), VK_ESCAPE); });
    KeyInEdit(VK_RETURN);
    EXPECT_FALSE(combo_->PopupForm()->Visible());
    EXPECT_EQ("05.03.2024", Text());
    EXPECT_FALSE(combo_->BadDate());
}

TEST_F(DateComboTest, KeyAndDoubleClickHandlersDecideOnTheDropDown) {
    combo_->OnKeyDown = [](TObject*, unsigned short& Key, TShiftState) {
        if (Key == VK_RETURN) Key = 0;
    };
    KeyInEdit(VK_RETURN);
    EXPECT_EQ(nullptr, combo_->MonthPage());
    // Without a double-click handler, or with one that leaves bRet false, nothing drops down.
    DoubleClickAt(combo_->Edit()->Handle(), 20, 5);
    EXPECT_EQ(nullptr, combo_->MonthPage());
    combo_->OnDblClick = [](TObject*, bool& ret) { ret = true; };
    // The double click pumps between its messages: the page opens only at the third.
    LaterWhen([&] { return combo_->MonthPage() != nullptr && combo_->PopupForm()->Visible(); },
              [&] { KeyInPage(combo_->MonthPage(), VK_RETURN); });
    DoubleClickAt(combo_->Edit()->Handle(), 20, 5);
    EXPECT_NE(nullptr, combo_->MonthPage());
}

// With real input: the page opened by a double click in the edit and closed by Esc leaves nothing
// holding the mouse, so the next click is the other button's.
TEST_F(DateComboTest, ThePageOpenedByADoubleClickLeavesTheMouseFreeOnceClosed) {
    auto* other = new TButton(form_.get());
    other->SetParent(form_.get());
    other->SetBounds(10, 100, 100, 25);
    int clicks = 0;
    other->OnClick = [&](TObject*) { ++clicks; };
    combo_->OnDblClick = [](TObject*, bool& ret) { ret = true; };
    LaterWhen([&] { return combo_->MonthPage() != nullptr && combo_->PopupForm()->Visible(); },
              [&] { KeyInPage(combo_->MonthPage(), VK_ESCAPE); });
    RealDoubleClickAt(combo_->Edit()->Handle(), 20, 5);
    ASSERT_NE(nullptr, combo_->MonthPage());
    EXPECT_FALSE(combo_->PopupForm()->Visible());
    EXPECT_EQ(nullptr, GetCapture());
    RealClickAt(other->Handle(), 10, 10);
    EXPECT_EQ(1, clicks);
}

TEST_F(DateComboTest, AFontChangeReachesTheEditWhichKeepsArialAndItsMargins) {
    combo_->SetUseCheckBox(true);
    combo_->Font().SetHeight(-16);
    EXPECT_EQ(-16, combo_->Edit()->Font().Height());
    EXPECT_EQ("Arial", combo_->Edit()->Font().Name());
    const LRESULT margins = SendMessageW(combo_->Edit()->Handle(), EM_GETMARGINS, 0, 0);
    EXPECT_EQ(combo_->CheckBox()->Width() + 2, LOWORD(margins));
    EXPECT_EQ(combo_->Button()->Width() + 2, HIWORD(margins));
}

TEST_F(DateComboTest, InTheLowerRightOfTheWorkAreaThePopupOpensAboveAndRightAligned) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    form_->SetBounds(area.right - 330, area.bottom - 200, 320, 150);
    PumpUntilIdle();
    RECT popup{}, box{};
    Later([&] {
        GetWindowRect(combo_->PopupForm()->Handle(), &popup);
        KeyInPage(combo_->MonthPage(), VK_ESCAPE);
    });
    combo_->Button()->Click();
    GetWindowRect(combo_->Handle(), &box);
    EXPECT_EQ(box.top, popup.bottom);
    EXPECT_EQ(box.right, popup.right);
}

} // namespace

TEST_F(DateComboTest, AnyFocusedControlDisabledHandsTheFocusToItsForm) {
    auto* edit = new TEdit(form_.get());
    edit->SetParent(form_.get());
    edit->SetBounds(10, 60, 130, 21);
    auto* button = new TZButton(form_.get());
    button->SetParent(form_.get());
    button->SetBounds(10, 100, 100, 25);
    std::string pressed;
    form_->KeyPreview = true;
    form_->OnKeyPress = [&](TObject*, char& Key) { pressed += Key; };
    // The control that takes the keyboard by a click, and the one the test disables.
    struct Case {
        const char* Name;
        TWinControl* Clicked;
        TWinControl* Disabled;
    };
    for (const Case& c : {Case{"a plain edit", edit, edit}, Case{"the bilingual button", button, button},
                          Case{"the date combo's edit", combo_->Edit(), combo_}}) {
        SCOPED_TRACE(c.Name);
        ClickAt(c.Clicked->Handle(), 5, 5);
        ASSERT_TRUE(WaitForFocus(c.Clicked->Handle()));
        c.Disabled->SetEnabled(false);
        PumpUntilIdle();
        EXPECT_EQ(form_->Handle(), GetFocus());
        pressed.clear();
        TypeToFocus("q");
        EXPECT_EQ("q", pressed);
        c.Disabled->SetEnabled(true);
    }
}
