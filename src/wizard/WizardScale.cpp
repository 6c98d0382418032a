/*
 * Decides from a monitor's size and density whether wizard forms are enlarged, and scales them.
 * ApplyWizardScale measures first, because WizardTargetPPI computes the density from the measured
 * fields, and scales the form last. Enlargement takes two flags in the record: Needed comes from
 * measuring, Active from the user's choice.
 */
#include "wizard/WizardScale.h"

#include <memory>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Graphics.h"
#include "wizard/WizardGlobals.h"

namespace {

// Wizard windows are laid out for this density.
constexpr int DesignPPI = 96;

// Owns the record; the global WizardScale only points into it.
std::unique_ptr<TWizardScale> TheScale;

// The form's font records the density the form is laid out for, so scaling twice to the same
// density changes nothing.
void ScaleFormForPPI(TCustomForm& Form, int PPI) {
    const int current = Form.Font().PixelsPerInch();
    if (PPI <= 0 || PPI == current) return;
    Form.ScaleBy(PPI, current);
    Form.Font().SetPixelsPerInch(PPI);
}

} // namespace

TWizardScale& GetWizardScale() {
    if (!TheScale) {
        TheScale = std::make_unique<TWizardScale>();
        WizardScale = TheScale.get();
    }
    return *TheScale;
}

void SetWizardScaleWanted(TWizardScale& Scale, bool Wanted) {
    if (Wanted == Scale.Active) return;
    if (Wanted) {
        MeasureWizardMonitor(Scale, nullptr);
        // On a monitor that does not need the scale, Active stays false although the user wants
        // it.
        Scale.Active = Scale.Needed;
    } else {
        Scale.Active = false;
    }
}

void ApplyWizardScale(TWizardScale& Scale, TCustomForm& Form) {
    MeasureWizardMonitor(Scale, Form.Handle());
    SetOwnFontsCharset(Form);
    ScaleFormForPPI(Form, WizardTargetPPI(Scale));
}

void MeasureWizardMonitor(TWizardScale& Scale, HWND Window) {
    const TMonitor monitor = Screen.MonitorCount() > 0 ? Screen.MonitorFromWindow(Window) : TMonitor{};
    if (!monitor.Handle) {
        // With no monitor the record returns to its defaults, which also turns Active off and
        // makes the target density 96.
        Scale = TWizardScale{};
        return;
    }
    if (monitor.Handle == Scale.Monitor) return;
    TakeMonitorMeasure(Scale, monitor.Handle, monitor.Width(), monitor.Height(), Screen.PixelsPerInch());
}

void TakeMonitorMeasure(TWizardScale& Scale, HMONITOR Monitor, int Width, int Height, int PPI) {
    Scale.Monitor = Monitor;
    Scale.MonitorPPI = PPI;
    if (Width > Height) {
        Scale.Num = Height;
        Scale.Den = 600;
    } else {
        Scale.Num = Width;
        Scale.Den = 800;
    }
    // A 1920 x 1080 monitor gives 96 * 1080 / 600, rounded to 173: the scale is needed at 96 PPI
    // but not at 192. Turned upright, it gives 96 * 1080 / 800, rounded to 130.
    if (MulDiv(DesignPPI, Scale.Num, Scale.Den) > Scale.MonitorPPI) {
        Scale.Needed = true;
        GetCheckBoxGlyphSize(Scale.CheckBoxW, Scale.CheckBoxH);
    }
}

int WizardTargetPPI(const TWizardScale& Scale) {
    return Scale.Needed && Scale.Active ? MulDiv(DesignPPI, Scale.Num, Scale.Den) : Scale.MonitorPPI;
}

void GetCheckBoxGlyphSize(int& Width, int& Height) {
    SIZE glyph;
    if (SystemCheckBoxGlyphSize(glyph)) {
        Width = glyph.cx;
        Height = glyph.cy;
    } else {
        // The fallback is 13 pixels at 96 PPI, so 144 PPI gives 19.5, which MulDiv rounds to 20.
        Width = Height = MulDiv(13, Screen.PixelsPerInch(), DesignPPI);
    }
}

void SetOwnFontsCharset(TControl& Control) {
    // Only windowed controls have children, so the recursion ends at the others.
    if (auto* parent = dynamic_cast<TWinControl*>(&Control))
        for (int i = 0; i < parent->ControlCount(); ++i) SetOwnFontsCharset(*parent->Controls(i));
    if (!Control.ParentFont()) Control.Font().SetCharset(RUSSIAN_CHARSET);
}
