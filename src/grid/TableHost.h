#pragma once

#include <string>

#include "controls/core/Canvas.h"

// The whole pixels of one centimetre on a screen of PixelsPerInch at the interface scale Num/Den:
// the density's whole pixels per centimetre first, then scaled.
int PixelsPerCm(int PixelsPerInch, int Num, int Den);

// What the grid asks of its window. The Win32 shell answers with the control itself; tests answer
// with a fixed size and a recording canvas.
class ITableHost {
public:
    virtual ~ITableHost() = default;

    virtual int ControlWidth() = 0;
    virtual int ControlHeight() = 0;
    virtual ICanvas& TableCanvas() = 0;
    // The width of the slider and of the strip it takes at the right edge.
    virtual int ScrollBarWidth() = 0;
    virtual TPoint ClientToScreen(TPoint P) = 0;
    // The density of the screen the window is on, as the platform reports it.
    virtual int ScreenPixelsPerInch() = 0;
    // The window's own font, which the editor laid over a cell takes.
    virtual void SetTableFont(const std::string& Name, int Size, TFontStyles Style) = 0;

    virtual void InvalidateTable() = 0;
    // Redraws the window with its frame.
    virtual void RedrawTable() = 0;
    virtual void ShowTable(bool Visible) = 0;
    virtual void SetTableShowHint(bool Show) = 0;

    // Shows on screen what the painters drew outside the window's own paint cycle.
    virtual void PresentTable() = 0;
    // The pictures of cells: the 16 x 16 list and the list of position pictures; null when absent.
    virtual const ICanvasImages* CellImages() = 0;
    virtual const ICanvasImages* PosImages() = 0;

    // Focus and hints: whether the window has the keyboard focus, taking it, whether its hints show,
    // its hint text, showing that hint at a screen point, and the slider's hint brought up to date.
    virtual bool TableFocused() = 0;
    virtual void FocusTable() = 0;
    virtual bool TableShowHint() = 0;
    virtual void SetTableHint(const std::string& Text) = 0;
    virtual void ActivateTableHint(TPoint ScreenPoint) = 0;
    virtual void UpdateSliderHint() = 0;

    virtual bool SliderExists() = 0;
    virtual void CreateSlider(const TRect& Bounds, int Max, int Position) = 0;
    virtual void SetSliderPosition(int Position) = 0;
    virtual void SetSliderTop(int Top, int Height) = 0;
    virtual void SetSliderLeft(int Left) = 0;
    virtual void SetSliderMax(int Max) = 0;
    virtual void RemoveSlider() = 0;
};
