/*
 * Runs a month calendar that keeps three dates apart: the shown one, the selected one and today.
 * The first resize or SetDate builds the children and the layout, and mouse and keys are ignored
 * before that. Arrow keys, arrow buttons, month menu and year editor go through ShowDate, which
 * clamps the date, finds the first weekday and repaints but leaves the selection to its callers. A
 * choice reaches OnSelectDate through DoSelectDate, a cancelled one through CancelSelect, and the
 * page may then hide.
 */
#include "extctl/XMonthPage.h"

#include <algorithm>
#include <cmath>

#include "controls/FontMetrics.h"
#include "controls/Lang.h"
#include "controls/ZButton.h"
#include "controls/core/ImageNumbers.h"
#include "extctl/dates/DateText.h"
#include "ui/ComCtrls.h"
#include "ui/Form.h"
#include "ui/ListControls.h"
#include "ui/Menus.h"

const char* const MonthNames[2][12] = {{"Січень", "Лютий", "Березень", "Квітень", "Травень", "Червень",
                                        "Липень", "Серпень", "Вересень", "Жовтень", "Листопад", "Грудень"},
                                       {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                                        "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"}};
const char* const ShortDayNames[2][7] = {{"Пн", "Вв", "Ср", "Чт", "Пт", "Сб", "Нд"},
                                         {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"}};
const char* const TodayCaption[2] = {"Сьогодні", "Сегодня"};

namespace {

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

TXMonthPage::TXMonthPage(TComponent* AOwner) : TCustomControl(AOwner) {}

TXMonthPage::TXMonthPage(TComponent* AOwner, bool bPopup) : TCustomControl(AOwner), FPopup(bPopup) {}

TXMonthPage::~TXMonthPage() {
    SetVisible(false);
}

int TXMonthPage::LangHalf() const {
    return InterfaceLang == elg_Ukr ? 0 : 1;
}

void TXMonthPage::BuildPage() {
    if (FBuilt) return;
    // Set before anything else, so that a Resize raised by the size changes in CalcLayout finds
    // the page marked as built and does not create the children twice.
    FBuilt = true;
    const TDateTime now = Now();
    DecodeDate(now, FTodayYear, FTodayMonth, FTodayDay);
    FViewYear = FTodayYear;
    FViewMonth = FTodayMonth;
    FViewDay = FTodayDay;
    FTodayText = std::string(TodayCaption[LangHalf()]) + " " + DateToDmy(now);
    FDaysInMonth = DaysInMonth(FTodayYear, FTodayMonth);
    FCols = 7;
    FRows = 6;

    FPrevBtn = new TZButton(this);
    FNextBtn = new TZButton(this);
    FMonthMenu = new TPopupMenu(this);
    FYearBox = new TComboBox(this);
    FYearBox->SetVisible(false);
    FYearBox->OnKeyPress = [this](TObject* s, char& k) { YearBoxKeyPress(s, k); };
    FYearBox->OnSelect = [this](TObject* s) { YearBoxSelect(s); };
    FYearUpDown = new TUpDown(this);
    FYearUpDown->SetVisible(false);
    for (TZButton* b : {FPrevBtn, FNextBtn}) {
        b->SetBounds(0, 0, 22, 18);
        b->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { NavBtnKeyDown(s, k, sh); };
    }
    FPrevBtn->SetImageNo(eil16x16_LArrow);
    FNextBtn->SetImageNo(eil16x16_RArrow);

    // The buttons must already exist with their sizes, because the header is measured from them;
    // the positions below need the finished layout in turn.
    CalcLayout();

    FNextBtn->SetLeft(Width() - FNextBtn->Width());
    FNextBtn->SetTop((FHeaderRect.bottom - FHeaderRect.top - FNextBtn->Height() - FCellH) / 2);
    FPrevBtn->SetTop(FNextBtn->Top());
    FPrevBtn->SetParent(this);
    FNextBtn->SetParent(this);
    FYearBox->SetParent(this);
    FYearUpDown->SetParent(this);
    FYearUpDown->SetAssociate(FYearBox);
    FPrevBtn->OnClick = [this](TObject* s) { PrevBtnClick(s); };
    FNextBtn->OnClick = [this](TObject* s) { NextBtnClick(s); };

    ShowDate(FTodayYear, FTodayMonth, FTodayDay);
    DecodeDate(FViewDate, FSelYear, FSelMonth, FSelDay);
    DecodeDate(FViewDate, FViewYear, FViewMonth, FViewDay);
    DrawDayCell(FViewDay, FViewDay == FHotDay);

    for (int i = 0; i < 12; ++i) {
        auto* item = new TMenuItem(FMonthMenu);
        item->Caption = IntToStr2(i + 1) + " " + MonthNames[LangHalf()][i];
        item->Tag = i + 1;
        item->OnClick = [this](TObject* s) { MonthItemClick(s); };
        FMonthMenu->Items()->Add(item);
    }

    FYearBox->SetBounds(FHeaderRect.left - FYearUpDown->Width() / 2 + FPrevBtn->Width() + 2, 1,
                        FHeaderRect.right - FHeaderRect.left - 2 * FPrevBtn->Width() - 4,
                        FHeaderRect.bottom - FHeaderRect.top - 1);
    // Attached again where the box now lies: at its right end.
    FYearUpDown->SetAssociate(FYearBox);
}

// The grid has seven columns and seven rows: six weeks and the today line. The narrower of header
// and grid is centred in the wider. With cells 24 wide the grid takes 170; a header of 192 gives d
// = 11 and moves the grid right by 11, while a header of 150 gives d = -10 and moves the header
// right by 10.
void TXMonthPage::CalcLayout() {
    const SIZE cell = GetTextExtent(Font(), "ЩЙ");
    FCellW = cell.cx + 4;
    FCellH = cell.cy + 4;
    const SIZE probe = GetTextExtent(Font(), "ЩЙоктября 9999 г");
    const int hw = 2 * FPrevBtn->Width() + 8 + probe.cx;
    const int hh = std::max(static_cast<int>(probe.cy), FPrevBtn->Height()) + FCellH + 6;
    FHeaderRect = RECT{0, 0, hw, hh};
    const int gridW = 7 * FCellW + 2;
    const int gridH = 7 * FCellH + 2;
    FGridRect = RECT{0, hh, gridW, hh + gridH};
    const int d = (hw - gridW) / 2;
    if (d > 0) {
        OffsetRect(&FGridRect, d, 0);
        SetWidth(hw);
    } else {
        OffsetRect(&FHeaderRect, -d, 0);
        SetWidth(gridW);
    }
    SetHeight(hh + gridH);
}

// Turns the day into a zero-based cell number counted from the grid's first Monday. With FFirstDay
// 3 (a Wednesday), day 1 is cell 2, in row 0 and column 2, and day 15 is cell 16, in row 2 and
// column 2.
RECT TXMonthPage::DayCellRect(int Day) const {
    const int i = Day + FFirstDay - 2;
    const int row = i / 7;
    const int col = i - 7 * row;
    RECT r;
    r.left = FGridRect.left + 1 + col * FCellW;
    r.top = FGridRect.top + row * FCellH;
    r.right = r.left + FCellW;
    r.bottom = r.top + FCellH;
    return r;
}

// The reverse of DayCellRect, not limited to days of the month: with FFirstDay 3 the first cell
// gives -1. Callers check the range or pass the number to DrawDayCell, which ignores such values.
int TXMonthPage::DayAtPoint(int X, int Y) const {
    // Before the build there are no cells to hit.
    if (FCellW == 0 || FCellH == 0) return -1;
    if (Y - FGridRect.top < 0) return -1;
    return (X - FGridRect.left - 2) / FCellW + ((Y - FGridRect.top) / FCellH) * 7 - FFirstDay + 2;
}

// A zero year, month or day keeps the shown one. The day is cut to the month's length: February
// 2023 asked for with day 0 while 31 is shown becomes the 28th, and 28 stays the shown day
// afterwards.
void TXMonthPage::ShowDate(int Year, int Month, int Day) {
    const TShownMonth m =
        ClampShownMonth(Year ? Year : FViewYear, Month ? Month : FViewMonth, Day ? Day : FViewDay);
    FDaysInMonth = DaysInMonth(m.Year, m.Month);
    FCols = 7;
    FRows = 6;
    FViewDate = EncodeDate(m.Year, m.Month, m.Day);
    FViewYear = m.Year;
    FViewMonth = m.Month;
    FViewDay = m.Day;
    FFirstDay = WeekdayMondayFirst(EncodeDate(m.Year, m.Month, 1));
    Repaint();
}

void TXMonthPage::HidePage() {
    if (FPopup) {
        if (auto* form = dynamic_cast<TCustomForm*>(Parent())) form->Close();
    } else {
        SetVisible(false);
    }
}

int TXMonthPage::ChosenDay() const {
    // A selected day the shown month lacks (31 chosen, then February shown while the page stayed
    // open) stands for the month's last day rather than for a date that does not exist.
    return std::min(FSelDay > 0 ? FSelDay : FViewDay, FDaysInMonth);
}

// Reports the chosen day within the shown month: with 15 March selected and April on view, the
// report is 15 April. bForceHide overrides a handler that cleared its flag. Without a handler the
// page stays open.
void TXMonthPage::DoSelectDate(bool bForceHide) {
    if (!OnSelectDate) return;
    bool hide = true;
    FViewDate = EncodeDate(FViewYear, FViewMonth, ChosenDay());
    OnSelectDate(this, FViewDate, DateToDmy(FViewDate), hide);
    if (hide || bForceHide) HidePage();
}

// Reports the date last given to SetDate, so the user of the page gets its starting value back;
// the handler's hide flag is not looked at.
void TXMonthPage::CancelSelect() {
    FViewDate = FOrigDate;
    if (OnSelectDate) {
        bool hide = true;
        OnSelectDate(this, FViewDate, DateToDmy(FViewDate), hide);
    }
    HidePage();
}

// The move is made on the day count, so it runs over month ends: 31 March plus 1 selects 1 April
// and shows April.
void TXMonthPage::MoveSelection(int Days) {
    FViewDate = EncodeDate(FViewYear, FViewMonth, ChosenDay()) + Days;
    DecodeDate(FViewDate, FSelYear, FSelMonth, FSelDay);
    DecodeDate(FViewDate, FViewYear, FViewMonth, FViewDay);
    ShowDate(FSelYear, FSelMonth, FSelDay);
    DrawDayCell(FViewDay, FViewDay == FHotDay);
}

void TXMonthPage::SetDate(TDateTime Value) {
    // Has to come first: a later build would put today's date over the shown and selected fields.
    BuildPage();
    DecodeDate(Value, FSelYear, FSelMonth, FSelDay);
    FViewYear = FSelYear;
    FViewMonth = FSelMonth;
    FViewDay = FSelDay;
    ShowDate(FSelYear, FSelMonth, FSelDay);
    DrawDayCell(FViewDay, FViewDay == FHotDay);
    FOrigDate = Value;
}

void TXMonthPage::HideYearEditor() {
    // Its list closes with it, and the focus it held comes back to the page: keys must reach the days
    // again, not a hidden box that would go on changing the year.
    const bool focused = FYearBox->Focused();
    SendMessageW(FYearBox->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    FYearBox->SetVisible(false);
    FYearUpDown->SetVisible(false);
    if (focused) SetFocus();
}

void TXMonthPage::TakeEditedYear() {
    HideYearEditor();
    FViewYear = FYearUpDown->Position();
    ShowDate(FViewYear, FViewMonth, FViewDay);
}

void TXMonthPage::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The second press of a double click reports the day through DblClick alone.
    if (!FBuilt || (Shift & ssDouble) != 0) return;
    // Taken before the year editor is closed: a new year can move the first weekday, and the
    // number has to be that of the day the user saw under the pointer.
    const int cell = DayAtPoint(X, Y);
    if (FYearBox->Visible()) TakeEditedYear();
    if (Inside(RECT{0, FGridRect.bottom - FCellH, FGridRect.right, FGridRect.bottom}, X, Y)) {
        FSelDay = -1;
        FHotDay = -1;
        ShowDate(FTodayYear, FTodayMonth, FTodayDay);
        return;
    }
    // Both rectangles come from PaintHeader and are empty until the first painting. The year lies
    // inside the caption.
    if (Button == mbLeft && Inside(FCaptionRect, X, Y)) {
        if (Inside(FYearRect, X, Y)) {
            OpenYearEditor();
        } else {
            POINT p{X, Y};
            ::ClientToScreen(Handle(), &p);
            FMonthMenu->Popup(p.x, p.y);
        }
        return;
    }
    // A click beside the days (an empty cell, the weekday row) leaves the selection and its mark alone.
    if (cell < 1 || cell > FDaysInMonth) return;
    // Month 0 matches no shown month, so the old cell is redrawn without its selection mark. If
    // another month is on view, there is no mark to remove.
    if (FViewMonth == FSelMonth && FViewYear == FSelYear && cell != FSelDay) {
        FSelMonth = 0;
        DrawDayCell(FSelDay, FSelDay == FHotDay);
    }
    FSelMonth = FViewMonth;
    FSelYear = FViewYear;
    FSelDay = cell;
    DrawDayCell(cell, cell == FHotDay);
    DoSelectDate(false);
}

void TXMonthPage::MouseUp(TMouseButton, TShiftState, int, int) {}

void TXMonthPage::MouseMove(TShiftState, int X, int Y) {
    if (!FBuilt) return;
    const int cell = DayAtPoint(X, Y);
    // The hot day may be an empty cell's number; DrawDayCell skips those, so moving off the days
    // only clears the old bold number.
    if (FHotDay > 0 && cell != FHotDay) DrawDayCell(FHotDay, false);
    FHotDay = cell;
    DrawDayCell(cell, true);
}

void TXMonthPage::DblClick() {
    if (FBuilt) DoSelectDate(true);
}

void TXMonthPage::KeyDown(unsigned short& Key, TShiftState) {
    if (!FBuilt) return;
    switch (Key) {
    case VK_TAB:
        FPrevBtn->SetFocus();
        break;
    case VK_RETURN:
        DoSelectDate(true);
        break;
    case VK_SPACE:
    case VK_NUMPAD5:
        DoSelectDate(false);
        break;
    case VK_ESCAPE:
        CancelSelect();
        break;
    case VK_LEFT:
    case VK_NUMPAD4:
        MoveSelection(-1);
        break;
    case VK_RIGHT:
    case VK_NUMPAD6:
        MoveSelection(1);
        break;
    case VK_UP:
    case VK_NUMPAD8:
        MoveSelection(-7);
        break;
    case VK_DOWN:
    case VK_NUMPAD2:
        MoveSelection(7);
        break;
    default:
        break;
    }
}

void TXMonthPage::Resize() {
    BuildPage();
}

// Esc on an arrow button only returns the focus to the page; a second Esc there cancels.
void TXMonthPage::NavBtnKeyDown(TObject*, unsigned short& Key, TShiftState) {
    if (Key == VK_ESCAPE) SetFocus();
}

// The selection keeps its own month. Going back from 31 March 2023 shows 28 February and, once
// more, 28 January, because ShowDate has shortened the shown day.
void TXMonthPage::PrevBtnClick(TObject*) {
    FViewDate = IncMonth(FViewDate, -1);
    int y, m, d;
    DecodeDate(FViewDate, y, m, d);
    ShowDate(y, m, 0);
}

void TXMonthPage::NextBtnClick(TObject*) {
    FViewDate = IncMonth(FViewDate, 1);
    int y, m, d;
    DecodeDate(FViewDate, y, m, d);
    ShowDate(y, m, 0);
}

void TXMonthPage::MonthItemClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item) return;
    // Without a selected day, a later report takes the shown day in the chosen month.
    FSelDay = -1;
    FHotDay = -1;
    ShowDate(FViewYear, static_cast<int>(item->Tag), 0);
}

void TXMonthPage::OpenYearEditor() {
    // The range goes first, as the up-down holds its position within it. For 2024 it is 1924 to
    // 2124, and the list filled in the same order has 2024 at index 100.
    FYearUpDown->SetRange(FViewYear - 100, FViewYear + 100);
    FYearUpDown->SetPosition(FViewYear);
    FYearBox->Items().Clear();
    for (int y = FYearUpDown->Min(); y <= FYearUpDown->Max(); ++y) FYearBox->Items().Add(std::to_string(y));
    FYearBox->SetItemIndex(FViewYear - FYearUpDown->Min());
    FYearBox->SetVisible(true);
    FYearUpDown->SetVisible(true);
    FYearBox->SetFocus();
    // The system selects the box's text only the first time the box gets the focus: a year typed
    // into the editor opened again must replace the shown one too, not go in front of it.
    SendMessageW(FYearBox->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // A skip left over from an earlier Esc would swallow the next choice.
    FSkipYearSelect = false;
}

void TXMonthPage::YearBoxKeyPress(TObject* Sender, char& Key) {
    if (Key == '\r') {
        Key = 0;
        YearBoxSelect(Sender);
    } else if (Key == 27) {
        HideYearEditor();
        Key = 0;
        FSkipYearSelect = true;
        SetFocus();
    }
}

void TXMonthPage::YearBoxSelect(TObject*) {
    if (FSkipYearSelect) {
        FSkipYearSelect = false;
        return;
    }
    // The up-down follows its box, whose text is the year chosen in the list, typed, or stepped with
    // the up-down's arrows (which leave the list's selection where it was).
    const int year = FieldToInt(FYearBox->Text(), FViewYear);
    FYearUpDown->SetPosition(year);
    HideYearEditor();
    FViewYear = year;
    ShowDate(FViewYear, FViewMonth, FViewDay);
}

void TXMonthPage::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Claims Tab, arrows and characters, which dialog navigation would otherwise take before
        // KeyDown.
        Message.Result = DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;
        return;
    case WM_MOUSEWHEEL:
        Message.Result = 0;
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
