#include "controls/Wait.h"

#include <windows.h>

#include <memory>

#include "controls/CriticalSection.h"
#include "controls/NZText.h"
#include "controls/WaitForm.h"
#include "messages/core/Catalogue.h"
#include "ui/Application.h"
#include "ui/SavedActivation.h"

TFWait* FWait = nullptr;
int16_t WaitSavedCursor = crDefault;
bool WaitSuppressed = false;

namespace {

// The lock of the window's text: it exists as long as the window does.
std::unique_ptr<CriticalSection> WaitLock;
// The window belongs to this unit: the guard that opened it closes it.
std::unique_ptr<TFWait> WaitWindow;

// Under the main form's client point (80, 200); with no main form, centred on the work area.
void PlaceAndShow(int MsgNo, const std::string& Text) {
    TCustomForm* main = Application.MainForm();
    if (main && main != FWait) {
        POINT p{80, 200};
        ::ClientToScreen(main->Handle(), &p);
        FWait->SetBounds(p.x, p.y, FWait->Width(), FWait->Height());
    } else if (!FWait->Visible()) {
        FWait->Position = poScreenCenter;
    }
    FWait->SetHeight(110);
    FWait->SetWidth(250);
    std::string message;
    if (MsgNo != 0) LoadCatalogueText(MsgNo, kStatusTextsLogFile, message);
    FWait->ZText1->SetTexts(1, message + Text);
    FWait->Show();
}

} // namespace

TNZWait::~TNZWait() {
    try {
        WaitEnd(*this);
    } catch (...) {
        Application.HandleException(nullptr);
    }
}

bool WaitBegin(TNZWait& Guard, int MsgNo, bool UpdateText, const std::string& Text) {
    if (WaitSuppressed) return false;
    HeldSection lock(WaitLock.get());
    if (Screen.Cursor() != crHourGlass) WaitSavedCursor = static_cast<int16_t>(Screen.Cursor());
    Screen.SetCursor(crHourGlass);
    if (!Guard.Outermost && !FWait) {
        WaitLock = std::make_unique<CriticalSection>();
        lock.Take(WaitLock.get());
        HoldActivation();
        WaitWindow = std::make_unique<TFWait>(nullptr);
        FWait = WaitWindow.get();
        Guard.Outermost = 1;
        PlaceAndShow(MsgNo, Text);
    } else if (UpdateText && FWait) {
        Guard.SavedText = FWait->ZText1->Texts(1);
        PlaceAndShow(MsgNo, Text);
    }
    lock.Release();
    if (FWait) {
        FWait->BringToFront();
        FWait->Repaint();
    }
    Application.ProcessMessages();
    return true;
}

// A window shown before waiting was suppressed is still closed by the guard that opened it.
void WaitEnd(TNZWait& Guard) {
    if (WaitSuppressed && !Guard.Outermost) return;
    HeldSection lock(WaitLock.get());
    Screen.SetCursor(static_cast<TCursor>(WaitSavedCursor));
    if (Guard.Outermost) {
        Guard.Outermost = 0;
        lock.Release();
        ReleaseActivation(WaitWindow && WaitWindow->HandleAllocated() ? WaitWindow->Handle() : nullptr);
        FWait = nullptr;
        WaitWindow.reset();
        WaitLock.reset();
    } else if (!Guard.SavedText.empty() && FWait) {
        FWait->ZText1->SetTexts(1, Guard.SavedText);
    }
    lock.Release();
    Application.ProcessMessages();
}

void WaitSuppress() {
    WaitSuppressed = true;
}

void WaitAllow() {
    WaitSuppressed = false;
}
