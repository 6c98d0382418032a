// The wait and status windows among the forms the user works in: every begin lifts the window over
// a form that took the activation meanwhile, and after the last end the form that was active before
// the first begin has the keyboard again, on the control that had it.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "LangTestHelpers.h"
#include "UiHelpers.h"
#include "controls/FrmStatus.h"
#include "controls/Status.h"
#include "controls/Wait.h"
#include "controls/WaitForm.h"
#include "ui/Edit.h"

namespace {

// One kind of work window, driven level by level: Begin(level) opens or nests, End(level) closes.
struct WorkWindow {
    const char* Name;
    std::function<void(int Level, const std::string& Text)> Begin;
    std::function<void(int Level)> End;
    std::function<HWND()> Window;
};

WorkWindow WaitWindow() {
    auto guards = std::make_shared<std::array<std::unique_ptr<TNZWait>, 2>>();
    return {"wait",
            [guards](int level, const std::string& text) {
                (*guards)[level] = std::make_unique<TNZWait>();
                WaitBegin(*(*guards)[level], 0, true, text);
            },
            [guards](int level) { (*guards)[level].reset(); },
            [] { return FWait ? FWait->Handle() : nullptr; }};
}

WorkWindow StatusWindow() {
    auto levels = std::make_shared<std::array<std::unique_ptr<TWStatus>, 2>>();
    return {"status",
            [levels](int level, const std::string& text) {
                (*levels)[level] = std::make_unique<TWStatus>();
                StatusBegin(*(*levels)[level], text, true);
            },
            [levels](int level) { (*levels)[level].reset(); },
            [] { return FrmStatus ? FrmStatus->Handle() : nullptr; }};
}

// The top-level window the mouse finds at the centre of a window.
HWND TopLevelAtCentreOf(HWND Window) {
    RECT r{};
    GetWindowRect(Window, &r);
    return GetAncestor(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), GA_ROOT);
}

// A form with an edit, at the bounds given.
std::unique_ptr<TForm> FormWithEdit(const RECT& Bounds, TEdit*& Edit) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    Edit = new TEdit(form.get());
    Edit->SetParent(form.get());
    Edit->SetBounds(10, 10, 200, 21);
    return form;
}

class WorkWindowsFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        Screen.SetCursor(crDefault);
    }
    void TearDown() override {
        DropLaterActions();
        Screen.SetCursor(crDefault);
        ResetApplication();
    }
    LangScope lang{elg_Ukr};
};

} // namespace

TEST_F(WorkWindowsFocusTest, EveryBeginLiftsTheWindowOverAFormThatTookTheActivation) {
    std::unique_ptr<TForm> main = ShowMainForm();
    for (const WorkWindow& work : {WaitWindow(), StatusWindow()}) {
        SCOPED_TRACE(work.Name);
        work.Begin(0, "Розпакування");
        HWND window = work.Window();
        ASSERT_NE(nullptr, window);
        // A second top-level window over the whole screen, staying on top when the work window
        // does, takes the activation and covers the work window.
        auto other = std::make_unique<TForm>(nullptr);
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) other->SetFormStyle(fsStayOnTop);
        const RECT area = Screen.WorkAreaRect();
        other->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
        other->Show();
        PumpUntilIdle();
        ASSERT_EQ(other->Handle(), GetActiveWindow());
        ASSERT_EQ(other->Handle(), TopLevelAtCentreOf(window));
        work.Begin(1, "Перевірка");
        EXPECT_EQ(window, TopLevelAtCentreOf(window)) << "the nested begin";
        work.End(1);
        work.End(0);
        other.reset();
        PumpUntilIdle();
    }
}

TEST_F(WorkWindowsFocusTest, AfterTheLastEndTheFormActiveBeforeHasTheKeyboardAgain) {
    std::unique_ptr<TForm> main = ShowMainForm();
    TEdit* mainEdit = new TEdit(main.get());
    mainEdit->SetParent(main.get());
    mainEdit->SetBounds(10, 10, 200, 21);
    PumpUntilIdle();
    // Work begun and ended on a form whose edit a click gave the keyboard; the keys typed after
    // the end reach that edit.
    auto workOn = [](const WorkWindow& work, TForm& form, TEdit& edit) {
        ClickAt(edit.Handle(), 5, 5);
        ASSERT_EQ(edit.Handle(), GetFocus());
        work.Begin(0, "Копіювання");
        work.Begin(1, "Перевірка");
        work.End(1);
        work.End(0);
        PumpUntilIdle();
        EXPECT_EQ(form.Handle(), GetActiveWindow());
        EXPECT_EQ(edit.Handle(), GetFocus());
        TypeToFocus("набрано");
        EXPECT_EQ("набрано", edit.Text());
        edit.SetText("");
    };
    for (const WorkWindow& work : {WaitWindow(), StatusWindow()}) {
        SCOPED_TRACE(work.Name);
        {
            SCOPED_TRACE("the main form");
            workOn(work, *main, *mainEdit);
        }
        SCOPED_TRACE("a modal form");
        TEdit* modalEdit = nullptr;
        std::unique_ptr<TForm> modal = FormWithEdit(RECT{200, 150, 500, 350}, modalEdit);
        Later([&] {
            ASSERT_TRUE(WaitFor([&] { return modal->Visible() && modal->Active(); }));
            workOn(work, *modal, *modalEdit);
            modal->ModalResult = mrOk;
        });
        EXPECT_EQ(mrOk, modal->ShowModal());
    }
}

TEST_F(WorkWindowsFocusTest, OverlappingWaitAndStatusGiveTheKeyboardBackAfterTheLastEnd) {
    std::unique_ptr<TForm> main = ShowMainForm();
    TEdit* edit = new TEdit(main.get());
    edit->SetParent(main.get());
    edit->SetBounds(10, 10, 200, 21);
    PumpUntilIdle();
    // The first window begins, the second begins over it; either may end first.
    struct Overlap {
        const char* Name;
        bool WaitFirst;
        bool FirstEndsFirst;
    };
    for (const Overlap& overlap : {Overlap{"status, wait, status ends, wait ends", false, true},
                                   Overlap{"status, wait, wait ends, status ends", false, false},
                                   Overlap{"wait, status, wait ends, status ends", true, true},
                                   Overlap{"wait, status, status ends, wait ends", true, false}}) {
        SCOPED_TRACE(overlap.Name);
        WorkWindow first = overlap.WaitFirst ? WaitWindow() : StatusWindow();
        WorkWindow second = overlap.WaitFirst ? StatusWindow() : WaitWindow();
        ClickAt(edit->Handle(), 5, 5);
        ASSERT_EQ(edit->Handle(), GetFocus());
        first.Begin(0, "Копіювання");
        second.Begin(0, "Перевірка");
        PumpUntilIdle();
        if (overlap.FirstEndsFirst) {
            first.End(0);
            second.End(0);
        } else {
            second.End(0);
            first.End(0);
        }
        PumpUntilIdle();
        EXPECT_EQ(main->Handle(), GetActiveWindow());
        EXPECT_EQ(edit->Handle(), GetFocus());
        TypeToFocus("набрано");
        EXPECT_EQ("набрано", edit->Text());
        edit->SetText("");
    }
}
