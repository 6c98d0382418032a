/*
 * Measures the monitor, settles the interface scale and applies it to forms and controls.
 * DetectScreenScale leaves its proposal in the globals, SetInterfaceScale turns that into
 * ScaleNum, ScaleDen and the sizes derived from them, and ScaleForm and ScaleScrollingControl then
 * apply the ratio, so the calls belong in this order. Both scaling functions go through the one
 * ScaleFontList, so one run must finish before the next starts.
 */
#include "controls/Scaling.h"

#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Graphics.h"

namespace {

SIZE MeasuredCheckBox() {
    int w = 0, h = 0;
    MeasureCheckBox(w, h);
    return {w, h};
}

// A control's font while a form is scaled: the height it must end at and the one it had before.
struct TScaleFontRec {
    TControl* Control;
    int Target;
    int Before;
};

std::vector<TScaleFontRec> ScaleFontList;

void ResetFontList() {
    ScaleFontList.clear();
}

void CollectFormFonts(TComponent* Component, TComponent* Root) {
    // Controls that inherit their parent's font are left out, since they follow the parent's
    // target. The root is taken in either case.
    if (auto* c = dynamic_cast<TControl*>(Component); c && (Component == Root || !c->ParentFont())) {
        const int h = c->Font().Height();
        ScaleFontList.push_back({c, ScaleValue(h), h});
    }
    for (int i = 0; i < Component->ComponentCount(); ++i) CollectFormFonts(Component->Components(i), Root);
}

// The platform's scaling rounds every font on its own; the recorded targets are exact.
void RestoreFormFonts() {
    for (const TScaleFontRec& r : ScaleFontList) r.Control->Font().SetHeight(r.Target);
}

void FixControlFonts(TComponent* Component, TComponent* Root) {
    if (auto* c = dynamic_cast<TControl*>(Component)) {
        if (Component == Root || !c->ParentFont()) c->Font().SetName("Arial");
        // A font inherited from the parent is rebuilt already; setting the same values changes nothing.
        c->Font().SetCharset(RUSSIAN_CHARSET);
        c->Font().SetOutPrecision(OUT_TT_PRECIS);
        c->Font().SetQuality(CLEARTYPE_QUALITY);
    }
    for (int i = 0; i < Component->ComponentCount(); ++i) FixControlFonts(Component->Components(i), Root);
}

void ScaleWithFonts(TWinControl* Control) {
    ResetFontList();
    // The targets must be recorded before ScaleBy changes the heights. At 120/96 a height of -16
    // is recorded with target -20, which RestoreFormFonts sets whatever ScaleBy made of it.
    CollectFormFonts(Control, Control);
    Control->ScaleBy(ScaleNum * 100, ScaleDen * 100);
    RestoreFormFonts();
    ResetFontList();
    FixControlFonts(Control, Control);
}

} // namespace

SIZE MonitorSize{0, 0};
int ProposedScaleNum = BaseDensity;
bool AutoScaleNeeded = true;
bool ScalingActive = false;
int ScaledPx1 = 1;
int ScaledPx2 = 2;
int ScrollBarWidth = 14;
SIZE CheckBoxSize = MeasuredCheckBox();

void DetectScreenScale(HWND Wnd) {
    if (!Wnd && Application.MainForm() && Application.MainForm()->HandleAllocated())
        Wnd = Application.MainForm()->Handle();
    // A window that lies on no monitor gives null here and falls through to the first monitor; if
    // that cannot be queried either, the design size stands in.
    HMONITOR monitor = Wnd ? MonitorFromWindow(Wnd, MONITOR_DEFAULTTONULL) : nullptr;
    if (!monitor && Screen.MonitorCount() > 0) monitor = Screen.Monitor(0).Handle;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor && GetMonitorInfoW(monitor, &info))
        MonitorSize = {info.rcMonitor.right - info.rcMonitor.left,
                       info.rcMonitor.bottom - info.rcMonitor.top};
    else
        MonitorSize = {static_cast<LONG>(DesignWidth), static_cast<LONG>(DesignHeight)};
    ScreenPPI = Screen.PixelsPerInch();
    const TScaleProposal p = ProposeScale(MonitorSize.cx, MonitorSize.cy, ScreenPPI);
    AutoScaleNeeded = p.Needed;
    ProposedScaleNum = p.ProposedNum;
}

void SetInterfaceScale(bool Scaled) {
    TScaleProposal measured;
    measured.Needed = AutoScaleNeeded;
    measured.ProposedNum = ProposedScaleNum;
    ScaleNum = ChooseScaleNum(measured, ScreenPPI, Scaled);
    ScaleDen = BaseDensity;
    if (Scaled && ScaleNum != ScaleDen) {
        // MulDiv rounds to the nearest whole number: at 144/96 the two widths become 2 and 3, at
        // 120/96 they become 1 and 3.
        ScaledPx1 = MulDiv(1, ScaleNum, ScaleDen);
        ScaledPx2 = MulDiv(2, ScaleNum, ScaleDen);
    }
    ScrollBarWidth = MulDiv(14, ScreenPPI, BaseDensity);
    ScalingActive = Scaled && ScaleNum != ScaleDen;
    CheckBoxSize = MeasuredCheckBox();
    ResetFontList();
}

void ScaleForm(TCustomForm* Form) {
    Form->Font().SetName("Arial");
    ScaleWithFonts(Form);
}

void ScaleScrollingControl(TWinControl* Control) {
    Control->Font().SetName("Arial");
    ScaleWithFonts(Control);
}

void MeasureCheckBox(int& Width, int& Height) {
    SIZE glyph;
    if (SystemCheckBoxGlyphSize(glyph)) {
        Width = glyph.cx;
        Height = glyph.cy;
    } else {
        // Without a system glyph the size follows the screen density, not the interface scale: 13
        // pixels at 96 dpi, 20 at 144.
        Width = Height = MulDiv(13, ScreenPPI, BaseDensity);
    }
}
