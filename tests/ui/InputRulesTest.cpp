// The platform's rules for the input of the library's controls: text selected when an edit is
// entered from the keyboard, Tab entering a group of radio buttons once, the whole message sequence
// of a double click reaching every control, who holds the mouse after a press, which keys press the
// default and cancel buttons, and where the focus goes from a hidden control. Focus by Tab, a click
// that places the caret, the hold of the mouse and modal loops are real input on the test display.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Place.h"
#include "UiHelpers.h"
#include "ui/Button.h"
#include "ui/CustomControl.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace {

// The client x of the left edge of character i of an edit.
int CharLeft(TEdit& Edit, int i) {
    return static_cast<short>(LOWORD(SendMessageW(Edit.Handle(), EM_POSFROMCHAR, static_cast<WPARAM>(i), 0)));
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (OpenMenu()) EndMenu();
}

class InputRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Введення");
        form->SetBounds(60, 60, 420, 300);
    }
    void TearDown() override {
        DropLaterActions();
        form.reset();
        ResetApplication();
    }
    void ShowForm() {
        form->Show();
        PumpUntilIdle();
        ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == form->Handle(); }));
    }
    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(InputRulesTest, AOneLineEditEnteredOtherThanByAPressSelectsItsWholeText) {
    auto* first = Place<TEdit>(form.get(), 10, 10, 200, 21);
    auto* second = Place<TEdit>(form.get(), 10, 40, 200, 21);
    auto* memo = Place<TMemo>(form.get(), 10, 70, 200, 60);
    auto* button = Place<TButton>(form.get(), 10, 140, 100, 25);
    ShowForm();
    // How the focus reaches the second edit from the first control, what its text becomes when the
    // user types "Q" there.
    struct Case {
        const char* Name;
        TWinControl* From;
        std::function<void()> Enter;
        std::string Typed;
    };
    const std::vector<Case> cases{{"Tab", first, [] { RealKey("Tab"); }, "Q"},
                                  {"Shift+Tab", memo, [] { RealKey("shift+Tab"); }, "Q"},
                                  {"the program", button, [&] { second->SetFocus(); }, "Q"},
                                  // A click puts the caret where it lands: before the "5" of "ZOL5_3110".
                                  {"a click", first,
                                   [&] { RealClickAt(second->Handle(), CharLeft(*second, 3) + 1, 8); },
                                   "ZOLQ5_3110"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        second->SetText("ZOL5_3110");
        RealClickAt(c.From->Handle(), 5, 5);
        ASSERT_TRUE(WaitForFocus(c.From->Handle()));
        c.Enter();
        ASSERT_TRUE(WaitForFocus(second->Handle()));
        RealType("Q");
        EXPECT_EQ(c.Typed, second->Text());
    }
    // A memo keeps its caret: entered by the program, its text is not selected.
    memo->SetText("рядок");
    button->SetFocus();
    memo->SetFocus();
    EXPECT_EQ(0, memo->SelLength());
}

TEST_F(InputRulesTest, TabEntersAGroupOfRadioButtonsOnceOnTheCheckedOne) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 200, 21);
    auto* group = Place<TGroupBox>(form.get(), 10, 40, 200, 110);
    std::vector<TRadioButton*> radios;
    // The second one checked before the third is made: a button added later is no tab stop either.
    for (int i = 0; i < 3; ++i) {
        radios.push_back(Place<TRadioButton>(group, 10, 20 + 25 * i, 150, 17));
        radios.back()->SetCaption("Варіант " + std::to_string(i + 1));
        if (i == 1) radios.back()->SetChecked(true);
    }
    auto* button = Place<TButton>(form.get(), 10, 160, 100, 25);
    ShowForm();
    RealClickAt(edit->Handle(), 5, 5);
    ASSERT_TRUE(WaitForFocus(edit->Handle()));
    // The keys pressed one after the other and the control each leaves the focus on.
    struct Step {
        const char* Keys;
        TWinControl* Focused;
    };
    const std::vector<Step> steps{{"Tab", radios[1]},  {"Tab", button},     {"shift+Tab", radios[1]},
                                  {"Down", radios[2]}, {"shift+Tab", edit}, {"Tab", radios[2]},
                                  {"Up", radios[1]},   {"Up", radios[0]},   {"Tab", button}};
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(&step - steps.data()) + ": " + step.Keys);
        RealKey(step.Keys);
        EXPECT_TRUE(WaitForFocus(step.Focused->Handle()));
        // An arrow checks the button it moves to; the others are no tab stops.
        for (TRadioButton* radio : radios) EXPECT_EQ(radio->Checked(), radio->TabStop);
    }
    EXPECT_TRUE(radios[0]->Checked());
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_FALSE(radios[2]->Checked());
}

// A whole double click (down, up, the double-click message, up): the second press reaches
// OnMouseDown with the double flag, then OnDblClick; its release is no click.
TEST_F(InputRulesTest, TheSecondPressOfADoubleClickIsAMouseDownWithTheDoubleFlagThenADoubleClick) {
    std::vector<TControl*> controls{Place<TPanel>(form.get(), 10, 10, 120, 40),
                                    Place<TEdit>(form.get(), 10, 60, 120, 21),
                                    Place<TMemo>(form.get(), 10, 90, 120, 50)};
    auto* paintBox = new TPaintBox(form.get());
    paintBox->SetParent(form.get());
    paintBox->SetBounds(200, 10, 100, 40);
    controls.push_back(paintBox);
    ShowForm();
    for (TControl* control : controls) {
        SCOPED_TRACE(control->ControlID());
        std::vector<std::string> events;
        control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, int, int) {
            events.push_back((Shift & ssDouble) != 0 ? "double down" : "down");
        };
        control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
        control->OnDblClick = [&](TObject*) { events.push_back("double click"); };
        control->OnClick = [&](TObject*) { events.push_back("click"); };
        if (auto* window = dynamic_cast<TWinControl*>(control))
            DoubleClickAt(window->Handle(), 5, 5);
        else
            DoubleClickAt(form->Handle(), control->Left() + 5, control->Top() + 5);
        const bool clicks =
            dynamic_cast<TEdit*>(control) == nullptr && dynamic_cast<TMemo*>(control) == nullptr;
        std::vector<std::string> expected{"down", "up"};
        if (clicks) expected.push_back("click");
        for (const char* e : {"double down", "double click", "up"}) expected.push_back(e);
        EXPECT_EQ(expected, events);
    }
}

// A modal window opened from a press or a double click of a system control: the control has taken
// the press before the window opens, which then takes the hold of the mouse from it, so that once it
// closes the next click is the other button's.
TEST_F(InputRulesTest, AModalWindowOpenedFromAPressLeavesNoControlHoldingTheMouse) {
    auto* button = Place<TButton>(form.get(), 10, 10, 100, 25);
    button->SetCaption("Питання");
    auto* check = Place<TCheckBox>(form.get(), 10, 45, 150, 17);
    check->SetCaption("Прапорець");
    auto* edit = Place<TEdit>(form.get(), 10, 75, 200, 21);
    auto* other = Place<TButton>(form.get(), 10, 220, 100, 25);
    other->SetCaption("Інша");
    int otherClicks = 0;
    other->OnClick = [&](TObject*) { ++otherClicks; };
    TForm question(nullptr);
    question.SetCaption("Питання");
    question.SetBounds(320, 100, 200, 120);
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        Later([&] { question.ModalResult = mrCancel; });
        question.ShowModal();
    };
    ShowForm();
    struct Case {
        const char* Name;
        TWinControl* Pressed;
        bool Double;
    };
    for (const Case& c : {Case{"a push button", button, false}, Case{"a check box", check, false},
                          Case{"an edit", edit, false}, Case{"an edit's double click", edit, true}}) {
        SCOPED_TRACE(c.Name);
        asked = 0;
        if (c.Double) {
            c.Pressed->OnDblClick = [&](TObject*) { ask(); };
            RealDoubleClickAt(c.Pressed->Handle(), 5, 5);
        } else {
            c.Pressed->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ask(); };
            RealClickAt(c.Pressed->Handle(), 5, 5);
        }
        c.Pressed->OnMouseDown = nullptr;
        c.Pressed->OnDblClick = nullptr;
        EXPECT_EQ(1, asked);
        EXPECT_EQ(nullptr, GetCapture());
        const int before = otherClicks;
        RealClickAt(other->Handle(), 10, 10);
        EXPECT_EQ(before + 1, otherClicks);
    }
}

// A control of the library's own class holds the mouse from the press of any button to its release:
// released over another control, the press and the release are the pressed control's, and the other
// one's popup menu does not open.
TEST_F(InputRulesTest, APressOfAnyButtonOnAnOwnClassControlHoldsTheMouseToItsRelease) {
    auto* pressed = Place<TPanel>(form.get(), 10, 10, 150, 100);
    auto* other = Place<TPanel>(form.get(), 200, 10, 150, 100);
    auto* menu = new TPopupMenu(form.get());
    auto* item = new TMenuItem(menu);
    item->Caption = "Пункт";
    menu->Items()->Add(item);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    other->PopupMenu = menu;
    std::vector<TMouseButton> downs;
    pressed->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
        downs.push_back(Button);
    };
    std::vector<TMouseButton> released;
    pressed->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
        released.push_back(Button);
    };
    ShowForm();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMenu);
    // The display's buttons: 1 the left, 2 the middle, 3 the right one.
    for (int button : {1, 2, 3}) {
        SCOPED_TRACE(button);
        RealPressAt(pressed->Handle(), 20, 20, button);
        EXPECT_EQ(pressed->Handle(), GetCapture());
        RealReleaseAt(other->Handle(), 20, 20, button);
        EXPECT_EQ(nullptr, GetCapture());
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(0, popups);
    EXPECT_EQ(1, std::count(released.begin(), released.end(), mbRight));
    const std::vector<TMouseButton> buttons{mbLeft, mbMiddle, mbRight};
    EXPECT_EQ(buttons, downs);
    EXPECT_EQ(buttons, released);
}

// With two buttons down, the hold of an own-class control lasts to the release of the last of them,
// wherever each is released.
TEST_F(InputRulesTest, TheHoldOfTwoButtonsLastsToTheReleaseOfTheLast) {
    auto* pressed = Place<TPanel>(form.get(), 10, 10, 150, 100);
    auto* other = Place<TPanel>(form.get(), 200, 10, 150, 100);
    std::vector<TMouseButton> released;
    pressed->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
        released.push_back(Button);
    };
    ShowForm();
    RealPressAt(pressed->Handle(), 20, 20, 1);
    RealPressAt(pressed->Handle(), 20, 20, 3);
    RealReleaseAt(other->Handle(), 20, 20, 1);
    EXPECT_EQ(pressed->Handle(), GetCapture()) << "the right button is still down";
    RealReleaseAt(other->Handle(), 30, 30, 3);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ((std::vector<TMouseButton>{mbLeft, mbRight}), released);
}

// A control without a window of its own is held for by its parent: pressed with any button and
// released over another control, the release is still its own.
TEST_F(InputRulesTest, AGraphicControlPressedWithAnyButtonGetsItsRelease) {
    auto* paintBox = new TPaintBox(form.get());
    paintBox->SetParent(form.get());
    paintBox->SetBounds(10, 10, 150, 100);
    auto* other = Place<TPanel>(form.get(), 200, 10, 150, 100);
    std::vector<TMouseButton> released;
    paintBox->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
        released.push_back(Button);
    };
    ShowForm();
    for (int button : {1, 2, 3}) {
        SCOPED_TRACE(button);
        RealPressAt(form->Handle(), 20, 20, button);
        EXPECT_EQ(form->Handle(), GetCapture());
        RealReleaseAt(other->Handle(), 20, 20, button);
        EXPECT_EQ(nullptr, GetCapture());
    }
    EXPECT_EQ((std::vector<TMouseButton>{mbLeft, mbMiddle, mbRight}), released);
}

// The second press of a double click of any button is a press with the double flag, as the display
// sends it: down, up, the double-click message, up.
TEST_F(InputRulesTest, TheSecondPressOfADoubleClickOfAnyButtonIsAMouseDownWithTheDoubleFlag) {
    auto* panel = Place<TPanel>(form.get(), 10, 10, 300, 100);
    // By TMouseButton.
    const char* const names[] = {"left", "right", "middle"};
    std::vector<std::string> events;
    panel->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState Shift, int, int) {
        events.push_back(std::string(names[Button]) + ((Shift & ssDouble) != 0 ? " double down" : " down"));
    };
    panel->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
        events.push_back(std::string(names[Button]) + " up");
    };
    ShowForm();
    struct Case {
        int Display;
        const char* Button;
        int X;
    };
    // Each at its own place, so that no press pairs with the last one of the case before.
    for (const Case& c : {Case{1, "left", 20}, Case{2, "middle", 120}, Case{3, "right", 220}}) {
        SCOPED_TRACE(c.Display);
        events.clear();
        RealDoubleClickAt(panel->Handle(), c.X, 20, c.Display);
        const std::string b = c.Button;
        EXPECT_EQ((std::vector<std::string>{b + " down", b + " up", b + " double down", b + " up"}), events);
        EXPECT_EQ(nullptr, GetCapture());
    }
}

// Enter and Esc press the default and the cancel button only without a modifier: with Shift, Ctrl or
// Alt the key goes on to the focused control, and Alt+Enter leaves no system menu waiting for the
// next key.
TEST_F(InputRulesTest, EnterAndEscWithAModifierPressNoButtonAndReachTheFocusedControl) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 200, 21);
    auto* ok = Place<TButton>(form.get(), 10, 200, 100, 25);
    ok->SetCaption("Так");
    ok->Default = true;
    auto* cancel = Place<TButton>(form.get(), 120, 200, 100, 25);
    cancel->SetCaption("Ні");
    cancel->Cancel = true;
    std::vector<std::string> pressed;
    ok->OnClick = [&](TObject*) { pressed.push_back("default"); };
    cancel->OnClick = [&](TObject*) { pressed.push_back("cancel"); };
    std::vector<std::pair<unsigned short, TShiftState>> keys;
    edit->OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState Shift) {
        if (Key == VK_RETURN || Key == VK_ESCAPE) keys.emplace_back(Key, Shift);
    };
    ShowForm();
    RealClickAt(edit->Handle(), 5, 5);
    ASSERT_TRUE(WaitForFocus(edit->Handle()));
    struct Case {
        const char* Keys;
        unsigned short Key;
        TShiftState Shift;
    };
    for (const Case& c : {Case{"shift+Return", VK_RETURN, ssShift}, Case{"ctrl+Return", VK_RETURN, ssCtrl},
                          Case{"alt+Return", VK_RETURN, ssAlt}, Case{"shift+Escape", VK_ESCAPE, ssShift}}) {
        SCOPED_TRACE(c.Keys);
        keys.clear();
        edit->SetText("");
        RealKey(c.Keys);
        EXPECT_TRUE(pressed.empty());
        EXPECT_EQ((std::vector<std::pair<unsigned short, TShiftState>>{{c.Key, c.Shift}}), keys);
        // The next key is the edit's, not a menu's.
        RealType("q");
        EXPECT_EQ("q", edit->Text());
        EXPECT_EQ(edit->Handle(), GetFocus());
    }
    RealKey("Return");
    RealKey("Escape");
    EXPECT_EQ((std::vector<std::string>{"default", "cancel"}), pressed);
}

// A focused control hidden hands the keyboard to its form, as a disabled one does: the form's own
// window gets what is typed next, and the form has no active control.
TEST_F(InputRulesTest, AFocusedControlHiddenHandsTheFocusToItsForm) {
    auto* panel = Place<TPanel>(form.get(), 10, 10, 250, 100);
    auto* onPanel = Place<TEdit>(panel, 10, 10, 200, 21);
    auto* onForm = Place<TEdit>(form.get(), 10, 150, 200, 21);
    std::string typed;
    form->OnKeyPress = [&](TObject*, char& Key) { typed += Key; };
    ShowForm();
    // Each case clicks its own place: a click where the last one landed, within the double-click time,
    // would be the second half of a double click, which an edit takes without the focus.
    struct Case {
        const char* Name;
        TWinControl* Focused;
        TWinControl* Hidden;
        int X;
    };
    for (const Case& c :
         {Case{"an edit on a panel", onPanel, onPanel, 5}, Case{"the panel holding it", onPanel, panel, 60},
          Case{"an edit on the form", onForm, onForm, 5}}) {
        SCOPED_TRACE(c.Name);
        RealClickAt(c.Focused->Handle(), c.X, 5);
        ASSERT_TRUE(WaitForFocus(c.Focused->Handle()));
        c.Hidden->Hide();
        PumpUntilIdle();
        EXPECT_EQ(form->Handle(), GetFocus());
        EXPECT_EQ(nullptr, form->ActiveControl());
        typed.clear();
        RealType("q");
        EXPECT_EQ("q", typed);
        c.Hidden->Show();
    }
}
