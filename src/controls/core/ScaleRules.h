#pragma once

// The arithmetic of the interface scale, apart from monitors and windows so it can be checked on
// any numbers.

// The density the library's windows are designed for, and their design screen.
constexpr int BaseDensity = 96;
constexpr float DesignWidth = 800.0f;
constexpr float DesignHeight = 600.0f;

struct TScaleProposal {
    // The monitor calls for an enlarged interface.
    bool Needed = false;
    // The scale numerator (over BaseDensity) that fits the monitor.
    int ProposedNum = BaseDensity;
};

// For a monitor of Width x Height real pixels at PixelsPerInch: the side that limits the design
// screen decides, compared in real pixels.
TScaleProposal ProposeScale(int Width, int Height, int PixelsPerInch);

// The scale numerator SetInterfaceScale takes: the proposal, or the screen density when the monitor
// needs scaling and the user declined it.
int ChooseScaleNum(const TScaleProposal& Proposal, int PixelsPerInch, bool Scaled);

// The point size for a font of Points points at Num/Den on a screen of PixelsPerInch; HeightPx, when
// given, receives the (negative) character height in pixels.
int ScaleFontSizeAt(int Points, int Num, int Den, int PixelsPerInch, int* HeightPx);
