#include "controls/FrmStatus.h"

#include "ui/Application.h"

namespace {

constexpr int kMargin = 8;

} // namespace

TFrmStatus::TFrmStatus(TComponent* Owner) : TForm(Owner) {
    Name = "FrmStatus";
    SetBorderIcons(biHelp);
    SetFormStyle(fsStayOnTop);
    Position = poMainFormCenter;
    SetColor(clGradientInactiveCaption);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    Font().SetColor(clCaptionText);
    SetClientSize(384, 197);
    PaintBox = new TPaintBox(this);
    PaintBox->Name = "PaintBox";
    PaintBox->SetParent(this);
    PaintBox->SetAlign(alClient);
    PaintBox->SetParentColor(true);
    PaintBox->OnPaint = [this](TObject* Sender) { PaintBoxPaint(Sender); };
    Bar = new TProgressBar(this);
    Bar->Name = "Bar";
    Bar->SetParent(this);
    Bar->SetAlign(alBottom);
}

void TFrmStatus::PaintBoxPaint(TObject*) {
    if (PaintingSuppressed) return;
    TCanvas& canvas = PaintBox->Canvas();
    // Measured in the form's font when fitted: painted in it too.
    canvas.Font().Assign(Font());
    RECT r = PaintBox->ClientRect();
    canvas.FillRect(r);
    InflateRect(&r, -kMargin, -kMargin);
    canvas.TextRect(r, Text, DT_WORDBREAK | DT_CALCRECT);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    // Not clipped to the measured extent: the platform may draw a last glyph past what it measured,
    // and the margin leaves room for it.
    canvas.TextRect(r, Text, DT_WORDBREAK | DT_CENTER | DT_NOCLIP);
}

HWND TFrmStatus::GetRefWindow() const {
    // Only a form of the application counts as active: a message box of the platform is none, and
    // the status window follows the form the user works in, not itself.
    const HWND active = GetActiveWindow();
    const auto* form = dynamic_cast<const TCustomForm*>(FindControl(active));
    if (form && form != this && IsWindow(active)) return active;
    TCustomForm* main = Application.MainForm();
    if (main && main->HandleAllocated()) return main->Handle();
    return GetDesktopWindow();
}

RECT TFrmStatus::MeasureText(int Width, int Height) {
    TCanvas canvas;
    canvas.AdoptHandle(CreateCompatibleDC(nullptr));
    canvas.Font().Assign(Font());
    RECT r{0, 0, Width, Height};
    InflateRect(&r, -kMargin, -kMargin);
    canvas.TextRect(r, Text, DT_CALCRECT | DT_WORDBREAK);
    return r;
}

void TFrmStatus::FitToText() {
    PaintingSuppressed = true;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(GetRefWindow(), MONITOR_DEFAULTTONEAREST), &info);
    const int workWidth = info.rcWork.right - info.rcWork.left;
    const int workHeight = info.rcWork.bottom - info.rcWork.top;
    const int frameWidth = Width() - ClientWidth();
    const int frameHeight = Height() - ClientHeight() + (Bar->Visible() ? Bar->Height() : 0);
    int boxWidth = workWidth / 3;
    const int boxHeight = workHeight / 6;
    RECT r = MeasureText(boxWidth - frameWidth, boxHeight - frameHeight);
    if (r.bottom - r.top + frameHeight > 2 * boxHeight) {
        boxWidth = workWidth > 2 * (boxWidth + frameWidth) ? 2 * boxWidth : workWidth;
        r = MeasureText(boxWidth - frameWidth, boxHeight - frameHeight);
    }
    SetWidth(r.right - r.left + frameWidth + 2 * kMargin);
    SetHeight(r.bottom - r.top + frameHeight + 2 * kMargin);
    PaintingSuppressed = false;
    PaintBox->Invalidate();
}
