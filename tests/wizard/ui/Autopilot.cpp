/*
 * Keeps a wizard run going without a user by answering the windows it opens on the current thread.
 * The constructor starts a thread timer whose callback reaches the object through one global
 * pointer, so one Autopilot can be in use at a time. Tick walks the thread's visible windows,
 * tells them apart by class, stores what each shows in seen_, saves a picture if asked, and posts
 * the answer. The window acts on that message later, from its own loop, and the test reads Seen()
 * once the run is over.
 */
#include "Autopilot.h"

#include <windows.h>

#include <algorithm>

#include "UiShots.h"
#include "Window.h"
#include "messages/DMessages.h"
#include "messages/XMsgForm.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "wizard/ErrorList.h"
#include "wizard/FinishPage.h"
#include "wizard/SettingsForm.h"

namespace {

Autopilot* running = nullptr;

void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) {
    if (running) running->Tick();
}

BOOL CALLBACK Collect(HWND h, LPARAM lp) {
    if (IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

// Lists top-level windows, not their children. The handles are collected before any is handled, so
// windows that open or close while Tick works do not disturb its loop; a new one is met at the
// next tick.
std::vector<HWND> VisibleThreadWindows() {
    std::vector<HWND> all;
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&all));
    return all;
}

bool IsSystemDialog(HWND h) {
    // A class name longer than 15 characters arrives cut off, which still cannot equal the six
    // characters of the system's dialog class.
    wchar_t name[16] = {};
    GetClassNameW(h, name, 16);
    return std::wstring(name) == L"#32770";
}

void Shoot(HWND h, const std::string& prefix, const char* name) {
    if (!prefix.empty()) SaveShot(h, prefix + "-" + name + ".png");
}

void Click(TWinControl& Button) {
    // Posted, not sent: a sent click would run the handler inside Tick, and with it any further
    // window that handler opens.
    PostMessageW(Button.Handle(), BM_CLICK, 0, 0);
}

} // namespace

Autopilot::Autopilot(AutopilotAnswers Answers) : answers_(Answers) {
    running = this;
    timer_ = SetTimer(nullptr, 0, 20, Fire);
}

Autopilot::~Autopilot() {
    // With no window, SetTimer ignores the id passed in and makes its own; that returned id is the
    // one to stop.
    KillTimer(nullptr, static_cast<UINT_PTR>(timer_));
    running = nullptr;
}

void Autopilot::Tick() {
    // A picture lets messages through, and with them this timer again.
    if (busy_) return;
    busy_ = true;
    for (HWND h : VisibleThreadWindows()) {
        // A window stays visible until it has processed its posted answer, so without this list a
        // later tick would count it and answer it again.
        if (std::find(answered_.begin(), answered_.end(), h) != answered_.end()) continue;
        driver::Window window(h);
        if (IsSystemDialog(h)) {
            seen_.Failure = window.StaticTexts();
            ++seen_.Failures;
            Shoot(h, answers_.Shots, "failure");
            PostMessageW(h, WM_COMMAND, IDOK, 0);
        } else if (auto* message = dynamic_cast<TDMessages*>(FindControl(h))) {
            seen_.Failure = message->TextBox->Caption();
            ++seen_.Failures;
            Shoot(h, answers_.Shots, "failure");
            Click(*message->btWatchExit);
        } else if (auto* errors = dynamic_cast<TFListErr*>(FindControl(h))) {
            driver::Window list(errors->LsFl->Handle());
            seen_.ErrorLines = list.Items();
            seen_.ErrorIndex = list.ItemIndex();
            seen_.ErrorCaption = window.Text();
            Shoot(h, answers_.Shots, "errors");
            Click(*errors->Btn_Exit);
        } else if (auto* settings = dynamic_cast<TFNstr*>(FindControl(h))) {
            ++seen_.SettingsForms;
            seen_.SettingsScaleShown = settings->ZGS->Visible();
            Shoot(h, answers_.Shots, "settings");
            if (answers_.SettingsByCloseBox)
                PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                Click(*settings->ZButton1);
        } else if (auto* finish = dynamic_cast<TFrm_6_Finish*>(FindControl(h))) {
            ++seen_.FinishPages;
            Shoot(h, answers_.Shots, "finish");
            seen_.FinishMinimised = IsIconic(h) != 0;
            seen_.FinishTexts.clear();
            for (TControl* c : {static_cast<TControl*>(finish->Lb1), static_cast<TControl*>(finish->Lb2),
                                static_cast<TControl*>(finish->Btn_Site), static_cast<TControl*>(finish->Lb3),
                                static_cast<TControl*>(finish->Lb4)})
                seen_.FinishTexts.push_back(c->Caption());
            if (answers_.FinishByCloseBox)
                PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                Click(*finish->Btn_Close);
        } else if (auto* box = dynamic_cast<TXMsgForm*>(FindControl(h))) {
            seen_.Question = window.StaticTexts();
            ++seen_.Questions;
            Shoot(h, answers_.Shots, "launch");
            // The button is found by its Ukrainian caption, so the launch question must be shown
            // in Ukrainian for a click to be posted.
            const std::string answer = answers_.LaunchYes ? "Так" : "Ні";
            for (int i = 0; i < box->ControlCount(); ++i)
                if (auto* b = dynamic_cast<TButton*>(box->Controls(i)); b && b->Caption() == answer)
                    Click(*b);
        } else {
            // An unrecognised window is not marked as answered, so later ticks look at it again.
            continue;
        }
        answered_.push_back(h);
    }
    busy_ = false;
}
