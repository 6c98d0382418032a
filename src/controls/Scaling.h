#pragma once

#include <windows.h>

#include "controls/core/InterfaceScale.h"

class TControl;
class TCustomForm;
class TWinControl;

// The measured screen and the interface scale every library window follows. Until
// DetectScreenScale and SetInterfaceScale run, the interface is unscaled at 96 dpi.
extern SIZE MonitorSize;
extern int ProposedScaleNum;
extern bool AutoScaleNeeded;
extern bool ScalingActive;
extern int ScaledPx1;
extern int ScaledPx2;
// The grid's vertical scroll bar follows the screen density, not the interface scale.
extern int ScrollBarWidth;
// One glyph of the system's check-box bitmap.
extern SIZE CheckBoxSize;

// Measures the monitor of Wnd (or of the main form, or the first monitor) and proposes a scale.
// Changes no form.
void DetectScreenScale(HWND Wnd);
// Fixes the interface scale from the last measurement; Scaled is the user's choice.
void SetInterfaceScale(bool Scaled);
// Scales a form to the interface scale, every font ending at exactly its height times
// ScaleNum/ScaleDen, and rebuilds its fonts as Arial with the Cyrillic character set.
void ScaleForm(TCustomForm* Form);
// ScaleForm for a frame or panel.
void ScaleScrollingControl(TWinControl* Control);
void MeasureCheckBox(int& Width, int& Height);
