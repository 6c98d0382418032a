/*
 * Passes the shared scale to the rules at each call, so results obtained earlier do not follow
 * later changes.
 */
#include "controls/core/InterfaceScale.h"

#include "controls/core/MulDiv.h"

int ScreenPPI = BaseDensity;
int ScaleNum = BaseDensity;
int ScaleDen = BaseDensity;

int ScaleFontSize(int Points, int* HeightPx) {
    return ScaleFontSizeAt(Points, ScaleNum, ScaleDen, ScreenPPI, HeightPx);
}

int ScaleValue(int v) {
    return MulDivRound(v, ScaleNum, ScaleDen);
}
