#pragma once

#include <cstdint>
#include <string>

class TFrmStatus;

// One level of the status window, kept by its caller: what the window showed before the level
// replaced it, so that ending the level puts it back. A level still counted when it goes out of
// scope is ended then.
struct TWStatus {
    TWStatus() = default;
    ~TWStatus();
    TWStatus(const TWStatus&) = delete;
    TWStatus& operator=(const TWStatus&) = delete;

    // The window's text before this level (empty: nothing to restore).
    std::string PrevText;
    // The bar before this level; PrevMax -1: it was hidden.
    int32_t PrevMax = -1;
    int32_t PrevPos = 0;
    // The level is counted in the window's nesting.
    bool Counted = false;
};

// Shows the status window (created by the first level) with the status text MsgNo (none for 0)
// followed by Text, "#" breaking lines, and the hourglass cursor. Max -1 hides the bar, another
// value shows it empty with that maximum; Left >= 0 moves the window there. SavePrev keeps the text
// the window showed, for StatusEnd to put back. Lets the platform process pending messages.
void StatusBegin(TWStatus& Level, int MsgNo, const std::string& Text, int Left, bool SavePrev, int Max);
void StatusBegin(TWStatus& Level, int MsgNo, const std::string& Text, bool SavePrev);
void StatusBegin(TWStatus& Level, const std::string& Text, bool SavePrev);
void StatusBegin(TWStatus& Level, const std::string& Text, int Max, int Left, bool SavePrev);
// Ends a level: the last counted one destroys the window and puts the cursor back; another puts
// back the text and bar the level saved.
void StatusEnd(TWStatus& Level);
// Puts back what the level saved without ending it; with fewer than two levels the window hides.
void StatusRestore(TWStatus& Level);
void StatusShow(bool Visible);
// One step of a visible bar; a full bar starts again from 0 first.
void StatusStep();
// The position of a visible bar, at most its maximum.
void StatusSetPos(int Pos);
// -1 without a window or with the bar hidden.
int StatusGetPos();

// The window while a level is open, else null.
extern TFrmStatus* FrmStatus;
// The screen cursor before the first level turned it into the hourglass.
extern int16_t StatusSavedCursor;
