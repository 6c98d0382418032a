#pragma once

#include <functional>
#include <string>

#include "rtl/DateTime.h"
#include "ui/CustomControl.h"

class TComboBox;
class TMenuItem;
class TPopupMenu;
class TUpDown;
class TZButton;

// The month page's choice: the date, the same as "dd.mm.yyyy", and whether the page should hide (true
// on entry; a handler may clear it to keep the page open after a single click or Space).
using TSelDateEvent =
    std::function<void(TObject* Sender, TDateTime SelDtTm, const std::string& dmy, bool& bHideOnSelect)>;

// The month names, short weekday names (Monday first) and the today caption: [0] Ukrainian,
// [1] Russian.
extern const char* const MonthNames[2][12];
extern const char* const ShortDayNames[2][7];
extern const char* const TodayCaption[2];

// A month calendar that draws itself: the month and year between two arrow buttons, the weekday row,
// six weeks from Monday and a line with today's date. A day is picked by mouse or keys and reported
// through OnSelectDate; then the page hides itself or, made for a popup form, closes that form. A
// click on the month name opens a menu of months, one on the year an editor of the year.
class TXMonthPage : public TCustomControl {
public:
    explicit TXMonthPage(TComponent* AOwner);
    // The popup form's page.
    TXMonthPage(TComponent* AOwner, bool bPopup);
    ~TXMonthPage() override;

    TSelDateEvent OnSelectDate;
    // Shows and selects the value's day without a report; Esc reports the value later.
    void SetDate(TDateTime Value);
    // Measures, creates the children and shows today's month; runs once.
    void BuildPage();
    // Repaints one day of the shown month, bold when bHot.
    void DrawDayCell(int Day, bool bHot);

    // What the page shows, for its users and tests.
    int ViewYear() const { return FViewYear; }
    int ViewMonth() const { return FViewMonth; }
    int ViewDay() const { return FViewDay; }
    int SelYear() const { return FSelYear; }
    int SelMonth() const { return FSelMonth; }
    int SelDay() const { return FSelDay; }
    int HotDay() const { return FHotDay; }
    int FirstDay() const { return FFirstDay; }
    RECT GridRect() const { return FGridRect; }
    RECT HeaderRect() const { return FHeaderRect; }
    RECT CaptionRect() const { return FCaptionRect; }
    RECT YearRect() const { return FYearRect; }
    int CellW() const { return FCellW; }
    int CellH() const { return FCellH; }
    const std::string& TodayText() const { return FTodayText; }
    RECT DayCellRect(int Day) const;
    int DayAtPoint(int X, int Y) const;
    TZButton* PrevBtn() const { return FPrevBtn; }
    TZButton* NextBtn() const { return FNextBtn; }
    TPopupMenu* MonthMenu() const { return FMonthMenu; }
    TComboBox* YearBox() const { return FYearBox; }
    TUpDown* YearUpDown() const { return FYearUpDown; }

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void Resize() override;

public:
    void DblClick() override;

private:
    void CalcLayout();
    void ShowDate(int Year, int Month, int Day);
    // The day a report or a move starts from: the selected one, else the cursor day.
    int ChosenDay() const;
    void DoSelectDate(bool bForceHide);
    void CancelSelect();
    void HidePage();
    void MoveSelection(int Days);
    void OpenYearEditor();
    void HideYearEditor();
    void TakeEditedYear();
    void PrevBtnClick(TObject* Sender);
    void NextBtnClick(TObject* Sender);
    void NavBtnKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void MonthItemClick(TObject* Sender);
    void YearBoxKeyPress(TObject* Sender, char& Key);
    void YearBoxSelect(TObject* Sender);
    int LangHalf() const;

    // Drawing (XMonthPageDraw.cpp).
    void PaintHeader(TCanvas& Canvas);
    void PaintDays(TCanvas& Canvas);
    void PaintTodayLine(TCanvas& Canvas);
    void DrawCell(TCanvas& Canvas, int Day, bool bHot);
    void DrawSelMark(TCanvas& Canvas, const RECT& Cell);
    void DrawTodayMark(TCanvas& Canvas, const RECT& Box);

    TDateTime FViewDate = 0;
    int FViewYear = 0, FViewMonth = 0, FViewDay = 0;
    int FTodayYear = 0, FTodayMonth = 0, FTodayDay = 0;
    int FSelYear = 0, FSelMonth = 0, FSelDay = -1;
    bool FBuilt = false;
    int FFirstDay = 0;
    int FHotDay = 0;
    RECT FGridRect{};
    RECT FYearRect{};
    RECT FCaptionRect{};
    int FCols = 0, FRows = 0;
    int FDaysInMonth = 0;
    int FCellW = 0, FCellH = 0;
    std::string FTodayText;
    RECT FHeaderRect{};
    TZButton* FPrevBtn = nullptr;
    TZButton* FNextBtn = nullptr;
    TPopupMenu* FMonthMenu = nullptr;
    TComboBox* FYearBox = nullptr;
    TUpDown* FYearUpDown = nullptr;
    bool FPopup = false;
    bool FSkipYearSelect = false;
    TDateTime FOrigDate = 0;
};
