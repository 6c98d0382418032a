#pragma once

#include "controls/core/ScaleRules.h"

// The interface scale every library window and font follows: ScaleNum/ScaleDen over the screen's
// density ScreenPPI. Unscaled at 96 dpi until the scaling code measures the screen and sets it.
extern int ScreenPPI;
extern int ScaleNum;
extern int ScaleDen;

// The point size to use for a font of Points points at the current scale.
int ScaleFontSize(int Points, int* HeightPx = nullptr);
int ScaleValue(int v);
