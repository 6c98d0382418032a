#pragma once

#include <windows.h>

#include <string>

#include "ui/ComCtrls.h"
#include "ui/CustomControl.h"
#include "ui/Form.h"

// The status window: a short text, word-wrapped and centred, over an optional progress bar, on top
// of the other windows while long work runs. Sized to its text by FitToText.
class TFrmStatus : public TForm {
public:
    explicit TFrmStatus(TComponent* Owner);

    TPaintBox* PaintBox;
    // Set while the window is being resized to its text.
    bool PaintingSuppressed = false;
    TProgressBar* Bar;
    // The levels counted in the window's nesting.
    int NestingCount = 0;
    // The message shown, lines broken by CR LF.
    std::string Text;

    void PaintBoxPaint(TObject* Sender);
    // Sizes the window to its text within a third of the work area's width (more for a long text).
    void FitToText();
    // The window whose monitor the window sizes itself on: the active form's when a form of the
    // application other than this one is active, else the main form's, else the desktop.
    HWND GetRefWindow() const;

private:
    // The text's extent inside the rectangle Width x Height less a margin of 8 on each side.
    RECT MeasureText(int Width, int Height);
};
