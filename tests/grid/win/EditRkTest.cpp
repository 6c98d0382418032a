/*
 * Runs the in-place editor as a real modal window and checks the text and result it leaves for
 * one-line, memo and list editing, for its clipboard menu and for the two dialog functions built
 * on it. A modal call blocks, so each test queues its typing with Later before the call, and the
 * queued action waits for the editor to take the focus before it sends keys. The checks made after
 * the call read the form, which the fixture keeps, or the text the dialog handed back. Clipboard,
 * key state and interface scale are shared beyond one test, so tests set or restore what they
 * depend on.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "controls/Clipboard.h"
#include "controls/core/InterfaceScale.h"
#include "grid/win/EditRk.h"
#include "os/Cp1251.h"
#include "support/RecordingPrompt.h"
#include "ui/Application.h"

namespace {

// The editor over a band of the screen, shown modally; the test types into it by posted keyboard
// messages from inside its loop.
class EditRkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        DropLaterActions();
        font.SetName("Arial");
        font.SetHeight(-16);
    }
    // Queued actions are dropped before the messages are pumped, so that none of them runs once
    // the test is over. Ctrl is released in case a test ended while it was held, which would turn
    // the next test's Enter into Ctrl+Enter.
    void TearDown() override {
        DropLaterActions();
        SetKeyState(VK_CONTROL, 0);
        Application.ProcessMessages();
    }

    // Sets up the editor, runs it and calls act from inside its loop once it shows.
    void Run(int8_t kind, int8_t mode, const std::string& start, const std::function<void(TEditRk&)>& act,
             const TStringList* list = nullptr, int height = 26) {
        // An action left over from an earlier run would otherwise act on the new editor.
        DropLaterActions();
        form = std::make_unique<TEditRk>(nullptr);
        form->Setup(kind, mode, {200, 150}, {440, 150 + height}, start, &font, list);
        // The editor leaves this value alone when it is cancelled, so 0 afterwards means
        // cancelled, 1 accepted without a change and 2 accepted with a changed text.
        form->EditResult = 0;
        // Queued before ShowModal, which returns only when the editor closes. The wait is for a
        // focused child of the form, not just a visible form, because the keys go to whichever
        // window has the focus.
        Later([this, act] {
            WaitFor([this] {
                HWND focus = GetFocus();
                return form->Visible() && focus != nullptr && IsChild(form->Handle(), focus);
            });
            act(*form);
            // A test that left this editor open ends it.
            Later([this, mine = form.get()] {
                // The form may by now belong to a later Run, so the pointer is compared first;
                // only the editor this action was queued for is closed.
                if (form.get() == mine && form->Visible()) form->ModalResult = mrAbort;
            });
        });
        form->ShowModal();
    }
    // A dialog's editor shown, its editor control focused.
    static void WaitForEditor() {
        // The dialog functions make their own editor and the tests reach it through the global
        // EditRk, which is null while no dialog runs, so the null check must come first.
        WaitFor([] {
            HWND focus = GetFocus();
            return EditRk != nullptr && EditRk->Visible() && focus != nullptr &&
                   IsChild(EditRk->Handle(), focus);
        });
    }
    static std::string Text(HWND h) { return WindowText(h); }
    static void Picture(TEditRk& f, const char* name) { SaveShot(f.Handle(), name); }

    TFont font;
    RecordingPrompt prompt;
    std::unique_ptr<TEditRk> form;
};

// The start text is selected when the editor opens, so typing replaces it: over "5", the keys
// "1.5." give "1,5", the first point turned into a comma and the second dropped. With nothing
// typed, "7" is accepted as unchanged and the result is 1, not 2.
TEST_F(EditRkTest, OneLineTypedAndAccepted) {
    struct Case {
        const char* Name;
        int8_t Mode;
        std::string Start, Typed, Shown;
        int Result;
    };
    const Case cases[] = {
        {"a decimal: '.' is the separator, a second one dropped", 2, "5", "1.5.", "1,5", 2},
        {"digits only: '.' dropped", 1, "5", "1.2", "12", 2},
        {"signed: '-' only at the start", 3, "", "-1-2", "-12", 2},
        {"any text", 0, "", "Рядок 1", "Рядок 1", 2},
        {"unchanged", 2, "7", "", "7", 1},
    };
    for (const Case& c : cases) {
        Run(0, c.Mode, c.Start, [&](TEditRk& f) {
            EXPECT_TRUE(f.vEdit->Visible());
            EXPECT_FALSE(f.vMemo->Visible());
            TypeToFocus(c.Typed);
            EXPECT_EQ(Text(f.vEdit->Handle()), c.Shown) << c.Name;
            KeyToFocus(VK_RETURN);
        });
        EXPECT_EQ(form->EditResult, c.Result) << c.Name;
        EXPECT_EQ(form->ResultText, c.Shown) << c.Name;
    }
}

// Typing "123", Backspace and a point leaves "12,", which Enter refuses with error message 22
// while the editor stays open. Escape then leaves the result at 0.
TEST_F(EditRkTest, BackspaceDeletesEscCancelsAndATrailingSeparatorIsRefused) {
    Run(0, 2, "", [&](TEditRk& f) {
        TypeToFocus("123");
        KeyToFocus(VK_BACK);
        TypeToFocus(".");
        EXPECT_EQ(Text(f.vEdit->Handle()), "12,");
        Picture(f, "editor-line.png");
        KeyToFocus(VK_RETURN);
        EXPECT_TRUE(f.Visible()) << "the text ends with the separator";
        KeyToFocus(VK_ESCAPE);
    });
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "error");
    EXPECT_EQ(prompt.shown[0].MsgNo, 22);
    EXPECT_EQ(form->EditResult, 0);

    // Unchanged, the double click and the menu's "Зберегти" accept it; Enter refuses it still.
    prompt.shown.clear();
    Run(0, 2, "12,", [&](TEditRk& f) {
        KeyToFocus(VK_RETURN);
        EXPECT_TRUE(f.Visible());
        f.MYes->Click();
    });
    // The one message comes from Enter; the menu's click accepted "12," without adding a second.
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(form->EditResult, 1);
    EXPECT_EQ(form->MYes->Caption, "Зберегти");
    EXPECT_EQ(form->MNo->Caption, "Не зберігати");
}

// Mode 4 turns word wrap on and is then reported as EditMode 0; there a plain Enter accepts.
// Without word wrap Enter breaks the line and Ctrl+Enter accepts, and the lines "a" and "b" come
// back joined by a blank as "a b".
TEST_F(EditRkTest, MemoWithAndWithoutWordWrap) {
    const std::string text = "Кошторисна вартість робіт з улаштування покрівлі";
    Run(
        1, 4, text,
        [&](TEditRk& f) {
            EXPECT_TRUE(f.vMemo->Visible());
            EXPECT_TRUE(f.vMemo->WordWrap());
            EXPECT_EQ(f.EditMode, 0);
            KeyToFocus(VK_END);
            TypeToFocus(" 1");
            Picture(f, "editor-memo.png");
            KeyToFocus(VK_RETURN);
        },
        nullptr, 60);
    EXPECT_EQ(form->EditResult, 2);
    EXPECT_EQ(form->ResultText, text + " 1");

    Run(
        1, 0, "",
        [&](TEditRk& f) {
            EXPECT_FALSE(f.vMemo->WordWrap());
            TypeToFocus("a");
            KeyToFocus(VK_RETURN);
            TypeToFocus("b");
            EXPECT_TRUE(f.Visible()) << "plain Enter is a line break";
            EXPECT_EQ(f.vMemo->Lines().Count(), 2);
            // A posted key message does not change the key state that Windows keeps, so Ctrl has
            // to be set as held by hand; 0x80 is the bit that marks a key as down. It is cleared
            // right after Enter so that later keys are plain again.
            SetKeyState(VK_CONTROL, 0x80);
            KeyToFocus(VK_RETURN);
            SetKeyState(VK_CONTROL, 0);
        },
        nullptr, 60);
    EXPECT_EQ(form->EditResult, 2);
    EXPECT_EQ(form->ResultText, "a b");

    Run(
        1, 0, "x", [&](TEditRk&) { KeyToFocus(VK_ESCAPE); }, nullptr, 60);
    EXPECT_EQ(form->EditResult, 0);
}

// The memo lays the start text out in lines of its width; accepted as shown, it gives the start
// text back, not its lines joined by blanks.
TEST_F(EditRkTest, AMemoAcceptedAsShownKeepsTheStartText) {
    struct Case {
        const char* Name;
        int8_t Mode;
        std::string Start;
    };
    // Joining the lines with blanks would damage each of these texts: a break at a double blank
    // could lose one of the two, and a break inside the long word would put a blank into it.
    const Case cases[] = {
        {"a line broken at two blanks", 0, "Кошторисна  вартість  робіт  з  улаштування  покрівлі"},
        {"a word broken inside", 0, "Кошторисновартістьробітзулаштуванняпокрівлі"},
        {"word wrap", 4, "Кошторисновартістьробітзулаштуванняпокрівлі"},
    };
    for (const Case& c : cases) {
        std::string shown;
        Run(
            1, c.Mode, c.Start,
            [&](TEditRk& f) {
                // Read before the editor closes, to prove below that the text really was split; on
                // a single line the case would pass without testing anything.
                shown = Text(f.vMemo->Handle());
                if (c.Mode == 4) {
                    KeyToFocus(VK_RETURN);
                } else {
                    // The key is held only to the end of this block, so Ctrl is up again before
                    // the next case.
                    const KeyHeld ctrl(VK_CONTROL);
                    KeyToFocus(VK_RETURN);
                }
            },
            nullptr, 60);
        EXPECT_NE(shown.find("\r\n"), std::string::npos) << c.Name << ": laid out in lines";
        EXPECT_EQ(form->EditResult, 1) << c.Name;
        EXPECT_EQ(form->ResultText, c.Start) << c.Name;
    }
    // A change still takes the lines as the user left them.
    Run(
        1, 0, cases[1].Start,
        [&](TEditRk& f) {
            KeyToFocus(VK_END);
            TypeToFocus("!");
            // The double click accepts the text as Enter would. Only the last character is checked
            // afterwards, since a changed text is built from the lines and may hold blanks where
            // the layout broke it.
            DoubleClickAt(f.vMemo->Handle(), 5, 5);
        },
        nullptr, 60);
    EXPECT_EQ(form->EditResult, 2);
    EXPECT_EQ(form->ResultText.back(), '!');
}

// The entry equal to the start text is selected at opening, here index 0. Down and Enter give
// "Ctrl+B" with result 2, Enter alone gives 1, and Escape after moving gives 0, so moving the
// selection does not by itself count as a choice.
TEST_F(EditRkTest, PickList) {
    TStringList list;
    list.AddObject("Ctrl+A", nullptr);
    list.AddObject("Ctrl+B", reinterpret_cast<void*>(intptr_t{0x0000C0}));
    list.AddObject("Ctrl+C", nullptr);
    Run(
        2, 0, "Ctrl+A",
        [&](TEditRk& f) {
            EXPECT_TRUE(f.vSG->Visible());
            EXPECT_FALSE(f.mCopy->Visible);
            EXPECT_EQ(f.vSG->ItemIndex(), 0);
            KeyToFocus(VK_DOWN);
            Picture(f, "editor-list.png");
            KeyToFocus(VK_RETURN);
        },
        &list, 90);
    EXPECT_EQ(form->EditResult, 2);
    EXPECT_EQ(form->ResultText, "Ctrl+B");

    Run(
        2, 0, "Ctrl+A", [&](TEditRk&) { KeyToFocus(VK_RETURN); }, &list, 90);
    EXPECT_EQ(form->EditResult, 1) << "the start entry";
    Run(
        2, 0, "Ctrl+A",
        [&](TEditRk&) {
            KeyToFocus(VK_DOWN);
            KeyToFocus(VK_ESCAPE);
        },
        &list, 90);
    EXPECT_EQ(form->EditResult, 0) << "the caller's 0 stays";
}

TEST_F(EditRkTest, PastingCleansTheClipboard) {
    ASSERT_TRUE(PutClipboardText("1\t2\r\n"));
    Run(0, 1, "", [&](TEditRk& f) {
        // The handler that runs when the menu opens is called directly, because it is what enables
        // or disables the items; without the call their state would not reflect the clipboard and
        // the selection.
        f.PMPopup(&f);
        EXPECT_TRUE(f.mPaste->Enabled);
        EXPECT_FALSE(f.mCopy->Enabled) << "nothing selected";
        f.mPasteClick(&f);
        EXPECT_EQ(Text(f.vEdit->Handle()), "12");
        KeyToFocus(VK_RETURN);
    });
    // The tab and the line break are removed from the clipboard itself too, not only from the
    // pasted text.
    EXPECT_EQ(GetClipboardText(true), "12");
    EXPECT_EQ(form->ResultText, "12");
    ASSERT_TRUE(PutClipboardText("abc"));
    Run(0, 1, "", [&](TEditRk& f) {
        f.PMPopup(&f);
        EXPECT_FALSE(f.mPaste->Enabled) << "not a number";
        KeyToFocus(VK_ESCAPE);
    });
}

TEST_F(EditRkTest, CopyTakesTheSelection) {
    // Puts a known other text on the clipboard first, so that one left from before cannot pass for
    // the copied selection.
    ASSERT_TRUE(PutClipboardText("x"));
    Run(0, 0, "Кошторис", [&](TEditRk& f) {
        f.PMPopup(&f);
        EXPECT_TRUE(f.mCopy->Enabled) << "the whole text is selected";
        f.mCopyClick(&f);
        KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(GetClipboardText(true), "Кошторис");
}

// At any interface scale the editor covers exactly the rectangle it was given.
TEST_F(EditRkTest, TheGivenRectangleHoldsAtAScale) {
    // The scale is global and outlives the test, so it is saved here and put back as soon as the
    // editor has closed. At 120/96 a scaled width of 240 would become 300, while the expected
    // right edge is still 200 + 240 = 440.
    const int num = ScaleNum, den = ScaleDen;
    ScaleNum = 120;
    ScaleDen = 96;
    RECT r{};
    Run(0, 0, "1", [&](TEditRk& f) {
        // Measured while the editor is open, since the window has to exist for its rectangle to be
        // read.
        GetWindowRect(f.Handle(), &r);
        KeyToFocus(VK_ESCAPE);
    });
    ScaleNum = num;
    ScaleDen = den;
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right, 440);
    EXPECT_EQ(r.bottom, 176);
}

// On the Cyrillic keyboard layout "ф" and "й" share their keys with A and Q, while "б" is on a
// punctuation key. So "ф1" comes back as "A1" and "б1" stays as typed.
TEST_F(EditRkTest, TextDialogTurnsAFirstCyrillicLetterLatin) {
    TForm owner(nullptr);
    TPoint topLeft{200, 150};
    struct Case {
        std::string Typed, Result;
    };
    for (const Case& c : {Case{"ф1", "A1"}, Case{"б1", "б1"}}) {
        std::string text;
        Later([&] {
            WaitForEditor();
            TypeToFocus(c.Typed);
            KeyToFocus(VK_RETURN);
        });
        EXPECT_TRUE(EditTextDialog(&owner, text, &topLeft, {400, 176}, nullptr, nullptr, nullptr));
        EXPECT_EQ(text, c.Result);
        EXPECT_EQ(EditRk, nullptr);
    }
    // A check that refuses shows the dialog again with the text typed.
    int checks = 0;
    std::string text = "x";
    Later([&] {
        WaitFor([] { return EditRk != nullptr && EditRk->Visible(); });
        TypeToFocus("й");
        KeyToFocus(VK_RETURN);
        // Queued from inside the first action, so that it meets the dialog shown again after the
        // check refused. The letter is already turned into "Q" there, and Escape ends the dialog
        // with the caller's text still "x".
        Later([&] {
            WaitForEditor();
            EXPECT_EQ(Text(EditRk->vEdit->Handle()), "Q");
            KeyToFocus(VK_ESCAPE);
        });
    });
    EXPECT_FALSE(EditTextDialog(
        &owner, text, &topLeft, {400, 176},
        [&](char&, std::string&, void*) {
            ++checks;
            return false;
        },
        nullptr, nullptr));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(text, "x");
}

// ADOUBLE with the flag true opens the one-line editor, kind 0, in mode 3, which takes both a
// leading minus and a separator: "-2.5" comes back as "-2,5".
TEST_F(EditRkTest, ValueDialogChoosesItsEditor) {
    TForm owner(nullptr);
    std::string text = "1";
    Later([&] {
        WaitFor([] { return EditRk != nullptr && EditRk->Visible(); });
        EXPECT_EQ(EditRk->EditKind, 0);
        EXPECT_EQ(EditRk->EditMode, 3);
        TypeToFocus("-2.5");
        KeyToFocus(VK_RETURN);
    });
    EXPECT_TRUE(
        EditValueDialog(&owner, text, ADOUBLE, true, {200, 150}, {400, 176}, nullptr, nullptr, nullptr));
    EXPECT_EQ(text, "-2,5");
}

} // namespace
