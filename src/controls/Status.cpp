/*
 * Runs one shared status window for nested levels of work. StatusBegin creates it for the first
 * level, keeps the previous text and bar in the caller's TWStatus and shows the new ones;
 * StatusEnd counts down and either puts the saved state back or destroys the window. FrmStatus,
 * StatusLock and StatusSavedCursor are shared by these functions, and a null FrmStatus means that
 * no window is open. Levels have to end in reverse order, because each one puts back what it
 * found.
 */
#include "controls/Status.h"

#include <windows.h>

#include <memory>

#include "controls/CriticalSection.h"
#include "controls/FrmStatus.h"
#include "controls/Scaling.h"
#include "messages/core/Catalogue.h"
#include "ui/Application.h"
#include "ui/SavedActivation.h"

TFrmStatus* FrmStatus = nullptr;
int16_t StatusSavedCursor = crDefault;

namespace {

// Guards the window and its bar; it exists as long as the window does.
std::unique_ptr<CriticalSection> StatusLock;
// The window belongs to this unit and never becomes the application's main form, whose closing
// would end the program.
std::unique_ptr<TFrmStatus> StatusWindow;

std::string Message(int MsgNo, const std::string& Text) {
    std::string message;
    if (MsgNo != 0) LoadCatalogueText(MsgNo, kStatusTextsLogFile, message);
    message += Text;
    std::string lines;
    for (char c : message) {
        // This covers the caller's text as well as the catalogue's, so a "#" inside a file name
        // also breaks the line.
        if (c == '#')
            lines += "\r\n";
        else
            lines += c;
    }
    return lines;
}

void SetText(const std::string& Text) {
    FrmStatus->Text = Text;
    FrmStatus->FitToText();
}

void ShowBar(int Max, int Pos) {
    TProgressBar* bar = FrmStatus->Bar;
    bar->SetVisible(true);
    bar->SetMax(Max);
    bar->SetPosition(Pos);
}

void CloseStatusWindow() {
    // The activation is released while the window handle can still be read. FrmStatus is cleared
    // before the window is destroyed, so a call arriving during destruction finds no window
    // instead of a dying one.
    ReleaseActivation(StatusWindow->HandleAllocated() ? StatusWindow->Handle() : nullptr);
    FrmStatus = nullptr;
    StatusWindow.reset();
    Screen.SetCursor(static_cast<TCursor>(StatusSavedCursor));
}

} // namespace

TWStatus::~TWStatus() {
    if (!Counted) return;
    try {
        StatusEnd(*this);
    } catch (...) {
        // An exception leaving a destructor would end the program, so it is handed to the
        // application's handler.
        Application.HandleException(nullptr);
    }
}

void StatusBegin(TWStatus& Level, int MsgNo, const std::string& Text, int Left, bool SavePrev, int Max) {
    // The lock is created with the first level and must exist before HeldSection takes it.
    if (!FrmStatus) StatusLock = std::make_unique<CriticalSection>();
    HeldSection lock(StatusLock.get());
    const std::string message = Message(MsgNo, Text);
    if (Screen.Cursor() != crHourGlass) {
        // Saved only while no window exists, so a nested level cannot replace the cursor that the
        // last StatusEnd puts back.
        if (!FrmStatus) StatusSavedCursor = static_cast<int16_t>(Screen.Cursor());
        Screen.SetCursor(crHourGlass);
    }
    if (!FrmStatus) {
        // The caller may reuse a record, so values left from an earlier use are cleared; a first
        // level has nothing to put back.
        Level.PrevText.clear();
        Level.PrevMax = -1;
        HoldActivation();
        StatusWindow = std::make_unique<TFrmStatus>(nullptr);
        FrmStatus = StatusWindow.get();
        ScaleForm(FrmStatus);
    } else {
        if (SavePrev) Level.PrevText = FrmStatus->Text;
        // The bar is saved whatever SavePrev says; that flag governs only the text.
        if (FrmStatus->Bar->Visible()) {
            Level.PrevMax = FrmStatus->Bar->Max();
            Level.PrevPos = FrmStatus->Bar->Position();
        }
    }
    if (Max == -1)
        FrmStatus->Bar->SetVisible(false);
    else
        ShowBar(Max, 0);
    // Counted before messages are processed: a level begun and ended by a timer meanwhile cannot
    // bring the count to 0 and destroy the window under this call.
    if (!Level.Counted) {
        // Beginning the same level again changes the display without counting twice, so one
        // StatusEnd still balances it.
        ++FrmStatus->NestingCount;
        Level.Counted = true;
    }
    Application.ProcessMessages();
    SetText(message);
    if (!FrmStatus->Visible())
        FrmStatus->Show();
    else
        FrmStatus->BringToFront();
    if (Left >= 0) FrmStatus->SetLeft(Left);
    FrmStatus->Repaint();
    lock.Release();
    FrmStatus->Bar->SetPosition(0);
    Application.ProcessMessages();
}

void StatusBegin(TWStatus& Level, int MsgNo, const std::string& Text, bool SavePrev) {
    StatusBegin(Level, MsgNo, Text, -1, SavePrev, -1);
}

void StatusBegin(TWStatus& Level, const std::string& Text, bool SavePrev) {
    StatusBegin(Level, 0, Text, -1, SavePrev, -1);
}

void StatusBegin(TWStatus& Level, const std::string& Text, int Max, int Left, bool SavePrev) {
    StatusBegin(Level, 0, Text, Left, SavePrev, Max);
}

void StatusEnd(TWStatus& Level) {
    if (FrmStatus) {
        HeldSection lock(StatusLock.get());
        if (Level.Counted) {
            --FrmStatus->NestingCount;
            // Cleared so that the destructor does not end the level a second time.
            Level.Counted = false;
        }
        // With two levels open, ending the inner one leaves 1 and restores its saved state; ending
        // the outer one leaves 0 and closes the window.
        if (FrmStatus->NestingCount <= 0) {
            CloseStatusWindow();
            // The section must be left before the object that holds it is destroyed on the next
            // line.
            lock.Release();
            StatusLock.reset();
        } else {
            if (!Level.PrevText.empty()) FrmStatus->Text = Level.PrevText;
            if (Level.PrevMax == -1)
                FrmStatus->Bar->SetVisible(false);
            else
                ShowBar(Level.PrevMax, Level.PrevPos);
            FrmStatus->FitToText();
        }
    }
    Level.PrevText.clear();
}

void StatusRestore(TWStatus& Level) {
    if (!FrmStatus) return;
    HeldSection lock(StatusLock.get());
    bool changed = false;
    if (!Level.PrevText.empty()) {
        FrmStatus->Text = Level.PrevText;
        // Emptied once used, so a later StatusEnd of this level leaves the text as it then is.
        Level.PrevText.clear();
        changed = true;
    }
    TProgressBar* bar = FrmStatus->Bar;
    if (Level.PrevMax == -1) {
        if (bar->Visible()) {
            bar->SetVisible(false);
            changed = true;
        }
    } else {
        if (!bar->Visible()) {
            bar->SetVisible(true);
            changed = true;
        }
        bar->SetMax(Level.PrevMax);
        bar->SetPosition(Level.PrevPos);
    }
    if (changed) FrmStatus->FitToText();
    // The level stays counted and the window object stays alive, so StatusEnd is still due.
    if (FrmStatus->NestingCount < 2) FrmStatus->Close();
    Screen.SetCursor(static_cast<TCursor>(StatusSavedCursor));
}

void StatusShow(bool Visible) {
    if (FrmStatus) FrmStatus->SetVisible(Visible);
}

void StatusStep() {
    if (!FrmStatus || !FrmStatus->Bar->Visible()) return;
    HeldSection lock(StatusLock.get());
    TProgressBar* bar = FrmStatus->Bar;
    // With a maximum of 3 the bar goes 1, 2, 3, 1: a full bar is reset and stepped in the same
    // call. With a maximum of 0 it stays at 0.
    if (bar->Position() == bar->Max()) bar->SetPosition(0);
    if (bar->Position() < bar->Max()) bar->SetPosition(bar->Position() + 1);
}

void StatusSetPos(int Pos) {
    if (!FrmStatus || !FrmStatus->Bar->Visible()) return;
    HeldSection lock(StatusLock.get());
    FrmStatus->Bar->SetPosition(Pos < FrmStatus->Bar->Max() ? Pos : FrmStatus->Bar->Max());
}

int StatusGetPos() {
    if (!FrmStatus || !FrmStatus->Bar->Visible()) return -1;
    return FrmStatus->Bar->Position();
}
