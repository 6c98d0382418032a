#pragma once

#include <cstdint>
#include <string>

class TCanvas;
class TControl;
class TMemo;

// Filling a memo with word-wrapped text and reading its text back as one line.

// Clears the memo and fills it with Text; returns the height in pixels of its lines ("ЙQЩ" on
// Canvas times their count), 0 for an empty text. Mode 4: the memo wraps the whole text itself and
// its lines are the ones it shows.
// Modes 0-3 lay the text out in the memo's font to its width less 5 (less the height of a line
// more when a scroll bar is needed): 0 by characters keeping the break character, 1 by words keeping
// it, 2 by characters and 3 by words dropping it. The canvas font comes back as it was.
int FillMemoWrapped(const std::string& Text, TCanvas* Canvas, TMemo* Memo, uint8_t Mode);
// The memo's text as one line (MemoTextAsLine).
void MemoTextToLine(TControl* Memo, std::string* Result);
