#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MonthPageFixture.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "controls/Lang.h"
#include "controls/ZButton.h"
#include "extctl/XMonthPage.h"
#include "extctl/dates/DateText.h"
#include "ui/ComCtrls.h"
#include "ui/Form.h"
#include "ui/ListControls.h"
#include "ui/Menus.h"

namespace {

// A plain page on a shown form, its reports recorded.
class MonthPageTest : public MonthPageFixture {
protected:
    void SetUp() override {
        MonthPageFixture::SetUp();
        Listen();
    }
    // A new page in the interface language of the moment, its reports recorded.
    void Make() {
        MakePage();
        Listen();
    }
    void Listen() {
        page_->OnSelectDate = [this](TObject* sender, TDateTime date, const std::string& dmy, bool& hide) {
            EXPECT_EQ(page_, sender);
            EXPECT_EQ(DateToDmy(date), dmy);
            reports_.push_back(dmy);
            dates_.push_back(date);
            hide = hide_;
        };
        page_->Repaint();
    }
    POINT Centre(const RECT& r) const { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void ClickDay(int day) {
        const POINT p = Centre(page_->DayCellRect(day));
        ClickAt(page_->Handle(), p.x, p.y);
    }
    // A key in the page, which takes the focus first as the form gives it.
    void Key(WORD key) {
        if (!HasFocus(page_->Handle())) page_->SetFocus();
        ASSERT_TRUE(WaitForFocus(page_->Handle()));
        KeyToFocus(key);
    }
    void Show(int year, int month, int day) { page_->SetDate(EncodeDate(year, month, day)); }

    std::vector<std::string> reports_;
    std::vector<TDateTime> dates_;
    bool hide_ = true;
};

TEST_F(MonthPageTest, WeeksBeginOnMondayAndTheGridHasSixRows) {
    struct Case {
        int year, month, firstDay, lastDay, lastRow, lastCol;
    };
    const Case cases[] = {
        {2024, 3, 5, 31, 4, 6},  // from a Friday
        {2024, 9, 7, 30, 5, 0},  // day 1 a Sunday: the seventh column of the first row
        {2024, 12, 7, 31, 5, 1}, // 31 days from a Sunday need all six rows
        {2021, 2, 1, 28, 3, 6},  // 28 days from a Monday fill four rows exactly
    };
    const RECT grid = page_->GridRect();
    for (const Case& c : cases) {
        Show(c.year, c.month, 1);
        EXPECT_EQ(c.firstDay, page_->FirstDay()) << c.month;
        const RECT last = page_->DayCellRect(c.lastDay);
        EXPECT_EQ(c.lastRow, (last.top - grid.top) / page_->CellH()) << c.month;
        EXPECT_EQ(c.lastCol, (last.left - grid.left - 1) / page_->CellW()) << c.month;
        for (int day : {1, 15, c.lastDay}) {
            const POINT p = Centre(page_->DayCellRect(day));
            EXPECT_EQ(day, page_->DayAtPoint(p.x, p.y)) << c.month << " " << day;
        }
    }
    // The page sizes itself: the header over the grid of six weeks and the today line.
    EXPECT_EQ(page_->GridRect().bottom, page_->Height());
    EXPECT_EQ(7 * page_->CellH() + 2, grid.bottom - grid.top);
    EXPECT_EQ(std::max(page_->HeaderRect().right, grid.right), page_->Width());
    EXPECT_EQ(-1, page_->DayAtPoint(5, 2));
}

// A page placed on a form already on screen sizes its window to its layout, whatever size it was
// given first, as one placed before the form shows does.
TEST_F(MonthPageTest, APagePlacedOnAShownFormTakesTheSizeOfItsLayout) {
    auto* page = new TXMonthPage(form_.get());
    page->SetParent(form_.get());
    page->SetBounds(150, 10, 100, 100);
    RECT shown;
    GetWindowRect(page->Handle(), &shown);
    EXPECT_EQ(page_->Width(), page->Width());
    EXPECT_EQ(page_->Height(), page->Height());
    EXPECT_EQ(page->Width(), shown.right - shown.left);
    EXPECT_EQ(page->Height(), shown.bottom - shown.top);
}

TEST_F(MonthPageTest, AClickReportsTheDayAndHidesUnlessTheHandlerKeepsItOpen) {
    Show(2024, 3, 5);
    EXPECT_TRUE(reports_.empty());
    ClickDay(12);
    EXPECT_EQ(std::vector<std::string>{"12.03.2024"}, reports_);
    EXPECT_FALSE(page_->Visible());
    page_->Show();
    hide_ = false;
    ClickDay(13);
    EXPECT_EQ("13.03.2024", reports_.back());
    EXPECT_TRUE(page_->Visible());
    EXPECT_EQ(13, page_->SelDay());
    // Space keeps it open too; Enter and a double click hide it whatever the handler says.
    Key(VK_SPACE);
    EXPECT_EQ("13.03.2024", reports_.back());
    EXPECT_TRUE(page_->Visible());
    Key(VK_RETURN);
    EXPECT_EQ(4u, reports_.size());
    EXPECT_FALSE(page_->Visible());
    page_->Show();
    const POINT p = Centre(page_->DayCellRect(20));
    DoubleClickAt(page_->Handle(), p.x, p.y);
    EXPECT_EQ("20.03.2024", reports_.back());
    EXPECT_FALSE(page_->Visible());
    // A right click on a day selects and reports it as well.
    page_->Show();
    SendMessageW(page_->Handle(), WM_RBUTTONDOWN, MK_RBUTTON,
                 MAKELPARAM(Centre(page_->DayCellRect(7)).x, Centre(page_->DayCellRect(7)).y));
    EXPECT_EQ("07.03.2024", reports_.back());
}

// A whole double click on a day (down, up, the double-click message, up, each to the window under the
// mouse) reports the day through its first press and once more as a double click, and then the page
// hides; nothing is reported once it has hidden. A page hidden by the first report gets no more of the
// double click.
TEST_F(MonthPageTest, ADoubleClickReportsTheDayTwiceWhileShownThenHides) {
    struct Case {
        bool keepOpen;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {true, {"20.03.2024", "20.03.2024"}},
        {false, {"20.03.2024"}},
    };
    std::vector<bool> shownAtReport;
    page_->OnSelectDate = [&](TObject*, TDateTime, const std::string& dmy, bool& hide) {
        reports_.push_back(dmy);
        shownAtReport.push_back(page_->Visible());
        hide = hide_;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepOpen);
        reports_.clear();
        shownAtReport.clear();
        hide_ = !c.keepOpen;
        Show(2024, 3, 5);
        page_->Show();
        PumpUntilIdle();
        const POINT p = Centre(page_->DayCellRect(20));
        DoubleClickAt(page_->Handle(), p.x, p.y);
        PumpUntilIdle();
        EXPECT_EQ(c.reports, reports_);
        EXPECT_EQ(std::vector<bool>(c.reports.size(), true), shownAtReport);
        EXPECT_FALSE(page_->Visible());
    }
}

TEST_F(MonthPageTest, ArrowKeysMoveTheSelectionAcrossMonthsAndEscReportsTheDateGiven) {
    hide_ = false;
    page_->SetDate(EncodeDate(2024, 1, 31) + 0.25);
    Key(VK_RIGHT);
    EXPECT_EQ(2, page_->ViewMonth());
    EXPECT_EQ(1, page_->SelDay());
    Key(VK_UP);
    EXPECT_EQ(1, page_->ViewMonth());
    EXPECT_EQ(25, page_->SelDay());
    Key(VK_NUMPAD2);
    Key(VK_NUMPAD4);
    EXPECT_EQ(1, page_->ViewMonth());
    EXPECT_EQ(31, page_->SelDay());
    EXPECT_TRUE(reports_.empty());
    Key(VK_NUMPAD5);
    EXPECT_EQ(std::vector<std::string>{"31.01.2024"}, reports_);
    // Esc reports the value last given, its time of day kept, and always hides.
    Key(VK_ESCAPE);
    EXPECT_EQ("31.01.2024", reports_.back());
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 1, 31) + 0.25, dates_.back());
    EXPECT_FALSE(page_->Visible());
}

TEST_F(MonthPageTest, ASelectedDayTheShownMonthLacksStandsForItsLastDay) {
    hide_ = false;
    Show(2024, 1, 31);
    page_->NextBtn()->Click();
    ASSERT_EQ(2, page_->ViewMonth());
    ASSERT_EQ(31, page_->SelDay());
    Key(VK_RETURN);
    EXPECT_EQ(std::vector<std::string>{"29.02.2024"}, reports_);
    page_->Show();
    page_->NextBtn()->Click();
    page_->PrevBtn()->Click();
    Key(VK_RIGHT);
    EXPECT_EQ(3, page_->ViewMonth());
    EXPECT_EQ(1, page_->SelDay());
}

TEST_F(MonthPageTest, EscBeforeAnyDateReportsTheFirstDayOfTheCalendar) {
    Key(VK_ESCAPE);
    EXPECT_EQ(std::vector<std::string>{"30.12.1899"}, reports_);
}

TEST_F(MonthPageTest, TheArrowButtonsStepMonthsKeepTheSelectionAndStayInTheYears) {
    hide_ = false;
    Show(2024, 3, 5);
    page_->NextBtn()->Click();
    EXPECT_EQ(4, page_->ViewMonth());
    EXPECT_EQ(3, page_->SelMonth());
    Key(VK_RETURN);
    EXPECT_EQ("05.04.2024", reports_.back());
    page_->Show();
    Key(VK_RIGHT);
    EXPECT_EQ(6, page_->SelDay());
    EXPECT_EQ(4, page_->SelMonth());
    // The cursor day is clipped and stays clipped.
    Show(2024, 1, 31);
    page_->NextBtn()->Click();
    EXPECT_EQ(29, page_->ViewDay());
    page_->NextBtn()->Click();
    EXPECT_EQ(3, page_->ViewMonth());
    EXPECT_EQ(29, page_->ViewDay());
    // At the ends of the years the year is clamped.
    Show(1900, 1, 1);
    page_->PrevBtn()->Click();
    EXPECT_EQ(1900, page_->ViewYear());
    EXPECT_EQ(12, page_->ViewMonth());
    Show(2222, 12, 31);
    page_->NextBtn()->Click();
    EXPECT_EQ(2222, page_->ViewYear());
    EXPECT_EQ(1, page_->ViewMonth());
}

TEST_F(MonthPageTest, TheTodayLineAndTheMonthMenuClearTheSelection) {
    int year, month, day;
    DecodeDate(Now(), year, month, day);
    EXPECT_EQ("Сьогодні " + DateToDmy(Now()), page_->TodayText());
    Show(2020, 5, 10);
    const RECT grid = page_->GridRect();
    ClickAt(page_->Handle(), grid.right / 2, grid.bottom - page_->CellH() / 2);
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(year, page_->ViewYear());
    EXPECT_EQ(month, page_->ViewMonth());
    EXPECT_EQ(-1, page_->SelDay());
    Key(VK_RETURN);
    EXPECT_EQ(std::vector<std::string>{DateToDmy(Now())}, reports_);
    // A month item shows its month with the cursor day; Enter reports that day.
    page_->Show();
    Show(2020, 5, 10);
    TMenuItem* june = page_->MonthMenu()->Items()->Items(5);
    EXPECT_EQ("06 Червень", june->Caption);
    june->Click();
    EXPECT_EQ(6, page_->ViewMonth());
    EXPECT_EQ(-1, page_->SelDay());
    Key(VK_RETURN);
    EXPECT_EQ("10.06.2020", reports_.back());
}

TEST_F(MonthPageTest, TheYearEditorListsTwoHundredYearsAroundTheShownOne) {
    Show(2024, 3, 5);
    const RECT year = page_->YearRect();
    ASSERT_LT(year.left, year.right);
    ClickAt(page_->Handle(), (year.left + year.right) / 2, (year.top + year.bottom) / 2);
    ASSERT_TRUE(page_->YearBox()->Visible());
    EXPECT_TRUE(page_->YearUpDown()->Visible());
    ASSERT_EQ(201, page_->YearBox()->Items().Count());
    EXPECT_EQ("1924", page_->YearBox()->Items()[0]);
    EXPECT_EQ("2124", page_->YearBox()->Items()[200]);
    SaveShot(form_->Handle(), "month-page-year.png");
    driver::Window(page_->YearBox()->Handle()).Select(6);
    ASSERT_TRUE(WaitFor([&] { return !page_->YearBox()->Visible(); }));
    EXPECT_EQ(1930, page_->ViewYear());
    EXPECT_EQ(3, page_->ViewMonth());
    EXPECT_TRUE(reports_.empty());
}

// Typed into the year editor: Enter takes the year, Esc closes the editor and keeps the year shown.
TEST_F(MonthPageTest, EnterInTheYearEditorTakesTheTypedYearAndEscClosesIt) {
    struct Case {
        WORD key;
        int year;
    };
    // Twice over: a year typed into the editor opened again replaces the shown one as well.
    for (const Case c :
         {Case{VK_RETURN, 1950}, Case{VK_ESCAPE, 2024}, Case{VK_RETURN, 1960}, Case{VK_ESCAPE, 2024}}) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.year));
        Show(2024, 3, 5);
        const RECT year = page_->YearRect();
        ClickAt(page_->Handle(), (year.left + year.right) / 2, (year.top + year.bottom) / 2);
        ASSERT_TRUE(page_->YearBox()->Visible());
        ASSERT_TRUE(IsChild(page_->YearBox()->Handle(), GetFocus()))
            << "the keyboard types into the box's edit";
        TypeToFocus(c.key == VK_RETURN ? std::to_string(c.year) : "1950");
        KeyToFocus(c.key);
        EXPECT_FALSE(page_->YearBox()->Visible());
        EXPECT_EQ(c.year, page_->ViewYear());
        EXPECT_EQ(3, page_->ViewMonth());
        EXPECT_TRUE(reports_.empty());
    }
}

// The up-down's arrows step the year in the box; Enter in the box, or a click on a day, takes it.
TEST_F(MonthPageTest, TheYearSteppedWithTheUpDownIsTheYearTaken) {
    hide_ = false;
    struct Case {
        bool up;
        bool byEnter;
        int year;
    };
    for (const Case c : {Case{true, true, 2026}, Case{false, true, 2022}, Case{true, false, 2026}}) {
        SCOPED_TRACE(std::to_string(c.up) + std::to_string(c.byEnter));
        Show(2024, 3, 5);
        const RECT year = page_->YearRect();
        ClickAt(page_->Handle(), (year.left + year.right) / 2, (year.top + year.bottom) / 2);
        ASSERT_TRUE(page_->YearBox()->Visible());
        HWND arrows = page_->YearUpDown()->Handle();
        RECT r;
        GetClientRect(arrows, &r);
        const int y = c.up ? r.bottom / 4 : r.bottom * 3 / 4;
        ClickAt(arrows, r.right / 2, y);
        ClickAt(arrows, r.right / 2, y);
        ASSERT_EQ(std::to_string(c.year), page_->YearBox()->Text());
        if (c.byEnter) {
            ASSERT_TRUE(IsChild(page_->YearBox()->Handle(), GetFocus()));
            KeyToFocus(VK_RETURN);
        } else {
            ClickDay(10);
        }
        EXPECT_FALSE(page_->YearBox()->Visible());
        EXPECT_EQ(c.year, page_->ViewYear());
        EXPECT_EQ(3, page_->ViewMonth());
    }
}

// However the year editor ends (an arrow key choosing in its list, a typed year and Enter, a click on
// a day, Enter in its dropped list) it closes its list and gives the focus back to the page: the next
// arrow key moves the selected day, it does not step the year in a hidden box.
TEST_F(MonthPageTest, AfterTheYearEditorTheKeysReachTheDaysAgain) {
    hide_ = false;
    enum class End { ArrowKey, TypedAndEnter, ClickOnADay, EnterInTheList };
    struct Case {
        End end;
        int year, day;
    };
    for (const Case c : {Case{End::ArrowKey, 2025, 5}, Case{End::TypedAndEnter, 1950, 5},
                         Case{End::ClickOnADay, 1950, 12}, Case{End::EnterInTheList, 2024, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.end));
        Show(2024, 3, 5);
        const RECT year = page_->YearRect();
        ClickAt(page_->Handle(), (year.left + year.right) / 2, (year.top + year.bottom) / 2);
        ASSERT_TRUE(IsChild(page_->YearBox()->Handle(), GetFocus()));
        switch (c.end) {
        case End::ArrowKey:
            KeyToFocus(VK_DOWN);
            break;
        case End::TypedAndEnter:
            TypeToFocus("1950");
            KeyToFocus(VK_RETURN);
            break;
        case End::ClickOnADay:
            TypeToFocus("1950");
            ClickDay(12);
            break;
        case End::EnterInTheList: {
            RECT box;
            GetClientRect(page_->YearBox()->Handle(), &box);
            ClickAt(page_->YearBox()->Handle(), box.right - 5, box.bottom / 2);
            ASSERT_TRUE(page_->YearBox()->DroppedDown());
            KeyToFocus(VK_RETURN);
            break;
        }
        }
        EXPECT_FALSE(page_->YearBox()->Visible());
        EXPECT_FALSE(page_->YearBox()->DroppedDown());
        EXPECT_EQ(page_->Handle(), GetFocus());
        EXPECT_EQ(c.year, page_->ViewYear());
        EXPECT_EQ(c.day, page_->SelDay());
        KeyToFocus(VK_RIGHT);
        EXPECT_EQ(c.year, page_->ViewYear());
        EXPECT_EQ(c.day + 1, page_->SelDay());
    }
}

TEST_F(MonthPageTest, TheDayUnderTheMouseIsHotAndTheLanguageFollowsTheInterface) {
    Show(2024, 3, 5);
    const POINT p = Centre(page_->DayCellRect(10));
    SendMessageW(page_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(10, page_->HotDay());
    SaveShot(form_->Handle(), "month-page.png");
    InterfaceLang = elg_Rus;
    Make();
    EXPECT_EQ("Сегодня " + DateToDmy(Now()), page_->TodayText());
    EXPECT_EQ("01 Январь", page_->MonthMenu()->Items()->Items(0)->Caption);
    Show(2024, 3, 5);
    SaveShot(form_->Handle(), "month-page-russian.png");
}

} // namespace
