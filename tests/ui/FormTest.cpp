/*
 * Tests a form's behaviour around its modal loop: how it ends, what closes it, which keys reach
 * which control, and how its window is placed and styled. ShowModal does not return until the loop
 * is over, so a test queues its actions with Later beforehand and they run inside the loop. An
 * action that must wait for a nested loop or a posted message queues another one from within
 * itself. Most tests share one dialog, whose controls are found by the order in which they were
 * made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiHelpers.h"
#include "rtl/Exception.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"

namespace {

// The tests change the global Application, such as its title, its exception handler and its
// terminated state, so it is reset on both sides of each test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { ResetApplication(); }
    void TearDown() override { ResetApplication(); }

    // A dialog with OK (default) and Cancel buttons and an edit.
    std::unique_ptr<TForm> MakeDialog(const std::string& caption) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetCaption(caption);
        form->SetBorderStyle(bsDialog);
        form->Position = poScreenCenter;
        form->SetClientSize(300, 120);
        // The creation order is a contract: the edit is control 0, OK is 1 and Cancel is 2, and
        // the helpers below rely on it. The form owns the controls, so nothing else deletes them.
        auto* edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 21);
        auto* ok = new TButton(form.get());
        ok->SetParent(form.get());
        ok->SetCaption("OK");
        ok->SetBounds(10, 80, 75, 25);
        ok->ModalResult = mrOk;
        ok->Default = true;
        auto* cancel = new TButton(form.get());
        cancel->SetParent(form.get());
        cancel->SetCaption("Скасувати");
        cancel->SetBounds(100, 80, 75, 25);
        cancel->ModalResult = mrCancel;
        cancel->Cancel = true;
        return form;
    }
    // Gives null when the control at that index is not a button, as with index 0 in the shared
    // dialog.
    static TButton* ButtonAt(TForm& f, int i) { return dynamic_cast<TButton*>(f.Controls(i)); }
    static TEdit* EditOf(TForm& f) { return dynamic_cast<TEdit*>(f.Controls(0)); }
};

TEST_F(FormTest, ClickingAButtonWithAModalResultEndsTheLoop) {
    auto form = MakeDialog("Діалог");
    Later([&] { SendMessageW(ButtonAt(*form, 1)->Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(FormTest, NestedModalFormsReturnTheirOwnResults) {
    auto outer = MakeDialog("Зовнішній");
    auto inner = MakeDialog("Внутрішній");
    TModalResult innerResult = mrNone;
    bool outerDisabledWhileInner = false;
    // The click on the outer button opens the inner dialog from within its handler. The action
    // queued just before ShowModal therefore runs in the inner loop, looks at the outer window and
    // then presses Cancel.
    ButtonAt(*outer, 1)->OnClick = [&](TObject*) {
        Later([&] {
            outerDisabledWhileInner = !IsWindowEnabled(outer->Handle());
            SendMessageW(ButtonAt(*inner, 2)->Handle(), BM_CLICK, 0, 0);
        });
        innerResult = inner->ShowModal();
    };
    // A result different from the inner dialog's mrCancel shows that neither loop hands its result
    // to the other.
    ButtonAt(*outer, 1)->ModalResult = mrYes;
    Later([&] { SendMessageW(ButtonAt(*outer, 1)->Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(outer->ShowModal(), mrYes);
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_TRUE(outerDisabledWhileInner);
    // The outer window must be usable again once the inner dialog is gone.
    EXPECT_TRUE(IsWindowEnabled(outer->Handle()));
}

TEST_F(FormTest, TerminateEndsTwoNestedLoopsWithCancel) {
    auto outer = MakeDialog("Зовнішній");
    auto inner = MakeDialog("Внутрішній");
    TModalResult innerResult = mrNone;
    // The inner action is queued before the inner ShowModal blocks, so Terminate is called with
    // two loops running. Both must end with mrCancel.
    Later([&] {
        Later([&] { Application.Terminate(); });
        innerResult = inner->ShowModal();
    });
    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_TRUE(Application.Terminated());
    Application.Run(); // returns at once
}

TEST_F(FormTest, TheCloseBoxGivesCancel) {
    for (UINT how : {WM_SYSCOMMAND, WM_CLOSE}) {
        auto form = MakeDialog("Закрити");
        Later([&] {
            // SC_CLOSE is what the system sends for the close box, and its default handling leads
            // to WM_CLOSE. The second round posts WM_CLOSE directly.
            if (how == WM_SYSCOMMAND)
                PostMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(form->ShowModal(), mrCancel);
        // Closing a modal form hides it; its window still exists.
        EXPECT_TRUE(IsWindow(form->Handle()));
    }
}

TEST_F(FormTest, CloseQueryCanRefuseAndOnCloseSeesTheAction) {
    auto form = MakeDialog("Питання");
    int asked = 0, closed = 0;
    // Refuses the first request, as 1 > 1 is false, and allows the second, as 2 > 1 is true.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        ++closed;
    };
    Later([&] {
        PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
        // Queued from inside the action so that it runs after the posted WM_CLOSE has been
        // refused. The form must still be visible, and OnClose must not have run.
        Later([&] {
            EXPECT_TRUE(IsWindowVisible(form->Handle()));
            EXPECT_EQ(closed, 0);
            // Pressing OK also has to pass the close query, which brings the count of questions to
            // 2.
            SendMessageW(ButtonAt(*form, 1)->Handle(), BM_CLICK, 0, 0);
        });
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(FormTest, OnCloseWithActionNoneKeepsTheFormOpen) {
    auto form = MakeDialog("Дія");
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        // The first close is called off, so the loop goes on. The second leaves the action as it
        // was given and ends the loop with mrCancel.
        if (++closes == 1) action = caNone;
    };
    Later([&] {
        form->Close();
        Later([&] { form->Close(); });
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);
}

TEST_F(FormTest, AnExceptionInAClickHandlerIsShownAndTheFormStaysOpen) {
    Application.Title = "Тест";
    auto form = MakeDialog("Помилка");
    // Without a modal result the button does nothing but throw, so the form can only be closed by
    // something else.
    ButtonAt(*form, 2)->ModalResult = mrNone;
    ButtonAt(*form, 2)->OnClick = [](TObject*) { throw Exception("Щось зламалось"); };
    std::string boxText;
    bool formOpenDuringBox = false;
    Later([&] {
        // Queued before the click, because the click does not return until the error box is
        // closed. This action runs while the box is up and finds it by the application's title.
        Later([&] {
            HWND box = FindDialog("Тест");
            ASSERT_NE(box, nullptr);
            boxText = ChildTexts(box);
            formOpenDuringBox = IsWindowVisible(form->Handle()) != FALSE;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            // OK on the form is pressed by a further action, to show that the dialog still works
            // after the error.
            Later([&] { SendMessageW(ButtonAt(*form, 1)->Handle(), BM_CLICK, 0, 0); });
        });
        SendMessageW(ButtonAt(*form, 2)->Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The thrown text has no full stop; the display adds one.
    EXPECT_NE(boxText.find("Щось зламалось."), std::string::npos) << boxText;
    EXPECT_TRUE(formOpenDuringBox);
}

TEST_F(FormTest, OnExceptionReplacesTheStandardDisplay) {
    std::vector<std::string> seen;
    Application.OnException = [&](TObject*, const std::exception& e) { seen.push_back(e.what()); };
    auto form = MakeDialog("Обробник");
    ButtonAt(*form, 1)->OnClick = [](TObject*) { throw Exception("перша"); };
    Later([&] { SendMessageW(ButtonAt(*form, 1)->Handle(), BM_CLICK, 0, 0); });
    // The failed handler ran after the button set its result: the loop ends with mrOk.
    TModalResult r = form->ShowModal();
    // The handler refers to a local vector, so it is removed before that vector goes out of scope.
    Application.OnException = nullptr;
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(seen, std::vector<std::string>{"перша"});
}

TEST_F(FormTest, EnterAndEscReachTheDefaultAndCancelButtons) {
    for (auto [key, expected] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
        auto form = MakeDialog("Клавіші");
        // The key is copied into a capture of its own, because a lambda cannot portably capture a
        // structured binding.
        Later([&, key = key] {
            HWND edit = EditOf(*form)->Handle();
            // The key goes to the edit, not to a button, so the form has to pass it on to the
            // default or cancel button.
            SendMessageW(edit, WM_KEYDOWN, key, 0);
        });
        EXPECT_EQ(form->ShowModal(), expected);
    }
}

TEST_F(FormTest, EnterOnAFocusedButtonPressesThatButton) {
    auto form = MakeDialog("Фокус");
    Later([&] {
        // Focusing Cancel takes the default look away from OK, and Enter then gives mrCancel where
        // it would otherwise give mrOk.
        ButtonAt(*form, 2)->SetFocus();
        EXPECT_TRUE(ButtonAt(*form, 2)->IsDefaultLook());
        EXPECT_FALSE(ButtonAt(*form, 1)->IsDefaultLook());
        PostMessageW(ButtonAt(*form, 2)->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(FormTest, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
    auto form = MakeDialog("Перегляд");
    form->KeyPreview = true;
    std::string typed;
    form->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        // Setting the key to zero swallows it. Enter would otherwise press OK and end the loop,
        // which the visibility check below rules out.
        if (key == VK_RETURN) key = 0;
    };
    form->OnKeyPress = [&](TObject*, char& ch) {
        typed += ch;
        // The log takes the character before it is replaced and the edit receives it afterwards,
        // hence "xї" in one and "yї" in the other.
        if (ch == 'x') ch = 'y';
    };
    Later([&] {
        HWND edit = EditOf(*form)->Handle();
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(edit, WM_CHAR, 'x', 0);
        SendMessageW(edit, WM_CHAR, L'ї', 0);
        EXPECT_TRUE(form->Visible());
        // Esc is not swallowed, so it still reaches the Cancel button and ends the loop.
        SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(typed, "xї");
    EXPECT_EQ(EditOf(*form)->Text(), "yї");
}

// Alt and a letter marked with "&": a check box is focused and toggled, a button pressed; an
// owner-drawn button shows "&" as itself and marks no letter.
TEST_F(FormTest, AltAndAMarkedLetterWorkTheControlThatMarksIt) {
    auto form = MakeDialog("Літери");
    auto* check = new TCheckBox(form.get());
    check->SetParent(form.get());
    check->SetCaption("&Зберегти");
    check->SetBounds(10, 40, 150, 17);
    auto* drawn = new TButton(form.get());
    drawn->SetParent(form.get());
    drawn->SetOwnerDraw(true);
    drawn->SetCaption("&Так");
    drawn->ModalResult = mrYes;
    drawn->SetBounds(190, 80, 75, 25);
    ButtonAt(*form, 2)->SetCaption("&Вихід");
    // A result other than mrCancel tells this button's press apart from an ordinary close.
    ButtonAt(*form, 2)->ModalResult = mrAbort;
    bool checked = false, focused = false, open = false;
    Later([&] {
        // The letter is lower case while the caption marks a capital, so the match must ignore
        // case, for Cyrillic too.
        AltLetterToFocus('з');
        checked = check->Checked();
        focused = check->Focused();
        AltLetterToFocus('Т');
        // Read before the next letter is sent: had the owner-drawn button answered, the result
        // would be mrYes by now.
        open = form->ModalResult == mrNone;
        AltLetterToFocus('в');
        // Ends the loop even if the last letter did nothing. The test then fails on mrIgnore
        // instead of hanging.
        if (form->ModalResult == mrNone) form->ModalResult = mrIgnore;
    });
    EXPECT_EQ(form->ShowModal(), mrAbort);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(open);
}

TEST_F(FormTest, TabMovesTheFocusInTabOrder) {
    auto form = MakeDialog("Табуляція");
    // Moving Cancel to the front pushes the edit and OK one place back.
    ButtonAt(*form, 2)->SetTabOrder(0); // cancel, edit, OK
    std::vector<TControl*> order;
    Later([&] {
        ASSERT_TRUE(WaitForFocus(form->Handle()));
        // Each round records the active control before pressing Tab. The fourth entry is Cancel
        // again, which shows that the order wraps round after OK.
        for (int i = 0; i < 4; ++i) {
            order.push_back(form->ActiveControl());
            KeyToFocus(VK_TAB);
        }
        KeyToFocus(VK_TAB);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0x0);
        form->ModalResult = mrOk;
    });
    form->ShowModal();
    std::vector<TControl*> expected{ButtonAt(*form, 2), EditOf(*form), ButtonAt(*form, 1),
                                    ButtonAt(*form, 2)};
    EXPECT_EQ(order, expected);
}

TEST_F(FormTest, EventsOfAFormsLife) {
    // Declared outside the block, so the list can still record the form's destruction.
    std::vector<std::string> events;
    {
        auto form = MakeDialog("Події");
        // The handler is attached after the form was constructed and is still called, because the
        // event comes with the first showing.
        form->OnCreate = [&](TObject*) { events.push_back("create"); };
        form->OnShow = [&](TObject*) { events.push_back("show"); };
        form->OnResize = [&](TObject*) { events.push_back("resize"); };
        form->OnDestroy = [&](TObject*) { events.push_back("destroy"); };
        Later([&] {
            // Widens the client area from 300 to 350, which must give exactly one resize event;
            // showing the form must give none.
            form->SetClientWidth(350);
            form->ModalResult = mrOk;
        });
        form->ShowModal();
        Later([&] { form->ModalResult = mrOk; });
        form->ShowModal(); // OnCreate runs once
        events.push_back("end");
    }
    // "destroy" follows "end" because the form is freed when the block closes, not when the loop
    // ends.
    std::vector<std::string> expected{"create", "show", "resize", "show", "end", "destroy"};
    EXPECT_EQ(events, expected);
}

TEST_F(FormTest, PositionCentresOnTheScreenAndClientSizeHolds) {
    auto form = MakeDialog("Центр");
    // Differs from the dialog's 300 by 120, so the form must be centred by its final size.
    form->SetClientSize(342, 166);
    Later([&] { form->ModalResult = mrOk; });
    form->ShowModal();
    RECT area = Screen.WorkAreaRect();
    EXPECT_EQ(form->ClientWidth(), 342);
    EXPECT_EQ(form->ClientHeight(), 166);
    // Halving odd sizes drops half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(form->Left() + form->Width() / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR(form->Top() + form->Height() / 2, (area.top + area.bottom) / 2, 1);
}

// Popup menus and hints are placed by these points: the caption, the frame and a control's client
// edge all count, as the system itself counts them.
TEST_F(FormTest, ClientPointsMapToTheScreenAsTheSystemMapsThem) {
    auto form = MakeDialog("Точки");
    TEdit* edit = EditOf(*form);
    Later([&] {
        // The form and the edit have different frames and origins, so each is checked against the
        // system's own mapping and then mapped back to (7, 5).
        for (TWinControl* c : {static_cast<TWinControl*>(form.get()), static_cast<TWinControl*>(edit)}) {
            POINT expected{7, 5};
            ::ClientToScreen(c->Handle(), &expected);
            const POINT got = c->ClientToScreen({7, 5});
            EXPECT_EQ(got.x, expected.x);
            EXPECT_EQ(got.y, expected.y);
            const POINT back = c->ScreenToClient(got);
            EXPECT_EQ(back.x, 7);
            EXPECT_EQ(back.y, 5);
        }
        form->ModalResult = mrOk;
    });
    form->ShowModal();
}

TEST_F(FormTest, ShowModalOfAVisibleFormIsAnError) {
    auto form = MakeDialog("Видима");
    Later([&] {
        // The call fails inside the form's own running loop. That loop must survive the exception
        // and still return the result set next.
        EXPECT_THROW(form->ShowModal(), Exception);
        form->ModalResult = mrOk;
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(FormTest, BorderIconsAndStayOnTopReachTheWindowStyles) {
    // For both style words a case lists the bits that must be set and those that must be clear. A
    // dialog gets no minimise box even when one is asked for, and a borderless form gets no system
    // menu.
    struct Case {
        TFormBorderStyle border;
        TBorderIcons icons;
        TFormStyle style;
        LONG_PTR present, absent, exPresent, exAbsent;
    };
    const Case cases[] = {
        {bsSizeable, biSystemMenu | biMinimize | biMaximize, fsNormal,
         WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, WS_EX_TOPMOST},
        {bsSizeable, biSystemMenu, fsStayOnTop, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOPMOST,
         0},
        {bsDialog, biSystemMenu | biMinimize, fsNormal, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0,
         WS_EX_TOPMOST},
        {bsNone, biSystemMenu, fsNormal, 0, WS_CAPTION | WS_SYSMENU, 0, WS_EX_TOPMOST},
    };
    for (const Case& c : cases) {
        // A new form for each case, with its border, icons and style set before it is first shown.
        TForm form(nullptr);
        form.SetBorderStyle(c.border);
        form.SetBorderIcons(c.icons);
        form.SetFormStyle(c.style);
        form.Show();
        const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
        const LONG_PTR ex = GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE);
        EXPECT_EQ(style & c.present, c.present) << c.border << " " << c.icons;
        EXPECT_EQ(style & c.absent, 0) << c.border << " " << c.icons;
        EXPECT_EQ(ex & c.exPresent, c.exPresent) << c.style;
        EXPECT_EQ(ex & c.exAbsent, 0) << c.style;
        form.Hide();
    }
}

// Raising or lowering a form puts its window over or under the other windows, where the mouse finds
// it; the form the user works in keeps the activation.
TEST_F(FormTest, BringToFrontAndSendToBackRestackAFormsWindow) {
    // Both dialogs have the same size and are centred on the screen, so the one shown second
    // covers the first and they share a centre point.
    auto lower = MakeDialog("Нижня");
    auto upper = MakeDialog("Верхня");
    lower->Show();
    upper->Show();
    PumpUntilIdle();
    RECT r{};
    GetWindowRect(lower->Handle(), &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The point may fall on a child control, so the lookup climbs to the top-level window before
    // comparing.
    auto topAtCentre = [&] { return GetAncestor(WindowFromPoint(centre), GA_ROOT); };
    ASSERT_EQ(upper->Handle(), topAtCentre());
    lower->BringToFront();
    EXPECT_EQ(lower->Handle(), topAtCentre());
    // The lower form is now on top, but the upper one must still be active.
    EXPECT_EQ(upper->Handle(), GetActiveWindow());
    lower->SendToBack();
    EXPECT_EQ(upper->Handle(), topAtCentre());
    upper->SendToBack();
    EXPECT_EQ(lower->Handle(), topAtCentre());
}

TEST_F(FormTest, RunReturnsAtOnceWhenAlreadyTerminated) {
    Application.Terminate();
    bool stillRunning = false;
    // Should not run during Run. If Run did enter its loop, this action would record that and post
    // a quit message, so the test would fail and not hang.
    Later([&] {
        stillRunning = true;
        PostQuitMessage(0);
    });
    Application.Run();
    EXPECT_FALSE(stillRunning);
    // Let the pending action run here and drop its quit message, which no later test may see.
    WaitFor([&] { return stillRunning; });
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace
