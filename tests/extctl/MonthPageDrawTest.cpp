#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "MonthPageFixture.h"
#include "UiHelpers.h"
#include "controls/DataModule.h"
#include "controls/Lang.h"
#include "controls/ZButton.h"
#include "extctl/XMonthPage.h"
#include "rtl/DateTime.h"
#include "ui/Form.h"

// The month page's look, read back from the pixels of its window.
namespace {

const COLORREF Red = RGB(255, 0, 0);

// How far a pixel is from white: the ink of a stroke, whole or smoothed at its edges.
int Darkness(COLORREF c) {
    return 3 * 255 - GetRValue(c) - GetGValue(c) - GetBValue(c);
}

class MonthPageDrawTest : public MonthPageFixture {
protected:
    void SetUp() override {
        // The mouse away from the form: no day is hot until a test moves it there.
        SetCursorPos(0, 0);
        MonthPageFixture::SetUp();
        Paint();
    }
    void Paint() {
        page_->Repaint();
        PumpUntilIdle();
    }
    // Shows the month of the date with its day selected.
    void Show(int year, int month, int day) {
        page_->SetDate(EncodeDate(year, month, day));
        Paint();
    }
    COLORREF Pixel(int x, int y) const { return WindowPixel(page_->Handle(), x, y); }
    int Count(const RECT& r, COLORREF colour) const { return CountWindowPixels(page_->Handle(), r, colour); }
    std::vector<COLORREF> Pixels(const RECT& r) const {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(Pixel(x, y));
        return out;
    }
    // Cell c of the weekday row, without the line under it.
    RECT WeekdayCell(int c) const {
        const RECT grid = page_->GridRect(), header = page_->HeaderRect();
        const int left = grid.left + 1 + c * page_->CellW();
        return RECT{left, header.bottom - page_->CellH(), left + page_->CellW(), header.bottom - 1};
    }
    // The six weeks of day cells.
    RECT Days() const {
        const RECT grid = page_->GridRect();
        return RECT{grid.left, grid.top, grid.right, grid.top + 6 * page_->CellH()};
    }
    // The box of the ring at the left end of the today line.
    RECT TodayLineRing() const {
        const RECT grid = page_->GridRect();
        return RECT{0, grid.bottom - page_->CellH(), page_->CellW(), grid.bottom};
    }
    // Moves the mouse to a client point of the page, as the user would.
    void MouseTo(int x, int y) {
        POINT p{x, y};
        ClientToScreen(page_->Handle(), &p);
        SetCursorPos(p.x, p.y);
        PumpUntilIdle();
    }
    // The ink of a day's number, a white cell's darkness.
    int Ink(int day) const {
        int ink = 0;
        for (COLORREF c : Pixels(page_->DayCellRect(day))) ink += Darkness(c);
        return ink;
    }
};

TEST_F(MonthPageDrawTest, TheSelectedDayIsAHighlightEllipseWithItsNumberInTheHighlightText) {
    Show(2020, 5, 10);
    const RECT sel = page_->DayCellRect(10), other = page_->DayCellRect(11);
    const int midY = (sel.top + sel.bottom) / 2;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
    // The ellipse spans the cell less a pixel at each side: its corners and the column left of it
    // keep the cell's colour, its left end and its inside before the number are the highlight.
    EXPECT_EQ(Pixel(sel.left + 1, sel.top), window);
    EXPECT_EQ(Pixel(sel.right - 2, sel.bottom - 1), window);
    EXPECT_EQ(Pixel(sel.left, midY), window);
    EXPECT_EQ(Pixel(sel.left + 1, midY), highlight);
    EXPECT_EQ(Pixel(sel.left + 3, midY), highlight);
    EXPECT_EQ(Pixel(sel.right - 4, midY), highlight);
    const int area = (sel.right - sel.left) * (sel.bottom - sel.top);
    EXPECT_GT(Count(sel, highlight), area / 2);
    // The number is drawn in the highlight text colour, not in the window text colour.
    const RECT inner{sel.left + 4, sel.top + 2, sel.right - 4, sel.bottom - 2};
    EXPECT_GT(Count(inner, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
    EXPECT_EQ(Count(sel, GetSysColor(COLOR_WINDOWTEXT)), 0);
    // A day not selected has no mark and a number in the window text colour.
    EXPECT_EQ(Count(other, highlight), 0);
    EXPECT_GT(Count(other, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

// A click that hits no day (an empty cell, the weekday row, a right click on the caption) keeps the
// selection where it was and its mark on the screen, in the selected month or in another one shown.
TEST_F(MonthPageDrawTest, AClickBesideTheDaysKeepsTheSelectionAndItsMark) {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    int reports = 0;
    page_->OnSelectDate = [&reports](TObject*, TDateTime, const std::string&, bool& hide) {
        ++reports;
        hide = false;
    };
    const RECT grid = page_->GridRect();
    const RECT caption = page_->CaptionRect();
    // March 2024 begins on a Friday: the first cell of the grid is empty.
    const POINT emptyCell{grid.left + 5, grid.top + 5}, weekdayRow{grid.left + 5, grid.top - 3};
    for (const bool otherMonth : {false, true}) {
        for (const POINT p : {emptyCell, weekdayRow}) {
            SCOPED_TRACE(std::to_string(otherMonth) + " " + std::to_string(p.y));
            Show(2024, 3, 5);
            if (otherMonth) {
                page_->PrevBtn()->Click();
                Paint();
                ASSERT_EQ(2, page_->ViewMonth());
            }
            const int mark = Count(page_->DayCellRect(5), highlight);
            ClickAt(page_->Handle(), p.x, p.y);
            EXPECT_EQ(mark, Count(page_->DayCellRect(5), highlight));
            EXPECT_EQ(3, page_->SelMonth());
            EXPECT_EQ(5, page_->SelDay());
            Paint();
            EXPECT_EQ(mark, Count(page_->DayCellRect(5), highlight)) << "as a whole paint draws it";
        }
    }
    Show(2024, 3, 5);
    RightPressAndReleaseAt(page_->Handle(), caption.left + 2, (caption.top + caption.bottom) / 2,
                           POINT{0, 0});
    EXPECT_GT(Count(page_->DayCellRect(5), highlight), 0);
    EXPECT_EQ(0, reports);
}

TEST_F(MonthPageDrawTest, TodaysRedRingIsOnItsDayOnlyInItsMonthAndAlwaysOnTheTodayLine) {
    int year, month, today;
    DecodeDate(Now(), year, month, today);
    const int other = today == 1 ? 2 : 1;
    Show(year, month, other);
    const RECT cell = page_->DayCellRect(today);
    EXPECT_GT(Count(cell, Red), page_->CellW()) << "a ring two pixels wide around the day";
    EXPECT_EQ(Count(page_->DayCellRect(other), Red), 0);
    EXPECT_EQ(Count(Days(), Red), Count(cell, Red)) << "no red but the ring in the grid";
    EXPECT_GT(Count(TodayLineRing(), Red), page_->CellW());

    // Today selected: the ring lies over the ellipse, the number in the highlight text colour.
    Show(year, month, today);
    EXPECT_GT(Count(cell, Red), page_->CellW());
    EXPECT_GT(Count(cell, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_EQ(Count(cell, GetSysColor(COLOR_WINDOWTEXT)), 0);

    // Another month: no ring in the grid, but on the today line.
    Show(year == 2020 ? 2021 : 2020, month, 1);
    EXPECT_EQ(Count(Days(), Red), 0);
    EXPECT_GT(Count(TodayLineRing(), Red), page_->CellW());
}

TEST_F(MonthPageDrawTest, TheDayUnderTheMouseIsBoldUntilTheMouseMovesOn) {
    Show(2020, 5, 10);
    ASSERT_LT(page_->HotDay(), 1);
    const int plain20 = Ink(20), plain21 = Ink(21);
    ASSERT_GT(plain20, 0);
    const RECT day20 = page_->DayCellRect(20), day21 = page_->DayCellRect(21);
    MouseTo((day20.left + day20.right) / 2, (day20.top + day20.bottom) / 2);
    ASSERT_TRUE(WaitFor([&] { return page_->HotDay() == 20; }));
    EXPECT_GT(Ink(20), plain20) << "bold strokes are wider";
    EXPECT_EQ(Ink(21), plain21);
    MouseTo((day21.left + day21.right) / 2, (day21.top + day21.bottom) / 2);
    ASSERT_TRUE(WaitFor([&] { return page_->HotDay() == 21; }));
    EXPECT_EQ(Ink(20), plain20);
    EXPECT_GT(Ink(21), plain21);
    // A whole paint draws the hot day bold as well.
    const int hot21 = Ink(21);
    Paint();
    EXPECT_EQ(Ink(21), hot21);
    EXPECT_EQ(Ink(20), plain20);
}

TEST_F(MonthPageDrawTest, TheWeekdayRowFollowsTheInterfaceLanguageAtTheNextPaint) {
    Show(2020, 5, 10);
    const COLORREF names = GetSysColor(COLOR_ACTIVECAPTION), window = GetSysColor(COLOR_WINDOW);
    std::vector<std::vector<COLORREF>> ukrainian;
    for (int c = 0; c < 7; ++c) {
        const RECT w = WeekdayCell(c);
        EXPECT_GT(Count(w, names), 0) << c;
        EXPECT_EQ(Count(w, names) + Count(w, window), (w.right - w.left) * (w.bottom - w.top))
            << c << ": names over the window colour, nothing else";
        ukrainian.push_back(Pixels(w));
    }
    const RECT line = WeekdayCell(0);
    EXPECT_EQ(Pixel(line.left + 2, line.bottom), GetSysColor(COLOR_HIGHLIGHT)) << "the line under the row";
    const RECT caption = page_->CaptionRect();

    InterfaceLang = elg_Rus;
    Paint();
    // "Вв" and "Нд" become "Вт" and "Вс"; the other five names are the same in both languages.
    for (int c = 0; c < 7; ++c) {
        const RECT w = WeekdayCell(c);
        EXPECT_GT(Count(w, names), 0) << c;
        if (c == 1 || c == 6)
            EXPECT_NE(Pixels(w), ukrainian[static_cast<size_t>(c)]) << c;
        else
            EXPECT_EQ(Pixels(w), ukrainian[static_cast<size_t>(c)]) << c;
    }
    // "Травень 2020" became "Май 2020", a shorter caption.
    EXPECT_LT(page_->CaptionRect().right - page_->CaptionRect().left, caption.right - caption.left);
}

} // namespace
