#pragma once

#include <windows.h>

class TControl;
class TCustomForm;

// The wizard's own interface scale, apart from the library's: a monitor that is large for its
// pixel density calls for it (Needed), and it is in force (Active) when the user wants it as well.
struct TWizardScale {
    HMONITOR Monitor = nullptr; // the monitor last measured
    int Num = 1;                // the monitor's shorter side in pixels
    int Den = 1;                // that side's reference length: 600 for a height, 800 for a width
    int MonitorPPI = 96;
    int CheckBoxW = 13;
    int CheckBoxH = 13;
    bool Needed = false; // once set, only a reset clears it
    bool Active = false;
};

// The one record (WizardScale), made with the defaults on the first call.
TWizardScale& GetWizardScale();
// Turns the scale on (when the primary monitor needs it) or off.
void SetWizardScaleWanted(TWizardScale& Scale, bool Wanted);
// Measures the form's monitor, gives the form's own fonts the Cyrillic character set and scales
// the form to the density the record calls for.
void ApplyWizardScale(TWizardScale& Scale, TCustomForm& Form);
// Measures the monitor nearest to Window (null: the primary one), unless it is the one measured.
void MeasureWizardMonitor(TWizardScale& Scale, HWND Window);
// Takes a measured monitor of Width x Height pixels at PPI into the record.
void TakeMonitorMeasure(TWizardScale& Scale, HMONITOR Monitor, int Width, int Height, int PPI);
// The density wizard windows are scaled to: the enlarged one while Needed and Active, else the
// monitor's own.
int WizardTargetPPI(const TWizardScale& Scale);
// One glyph of the system's check-box bitmap.
void GetCheckBoxGlyphSize(int& Width, int& Height);
// Every control of the tree with a font of its own gets the Cyrillic character set.
void SetOwnFontsCharset(TControl& Control);
