/*
 * Draws the month page from the fields that ShowDate and the mouse handling leave behind. Paint
 * runs header, days and today line in that order, with the brush for the cells set in between.
 * PaintHeader also stores the caption and year rectangles that clicks are tested against.
 * DrawDayCell redraws one day straight on the window between paintings; DrawCell and PaintDays
 * apply the same selection and today tests, so the two have to be changed together.
 */
#include <string>

#include "extctl/XMonthPage.h"
#include "os/win32/Wide.h"
#include "ui/GdiHandles.h"

// The month page's painting: the whole page in Paint and single day cells in DrawDayCell, in the
// system colours but for the red today mark.

namespace {

constexpr UINT CentredText = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

void SetBold(TCanvas& canvas, bool bold) {
    TFontStyles style = canvas.Font().Style();
    if (bold)
        style << fsBold;
    else
        style >> fsBold;
    canvas.Font().SetStyle(style);
}

// Every text of the page is drawn without a background of its own, over whatever lies beneath.
void DrawCentred(TCanvas& canvas, RECT r, const std::string& text) {
    HDC dc = canvas.Handle();
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = os::Wide(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, CentredText);
}

// A canvas on the page's window outside Paint, released at the end.
class TWindowCanvas {
public:
    explicit TWindowCanvas(HWND window) : dc_(window), canvas_(dc_.Handle()) {}
    ~TWindowCanvas() { canvas_.SetHandle(nullptr); }
    TWindowCanvas(const TWindowCanvas&) = delete;
    TWindowCanvas& operator=(const TWindowCanvas&) = delete;
    TCanvas& Canvas() { return canvas_; }

private:
    // Declared before canvas_, which is built on its handle and is destroyed first.
    TWindowDC dc_;
    TCanvas canvas_;
};

} // namespace

void TXMonthPage::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // The highlight colour stays visible behind the caption, the today line and the margins; the
    // cells are filled over it.
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(ClientRect());
    PaintHeader(canvas);
    canvas.Brush().SetColor(clWindow);
    canvas.Pen().SetColor(clWindowText);
    PaintDays(canvas);
    PaintTodayLine(canvas);
}

void TXMonthPage::PaintHeader(TCanvas& canvas) {
    const int half = LangHalf();
    const std::string year = std::to_string(FViewYear);
    const std::string title = std::string(MonthNames[half][FViewMonth - 1]) + " " + year;
    canvas.Font().SetColor(clHighlightText);
    SetBold(canvas, true);
    RECT r = FHeaderRect;
    r.bottom -= FCellH;
    RECT caption = r;
    // Only measures: DT_CALCRECT draws nothing, and the font has to be bold already for the size
    // to match. The box is then moved to the middle: 100 wide in a header of 192, it shifts by 46.
    canvas.TextRect(caption, title, CentredText | DT_CALCRECT);
    OffsetRect(&caption, (r.right - r.left) / 2 - (caption.right - caption.left) / 2,
               (r.bottom - r.top) / 2 - (caption.bottom - caption.top) / 2);
    FCaptionRect = caption;
    DrawCentred(canvas, r, title);
    FYearRect = FCaptionRect;
    // The year is the caption's right end, space included: with the right edge at 146 and a text
    // 34 wide it starts at 112.
    FYearRect.left = FCaptionRect.right - canvas.TextWidth(" " + year);

    canvas.Font().SetColor(clActiveCaption);
    SetBold(canvas, false);
    canvas.Brush().SetColor(clWindow);
    RECT w{FGridRect.left + 1, FHeaderRect.bottom - FCellH, FGridRect.left + 1 + FCellW, FHeaderRect.bottom};
    for (int c = 0; c < 7; ++c) {
        canvas.FillRect(w);
        DrawCentred(canvas, w, ShortDayNames[half][c]);
        OffsetRect(&w, FCellW, 0);
    }
    canvas.Pen().SetColor(clHighlight);
    canvas.MoveTo(FGridRect.left, FHeaderRect.bottom - 1);
    canvas.LineTo(FGridRect.right, FHeaderRect.bottom - 1);
}

// k counts cells and d counts days: with FFirstDay 3 the first two cells stay blank and the third
// gets 1. Blank cells are still filled, or the highlight background would show through.
void TXMonthPage::PaintDays(TCanvas& canvas) {
    canvas.Font().SetColor(clWindowText);
    const bool todayShown = FViewMonth == FTodayMonth && FViewYear == FTodayYear;
    RECT c{FGridRect.left + 1, FGridRect.top, FGridRect.left + 1 + FCellW, FGridRect.top + FCellH};
    int k = 0;
    int d = 1;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            canvas.FillRect(c);
            ++k;
            if (k >= FFirstDay && d <= FDaysInMonth) {
                if (FViewMonth == FSelMonth && FViewYear == FSelYear && d == FSelDay) {
                    DrawSelMark(canvas, c);
                    canvas.Font().SetColor(clHighlightText);
                } else {
                    canvas.Font().SetColor(clWindowText);
                }
                SetBold(canvas, d == FHotDay);
                if (todayShown && d == FTodayDay) DrawTodayMark(canvas, c);
                DrawCentred(canvas, c, std::to_string(d));
                ++d;
            }
            OffsetRect(&c, FCellW, 0);
        }
        OffsetRect(&c, -7 * FCellW, FCellH);
    }
}

void TXMonthPage::PaintTodayLine(TCanvas& canvas) {
    // The seventh row, below the six weeks, and the same strip that MouseDown takes as today.
    DrawTodayMark(canvas, RECT{0, FGridRect.bottom - FCellH, FCellW, FGridRect.bottom});
    SetBold(canvas, true);
    canvas.Font().SetColor(clHighlightText);
    DrawCentred(canvas, RECT{FCellW, FGridRect.bottom - FCellH, FGridRect.right, FGridRect.bottom - 1},
                FTodayText);
}

void TXMonthPage::DrawDayCell(int Day, bool bHot) {
    // Hot and selected days may be -1 or lie past the month's end; such calls end here, as does
    // one made before the window exists or shows.
    if (Day < 1 || Day > FDaysInMonth || !HandleAllocated() || !Showing()) return;
    TWindowCanvas window(Handle());
    TCanvas& canvas = window.Canvas();
    canvas.Font().Assign(Font());
    canvas.Brush().SetColor(clWindow);
    DrawCell(canvas, Day, bHot);
}

void TXMonthPage::DrawCell(TCanvas& canvas, int Day, bool bHot) {
    const RECT c = DayCellRect(Day);
    // Filling comes first to wipe the old number and marks; the number comes last so that the
    // marks do not cover it.
    canvas.FillRect(c);
    SetBold(canvas, bHot);
    if (FViewMonth == FSelMonth && FViewYear == FSelYear && Day == FSelDay) {
        DrawSelMark(canvas, c);
        canvas.Font().SetColor(clHighlightText);
    } else {
        canvas.Font().SetColor(clWindowText);
    }
    if (FViewMonth == FTodayMonth && FViewYear == FTodayYear && Day == FTodayDay) DrawTodayMark(canvas, c);
    DrawCentred(canvas, c, std::to_string(Day));
}

void TXMonthPage::DrawSelMark(TCanvas& canvas, const RECT& Cell) {
    // The colours are put back because PaintDays goes on filling cells with its own brush.
    const TColor brush = canvas.Brush().Color();
    const TColor pen = canvas.Pen().Color();
    canvas.Brush().SetColor(clHighlight);
    canvas.Pen().SetColor(clHighlight);
    canvas.Ellipse(Cell.left + 1, Cell.top, Cell.right - 1, Cell.bottom);
    canvas.Brush().SetColor(brush);
    canvas.Pen().SetColor(pen);
}

void TXMonthPage::DrawTodayMark(TCanvas& canvas, const RECT& Box) {
    TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    HDC dc = canvas.Handle();
    TSelection selected(dc, pen.get());
    const double x0 = Box.left + 2, y0 = Box.top + 2, w = FCellW - 4, h = FCellH - 4;
    const double points[13][2] = {
        {x0, y0 - 1},
        {x0 + 0.8 * w, y0 - 1},
        {x0 + 0.9 * w, y0},
        {x0 + w, y0 + 0.5 * h},
        {x0 + w, y0 + 0.9 * h},
        {x0 + 0.6 * w, y0 + 0.9 * h},
        {x0 + 0.5 * w, y0 + 0.9 * h},
        {x0 + 0.2 * w, y0 + 0.8 * h},
        {x0 + 0.1 * w, y0 + 0.8 * h},
        {x0, y0 + 0.5 * h},
        {x0 + 0.1 * w, y0 + 0.2 * h},
        {x0 + 0.2 * w, y0 + 0.3 * h},
        {x0 + 0.4 * w, y0 + 0.2 * h},
    };
    // PolyBezier needs a start point and three more for each curve, so 13 points make four curves.
    // The last point differs from the first, which leaves the stroke open.
    POINT path[13];
    for (int i = 0; i < 13; ++i)
        path[i] = POINT{static_cast<LONG>(points[i][0]), static_cast<LONG>(points[i][1])};
    PolyBezier(dc, path, 13);
}
