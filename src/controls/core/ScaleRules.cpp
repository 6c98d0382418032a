/*
 * Compares the screen with the design size to propose a scale numerator, chooses between that and
 * the density, and scales font sizes by a given fraction. No state is kept between calls.
 */
#include "controls/core/ScaleRules.h"

#include "controls/core/MulDiv.h"

#include <algorithm>

TScaleProposal ProposeScale(int Width, int Height, int PixelsPerInch) {
    const int w96 = MulDivRound(MulDivRound(Width, 72, PixelsPerInch), BaseDensity, 72);
    const int h96 = MulDivRound(MulDivRound(Height, 72, PixelsPerInch), BaseDensity, 72);
    const double rw = w96 / static_cast<double>(DesignWidth);
    const double rh = h96 / static_cast<double>(DesignHeight);
    // Ties go to the width.
    const bool heightLimits = rw > rh;
    // The side with less room relative to the design decides.
    const int side = heightLimits ? Height : Width;
    const int base = heightLimits ? static_cast<int>(DesignHeight) : static_cast<int>(DesignWidth);
    TScaleProposal p;
    // An exact fit counts as needing scaling only away from the base density.
    if (PixelsPerInch == BaseDensity)
        p.Needed = side > base;
    else
        p.Needed = static_cast<long long>(side) * BaseDensity >= static_cast<long long>(base) * PixelsPerInch;
    p.ProposedNum = static_cast<int>(static_cast<long long>(side) * BaseDensity / base);
    return p;
}

int ChooseScaleNum(const TScaleProposal& Proposal, int PixelsPerInch, bool Scaled) {
    return Proposal.Needed && !Scaled ? PixelsPerInch : Proposal.ProposedNum;
}

int ScaleFontSizeAt(int Points, int Num, int Den, int PixelsPerInch, int* HeightPx) {
    const int a = MulDivRound(Points, Num, Den);
    // For 10 points at 120/96 and 120 dpi, a is 13, h is -16 and b is 10, so 10 is returned.
    const int h = MulDivRound(-MulDivRound(Points, 96, 72), Num, Den);
    const int b = -MulDivRound(h, 72, PixelsPerInch);
    if (HeightPx) *HeightPx = h;
    return std::min(a, b);
}
