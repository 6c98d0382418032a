// The message window of every kind, shown by the functions that show and ask by number: what it
// says, which buttons it offers, where the focus stands and what each button and Esc answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MessageWindow.h"
#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/core/InterfaceScale.h"
#include "messages/MessagePrompt.h"
#include "messages/MsgIds.h"
#include "messages/OpenBox.h"
#include "messages/ShowByNumber.h"
#include "messages/ViewPrt.h"
#include "messages/core/RememberedAnswers.h"
#include "recfile/EditHelpers.h"
#include "rtl/Exception.h"
#include "rtl/UserPrompt.h"
#include "support/TempDir.h"

using namespace msg_ids;

namespace {

// The captions are compared letter for letter, so the leading blanks and the gaps between the
// letters are part of what is expected.
const std::string kErrorCaption = "     П о м и л к а  !";
const std::string kQuestionCaption = "     З а п и т  !";
const std::string kWarningCaption = "     П о п е р е д ж е н н я  !";
const std::string kInfoCaption = "     І н ф о р м а ц і я  !";

// Remembered answers, the user prompt and the queue of later actions are shared by the whole
// program. The fixture clears them so that one test's answers cannot decide another test's
// questions.
class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        RememberedAnswers = {};
    }
    void TearDown() override {
        SetUserPrompt(nullptr);
        RememberedAnswers = {};
        // A queued action may refer to locals of the test that has just ended, so none may be left
        // to run.
        DropLaterActions();
        ResetApplication();
    }

    // Runs show() while act(window) looks at the open window and answers it; returns what it saw.
    SeenMessage WhileShown(const std::function<void()>& show, const std::function<void(TDMessages&)>& act) {
        SeenMessage seen;
        bool found = false;
        // show() does not return until the window is answered, so the looking and answering must
        // be queued first; they then run from the window's own modal loop. The references to seen
        // and found hold because show() is called before this method returns.
        Later([&] {
            found = WaitFor([] { return OpenMessageWindow() != nullptr; });
            // With no window there is nothing to answer: act is not run, seen keeps its default
            // values and the check after show() fails.
            if (!found) return;
            TDMessages& window = *OpenMessageWindow();
            // The snapshot comes first because act may close the window or change what it shows.
            seen = LookAt(window);
            act(window);
        });
        show();
        EXPECT_TRUE(found) << "no message window was shown";
        return seen;
    }
};

// The click is posted, not sent, so the calling action finishes before the button is handled and
// the window closes from its own loop.
void Press(TDMessages& Window, int Id) {
    PostMessageW(GetDlgItem(Window.Handle(), Id), BM_CLICK, 0, 0);
}

// The key goes to whatever control has the focus, as a typed key would, and passes through the
// message loop. The window argument is unused and is there only so that the function fits where an
// act is wanted.
void Escape(TDMessages&) {
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// One way to answer a window: how names it in failure messages, act carries it out, and result is
// what the showing function must then return, as an int.
struct Answer {
    const char* how;
    std::function<void(TDMessages&)> act;
    int result;
};

Answer ByButton(int Id, int Result) {
    return {"button", [Id](TDMessages& w) { Press(w, Id); }, Result};
}
Answer ByEsc(int Result) {
    return {"Esc", Escape, Result};
}
// Enter presses the button that has the focus.
Answer ByEnter(int Result) {
    return {"Enter", [](TDMessages&) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }, Result};
}

// One kind of window with its expected look and every answer to try on it. All show functions
// return int so that one loop can run them; those that only inform return 0 through the comma
// operator.
struct KindCase {
    int kind;
    std::function<int()> show;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
    std::string check;
    int focused;
    std::vector<Answer> answers;
};

} // namespace

// Each answer closes its window, so the window is opened anew for every answer and its look is
// checked again each time. Kind 1, with four answers, is shown four times.
TEST_F(MessageWindowTest, EveryKindOffersItsButtonsAndAnswersByThem) {
    const std::string file1 = "Файл D:\\A.DAT не iснує";
    const KindCase cases[] = {
        {0,
         [] { return ShowErrorByNumber("D:\\A.DAT", 1), 0; },
         kErrorCaption,
         file1,
         {"&Вихід"},
         "",
         kWatchExit,
         {ByButton(kWatchExit, 0), ByEsc(0)}},
        {1,
         [] { return int(AskYesNoByNumber("Записати зміни?", 0)); },
         kQuestionCaption,
         "Записати зміни?",
         {"&Так", "&Ні"},
         "",
         kYes,
         {ByButton(kYes, 1), ByButton(kNoWatch, 0), ByEsc(0), ByEnter(1)}},
        {2,
         [] { return ShowWarningByNumber("Обережно", 0), 0; },
         kWarningCaption,
         "Обережно",
         {"&Вихід"},
         "",
         kWatchExit,
         {ByButton(kWatchExit, 0), ByEsc(0)}},
        {3,
         [] { return AskNumberedChoice("Котрий?", 0); },
         kQuestionCaption,
         "Котрий?",
         {"1", "2", "3"},
         "",
         kYes,
         {ByButton(kYes, 1), ByButton(kWatchExit, 2), ByButton(kNoWatch, 3), ByEsc(3)}},
        {4,
         [] { return AskWithCheckText("Продовжити?"); },
         kQuestionCaption,
         "Продовжити?",
         {"&Так", "&Ні"},
         "&Не задавати більше це питання",
         kAsk,
         {ByButton(kYes, kAnsweredYes),
          ByButton(kNoWatch, 0),
          ByEsc(0),
          {"ticked, yes",
           [](TDMessages& w) {
               // The box is ticked directly before the click is posted, so the click finds it
               // ticked. The result then carries both flags, kAnsweredYes and kCheckTicked, where
               // a plain yes carries the first alone.
               w.Ask->SetChecked(true);
               Press(w, kYes);
           },
           kAnsweredYes | kCheckTicked}}},
        {5,
         [] { return ShowInfoByNumber("Готово", 0), 0; },
         kInfoCaption,
         "Готово",
         {"&Вихід"},
         "",
         kWatchExit,
         {ByButton(kWatchExit, 0), ByEsc(0)}},
        {6,
         [] {
             // The list ends at the 0, so 14, 32 and 27 become three options and 12 is not
             // reached. The result is the index of the chosen option counted from 0, or -1 for a
             // refusal.
             return ChooseOptionByNumbers("X", {14, 32, 27, 0, 12});
         },
         kQuestionCaption,
         "",
         {"&Вибрати", "&Відмовитись"},
         "",
         kYes,
         {ByButton(kYes, 0),
          ByButton(kNoWatch, -1),
          ByEsc(-1),
          {"the third option",
           [](TDMessages& w) {
               // Options have consecutive IDs, so kOptionButton + 2 is the third one and the
               // expected result is 2. The press on kYes waits for a later action, so that the
               // option's click is handled before the choice is confirmed.
               PostMessageW(GetDlgItem(w.Handle(), kOptionButton + 2), BM_CLICK, 0, 0);
               Later([&w] { Press(w, kYes); });
           },
           2}}},
        {7,
         [] { return int(ShowWarningWithSkip("Обережно", 0)); },
         kWarningCaption,
         "Обережно",
         {"&Вихід"},
         "Подалі не виводити це попередження.",
         kAsk,
         {ByButton(kWatchExit, 0),
          ByEsc(0),
          {"ticked",
           [](TDMessages& w) {
               // A ticked box turns the result into 1, while the same button with the box left
               // alone gives 0.
               w.Ask->SetChecked(true);
               Press(w, kWatchExit);
           },
           1}}},
        {8,
         [] { return AskYesNoRefuse("Зберегти?", 0); },
         kQuestionCaption,
         "Зберегти?",
         {"&Так", "&Відмова", "&Ні"},
         "",
         kYes,
         {ByButton(kYes, 1), ByButton(kNoWatch, 2), ByButton(kWatchExit, 3), ByEsc(2), ByEnter(1)}},
    };
    for (const KindCase& c : cases) {
        for (const Answer& a : c.answers) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << a.how << " -> " << a.result);
            // No case expects -100, so it cannot pass for a real answer.
            int result = -100;
            // Set only from inside the window's loop, so a null here means that no window came up.
            // It is compared with null and not used otherwise, since the window is gone by then.
            TDMessages* shown = nullptr;
            const SeenMessage seen = WhileShown([&] { result = c.show(); },
                                                [&](TDMessages& w) {
                                                    shown = &w;
                                                    a.act(w);
                                                });
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(result, a.result);
            EXPECT_EQ(seen.Caption, c.caption);
            // Kind 6 puts its wording into option controls of their own, so the empty text in its
            // case is a filler and is not compared.
            if (c.kind != 6) {
                EXPECT_EQ(seen.Text, c.text);
            }
            EXPECT_EQ(seen.Buttons, c.buttons);
            EXPECT_EQ(seen.Check, c.check);
            EXPECT_EQ(seen.Focused, c.focused);
            EXPECT_EQ(OpenMessageWindow(), nullptr) << "the window is gone after the call";
        }
    }
}

// The letter a caption marks with "&", typed with Alt, presses its button (upper or lower case);
// where two captions mark the same letter, the first in tab order takes it.
TEST_F(MessageWindowTest, AltAndTheMarkedLetterPressTheButton) {
    struct Case {
        int kind;
        std::function<int()> show;
        char letter;
        int result;
    };
    // The letters mix both cases on purpose. For kind 8, "н" gives 2 and "В" gives 3, the results
    // of kNoWatch and kWatchExit, although kWatchExit stands in the middle of the row.
    const Case cases[] = {
        {1, [] { return int(AskYesNoByNumber("Записати зміни?", 0)); }, 'т', 1},
        {1, [] { return int(AskYesNoByNumber("Записати зміни?", 0)); }, 'Н', 0},
        {4, [] { return AskWithCheckText("Продовжити?"); }, 'Т', kAnsweredYes},
        {6,
         [] {
             // Both "&Вибрати" and "&Відмовитись" mark the same letter. The expected 0 is the
             // first option confirmed by the first button; the second button would give -1.
             return ChooseOptionByNumbers("X", {14, 32});
         },
         'в', 0},
        {8, [] { return AskYesNoRefuse("Зберегти?", 0); }, 'т', 1},
        {8, [] { return AskYesNoRefuse("Зберегти?", 0); }, 'н', 2},
        {8, [] { return AskYesNoRefuse("Зберегти?", 0); }, 'В', 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", Alt+" << c.letter);
        int result = -100;
        bool closed = false;
        WhileShown([&] { result = c.show(); },
                   [&](TDMessages& w) {
                       AltLetterToFocus(c.letter);
                       // The modal result tells whether the letter pressed a button. If it did
                       // not, the window is cancelled by hand, so the test fails on closed instead
                       // of waiting in the modal loop for ever.
                       closed = w.ModalResult != mrNone;
                       if (!closed) w.ModalResult = mrCancel;
                   });
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, c.result);
    }
}

// The arrow keys move the focus from control to control of the row and the options; the text
// between them never takes it. An arrow that reaches an option chooses it.
TEST_F(MessageWindowTest, ArrowsMoveAmongTheButtonsAndOptionsAndNeverToTheText) {
    // tabs is the number of Tab presses made before the arrows, focus lists the control expected
    // after each arrow press, and result is what Enter then gives on the last of them.
    struct Case {
        int kind;
        std::function<int()> show;
        int tabs;
        WORD arrow;
        std::vector<int> focus;
        int result;
    };
    // In the button rows the focus starts on kYes and wraps round: for kind 1, Right goes to
    // kNoWatch, back to kYes and to kNoWatch again, where Enter answers 0. For kind 8 it visits
    // the buttons as they stand on screen, kWatchExit before kNoWatch.
    const Case cases[] = {
        {1,
         [] { return int(AskYesNoByNumber("Записати зміни?", 0)); },
         0,
         VK_RIGHT,
         {kNoWatch, kYes, kNoWatch},
         0},
        {8,
         [] { return AskYesNoRefuse("Зберегти?", 0); },
         0,
         VK_RIGHT,
         {kWatchExit, kNoWatch, kYes, kWatchExit},
         3},
        {6,
         [] {
             // Two Tabs lead from kYes to the options. Down then reaches the second and the third
             // option and leaves for kYes; the third stays chosen, so Enter there returns its
             // index, 2.
             return ChooseOptionByNumbers("X", {14, 32, 27});
         },
         2,
         VK_DOWN,
         {kOptionButton + 1, kOptionButton + 2, kYes},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        std::vector<int> focus;
        int result = -100;
        WhileShown([&] { result = c.show(); },
                   [&](TDMessages& w) {
                       for (int i = 0; i < c.tabs; ++i) KeyToFocus(VK_TAB);
                       for (size_t i = 0; i < c.focus.size(); ++i) {
                           KeyToFocus(c.arrow);
                           // The focus is read after every single key, so a stop on the text
                           // between the controls would show up in the list.
                           focus.push_back(GetDlgCtrlID(GetFocus()));
                       }
                       KeyToFocus(VK_RETURN);
                       // Ends the modal loop even when Enter pressed nothing, so that a wrong
                       // focus shows as a failed comparison and not as a hang.
                       if (w.ModalResult == mrNone) w.ModalResult = mrAbort;
                   });
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(result, c.result);
    }
}

// The 0 in the third place cuts the list, so 14 and 32 give two options and the 27 after it gives
// none. A list without a usable first number opens no window and returns -1 at once.
TEST_F(MessageWindowTest, AChoiceShowsOneOptionPerNumberUpToTheFirstBelowOne) {
    std::vector<std::string> options;
    bool firstChecked = false;
    WhileShown(
        [] {
            ChooseOptionByNumbers("C:\\ZOL5", {14, 32, 0, 27});
        },
        [&](TDMessages& w) {
            // The option texts have consecutive IDs, so the walk ends at the first ID that has no
            // control.
            for (int i = 0; GetDlgItem(w.Handle(), kOptionText + i); ++i)
                options.push_back(WindowText(GetDlgItem(w.Handle(), kOptionText + i)));
            // An option is already chosen when the window opens, so confirming straight away has
            // an answer to give.
            firstChecked = w.Options.at(0)->Button->Checked();
            Escape(w);
        });
    EXPECT_EQ(options, (std::vector<std::string>{"Зазначений шлях не iснує", "Папка C:\\ZOL5 не iснує"}));
    EXPECT_TRUE(firstChecked);

    // Created only after the first window has closed, so it counts just what the two calls below
    // open.
    TopWindowCounter windows;
    EXPECT_EQ(-1, ChooseOptionByNumbers("", {0, 14}));
    EXPECT_EQ(-1, ChooseOptionByNumbers("", {}));
    EXPECT_EQ(0, windows.Count());
}

TEST_F(MessageWindowTest, RememberedAnswersAnswerWithoutAWindow) {
    // Each slot pairs a question's number with its state: 1 for a remembered yes, 2 for a
    // remembered no, 0 for nothing remembered.
    struct Case {
        const char* what;
        std::vector<RememberedAnswer> slots;
        bool windowShown;
        bool answer;
    };
    // The question asked is number 7. In the second case the slot for 3 is passed over and {7, 2}
    // answers no. In the third, {7, 0} is met first and decides, so the {7, 1} behind it is
    // ignored and the window opens.
    const Case cases[] = {
        {"remembered yes", {{7, 1}}, false, true},
        {"remembered no", {{3, 1}, {7, 2}}, false, false},
        {"the first slot of the number says not remembered", {{7, 0}, {7, 1}}, true, true},
        {"another number only", {{8, 1}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RememberedAnswers = {};
        for (const RememberedAnswer& slot : c.slots)
            RememberedAnswers.Slots[RememberedAnswers.Count++] = slot;
        TopWindowCounter windows;
        // Starts as the opposite of the expected answer, so an answer that is never assigned
        // fails.
        bool answer = !c.answer;
        if (c.windowShown)
            WhileShown([&] { answer = AskYesNoByNumber("", 7); }, [](TDMessages& w) { Press(w, kYes); });
        else
            answer = AskYesNoByNumber("", 7);
        EXPECT_EQ(answer, c.answer);
        // Only whether any top-level window was created matters here, not how many.
        EXPECT_EQ(windows.Count() > 0, c.windowShown);
    }
    // The red question asks whatever is remembered.
    RememberedAnswers.Slots[0] = {7, 2};
    RememberedAnswers.Count = 1;
    bool answer = false;
    WhileShown([&] { answer = AskYesNoByNumberRed("", 7); }, [](TDMessages& w) { Press(w, kYes); });
    EXPECT_TRUE(answer);
}

// The second question of a double confirmation names what is lost: the red window asks it, whatever
// answer to its number was remembered.
TEST_F(MessageWindowTest, TheDoubleConfirmationAsksItsSecondQuestionInTheRedWindow) {
    UseMessageWindows();
    // A remembered no for number 7: if it were used, the answer would come out false, so the true
    // expected below can come only from the button.
    RememberedAnswers.Slots[0] = {7, 2};
    RememberedAnswers.Count = 1;
    bool red = false;
    bool answer = false;
    const SeenMessage seen = WhileShown([&] { answer = ConfirmTwiceByNumber("Кошторис 12", 7, true); },
                                        [&](TDMessages& w) {
                                            // The colour is read while the window is still open;
                                            // after the press it may be gone.
                                            red = w.Red();
                                            Press(w, kYes);
                                        });
    EXPECT_EQ(seen.Caption, kQuestionCaption);
    EXPECT_TRUE(red);
    EXPECT_TRUE(answer);
}

// Number 999 stands for a cancellation by the user, and each of the three ways to report an error
// must keep silent about it. Nothing is queued to answer a window, so one that did open would hold
// the test in its modal loop.
TEST_F(MessageWindowTest, CancelledByTheUserShowsNothing) {
    TopWindowCounter windows;
    ShowErrorByNumber("C:\\A", 999);
    ShowErrorByNumberFiles("C:\\A", 999, "C:\\err.txt", "");
    ShowExceptionMessage(Exception("C:\\A", 999));
    EXPECT_EQ(0, windows.Count());
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}

TEST_F(MessageWindowTest, ExceptionsShowByTheirNumberAndForeignOnesByTheirText) {
    struct Case {
        const char* what;
        std::function<void()> show;
        std::string text;
        // The number of lines as laid out in the text box. The window text keeps its "#", so the
        // break can be seen only in this count.
        int lines;
    };
    // A Windows error's system text stands on a line of its own.
    const Case cases[] = {
        {"numbered", [] { ShowExceptionMessage(Exception("C:\\A|42", 1)); }, "Файл C:\\A не iснує", 1},
        {"own text",
         [] { ShowExceptionMessage(Exception("C:\\A#(Відмовлено в доступі.[Win=00000005])", 99)); },
         "C:\\A#(Відмовлено в доступі.[Win=00000005])", 2},
        {"foreign", [] { ShowExceptionMessage(std::runtime_error("bad | $ text")); }, "bad | $ text", 1},
    };
    // Number 1 has one place to fill, so of "C:\\A|42" only the path before the bar appears. The
    // foreign exception's bar and dollar sign are plain characters and must come through
    // unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int lines = 0;
        const SeenMessage seen = WhileShown(c.show, [&](TDMessages& w) {
            lines = w.TextBox->LineCount();
            Press(w, kWatchExit);
        });
        EXPECT_EQ(seen.Caption, kErrorCaption);
        EXPECT_EQ(seen.Text, c.text);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(MessageWindowTest, OffsetsPickTheTextsOfWarningsQuestionsAndInformation) {
    // No catalogue is open: the missing-text message names the number looked up.
    struct Case {
        std::function<void()> show;
        int number;
    };
    // Warnings add 1000 to the number, questions 2000 and information 3000, while errors use it as
    // it is: a warning 5 looks up 1005 and an error 500 looks up 500.
    const Case cases[] = {
        {[] { ShowWarningByNumber("", 5); }, 1005},
        {[] { AskYesNoByNumber("", 1); }, 2001},
        {[] { ShowInfoByNumber("", 5); }, 3005},
        {[] { ShowErrorByNumber("", 500); }, 500},
    };
    for (const Case& c : cases) {
        // Esc closes every one of these kinds, whichever buttons it has.
        const SeenMessage seen = WhileShown(c.show, [](TDMessages& w) { Escape(w); });
        EXPECT_EQ(seen.Text, "Ошибка. Текст сообщения №" + std::to_string(c.number) +
                                 " отсутствует в ресурсах программы");
    }
}

TEST_F(MessageWindowTest, TheWindowFitsItsHeightToTheText) {
    struct Case {
        const char* what;
        std::string text;
        bool taller;
        bool centred;
    };
    std::string longText;
    // Every "#" ends a line, so this makes twelve lines, enough to push the window past its
    // smallest height.
    for (int i = 0; i < 12; ++i) longText += "Рядок довгого повідомлення номер " + std::to_string(i) + "#";
    const Case cases[] = {
        {"one line", "Коротко", false, true},
        {"left-aligned", "~Перший рядок#другий рядок", false, false},
        {"long", longText, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WhileShown([&] { ShowInfoByNumber(c.text, 0); },
                   [&](TDMessages& w) {
                       const RECT client = w.ClientRect();
                       // The client area starts at 0, so its bottom is its height. The limit is
                       // scaled because the window is laid out at the interface scale; a short
                       // text must not exceed it.
                       EXPECT_EQ(client.bottom > ScaleValue(166), c.taller);
                       EXPECT_EQ(w.TextBox->HAlign == 1, c.centred);
                       // A leading "~" asks for left alignment and is taken off before the text is
                       // shown, hence the substr(1).
                       EXPECT_EQ(w.TextBox->Caption(), c.centred ? c.text : c.text.substr(1));
                       // The area above the row holds the picture with room to spare, and the text.
                       const int rowTop = w.btWatchExit->Top();
                       EXPECT_GE(rowTop, w.Image->Height() + 10);
                       EXPECT_GE(w.Image->Top(), 0);
                       EXPECT_LE(w.Image->Top() + w.Image->Height(), rowTop);
                       const TRect text = w.TextBox->Area();
                       // The text area may reach up to 3 pixels past the top of the button row,
                       // but no further.
                       EXPECT_LE(text.Bottom, rowTop + 3);
                       EXPECT_LE(w.btWatchExit->Top() + w.btWatchExit->Height(), client.bottom);
                       // The gap between picture and text equals the gap to the left of the
                       // picture. With a picture at 10 that is 64 wide, the text starts at 84, ten
                       // pixels inside the box, which itself starts at 74.
                       EXPECT_EQ(text.Left, w.Image->Left() * 2 + w.Image->Width());
                       EXPECT_EQ(text.Right, client.right - 3);
                       // The box reaches from the picture to the window's edge.
                       EXPECT_EQ(w.TextBox->Left(), w.Image->Left() + w.Image->Width());
                       EXPECT_EQ(w.TextBox->Left() + w.TextBox->Width(), client.right);
                       if (!c.centred) {
                           EXPECT_EQ(2, w.TextBox->LineCount());
                       }
                       Press(w, kWatchExit);
                   });
    }
}

TEST_F(MessageWindowTest, TheRedWindowIsRedWithWhiteTextAndItsOwnPictures) {
    struct Sample {
        uint32_t background;
        uint32_t pictureDisc;
        bool whiteText;
    };
    // Shows the question in one colour, samples its picture and answers it. The picture must be
    // taken before the press, while the window is still there.
    const auto sample = [&](bool red) {
        Sample s{};
        WhileShown(
            [&] { red ? AskYesNoByNumberRed("Видалити запис?", 0) : AskYesNoByNumber("Видалити запис?", 0); },
            [&](TDMessages& w) {
                const driver::Image shot = PictureOf(w);
                // The window's client area starts below its caption and frame.
                POINT origin{0, 0};
                ClientToScreen(w.Handle(), &origin);
                RECT frame;
                GetWindowRect(w.Handle(), &frame);
                // The picture covers the whole window while control positions count from the
                // client area, so every sample is shifted by the width of the frame and the height
                // of the caption.
                const int dx = origin.x - frame.left, dy = origin.y - frame.top;
                s.background = shot.Pixel(dx + 3, dy + 3);
                const int px = dx + w.Image->Left(), py = dy + w.Image->Top();
                // The point is given as a share of the picture's size, so it stays on the same
                // spot at any scale: for a picture 64 by 64 it is x 12, y 32.
                s.pictureDisc = shot.Pixel(px + w.Image->Width() * 12 / 64, py + w.Image->Height() / 2);
                // A single pure white pixel anywhere in the text box is enough; the blended edges
                // of letters do not count.
                for (int y = w.TextBox->Top(); y < w.TextBox->Top() + w.TextBox->Height(); ++y)
                    for (int x = w.TextBox->Left(); x < w.TextBox->Left() + w.TextBox->Width(); ++x)
                        if (shot.Pixel(dx + x, dy + y) == 0xFFFFFF) s.whiteText = true;
                Press(w, kNoWatch);
            });
        return s;
    };
    const Sample normal = sample(false);
    // The values read as red, green, blue from the high byte down, so 0xFF0000 is pure red. A
    // Windows COLORREF would have the red in its low byte.
    EXPECT_EQ(0xA6CAF0u, normal.background);
    EXPECT_EQ(0x3C50C8u, normal.pictureDisc);
    EXPECT_FALSE(normal.whiteText);
    const Sample red = sample(true);
    EXPECT_EQ(0xFF0000u, red.background);
    EXPECT_EQ(0xFFFFFFu, red.pictureDisc);
    EXPECT_TRUE(red.whiteText);
}

TEST_F(MessageWindowTest, TheViewButtonSaysWhenThereIsNothingToView) {
    // A named file that is missing leaves nothing to view, even beside one that is there.
    TempDir dir;
    const std::string present = dir / "present.prt";
    WriteBytes(present, "Помилка 1: не знайдено файл klsstd.zol\r\n");
    struct Case {
        const char* what;
        std::function<void()> show;
        std::vector<std::string> buttons;
        // The button that carries "&Перегляд" depends on the kind: kNoWatch beside a lone exit
        // button, but kWatchExit in a question, where the other two serve as yes and no.
        int viewButton;
    };
    // In all these calls the error file comes before the warning file. The last three name one
    // file that exists and one that does not, each with the missing file in a different role.
    const Case cases[] = {
        {"error",
         [] { ShowErrorByNumberFiles("Збій", 0, "D:\\none.err", ""); },
         {"&Вихід", "&Перегляд"},
         kNoWatch},
        {"warning",
         [] { ShowWarningByNumberFiles("Увага", 0, "", "D:\\none.wrn"); },
         {"&Вихід", "&Перегляд"},
         kNoWatch},
        {"information",
         [] { ShowInfoByNumberFiles("Готово", 0, "", ""); },
         {"&Вихід", "&Перегляд"},
         kNoWatch},
        {"question",
         [] { AskYesNoByNumberFiles("Далі?", 0, "D:\\none.err", "D:\\none.wrn"); },
         {"&Так", "&Перегляд", "&Ні"},
         kWatchExit},
        {"errors missing, warnings there",
         [&] { ShowErrorByNumberFiles("Збій", 0, "D:\\none.err", present); },
         {"&Вихід", "&Перегляд"},
         kNoWatch},
        {"warnings missing, errors there",
         [&] { ShowWarningByNumberFiles("Увага", 0, present, "D:\\none.wrn"); },
         {"&Вихід", "&Перегляд"},
         kNoWatch},
        {"question, errors missing, warnings there",
         [&] { AskYesNoByNumberFiles("Далі?", 0, "D:\\none.err", present); },
         {"&Так", "&Перегляд", "&Ні"},
         kWatchExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        bool viewerOpened = false;
        bool shownAgain = false;
        // The box comes up in a modal loop of its own: it is answered from there.
        const SeenMessage seen = WhileShown(c.show, [&](TDMessages& w) {
            Press(w, c.viewButton);
            Later([&] {
                // Waits for either outcome, the box or the viewer, so that a wrongly opened viewer
                // is noticed too. If neither comes, said stays empty and the check on it fails.
                if (!WaitFor([] { return OpenBox() != nullptr || ViewPrt != nullptr; })) return;
                if (ViewPrt) {
                    // The viewer may stand under the error its missing file gave: every loop ends.
                    viewerOpened = true;
                    Application.Terminate();
                    return;
                }
                // Read before the buttons are pressed, since the box and its texts go away with
                // the press.
                said = ChildTexts(OpenBox()->Handle());
                // Presses whatever buttons the box has, so the test does not depend on their
                // captions.
                for (int i = 0; i < OpenBox()->ControlCount(); ++i)
                    if (auto* b = dynamic_cast<TButton*>(OpenBox()->Controls(i)))
                        PostMessageW(b->Handle(), BM_CLICK, 0, 0);
                // The message window can be answered only after the box's own loop has ended. It
                // must then be visible again, which shows that viewing did not close it.
                Later([&] {
                    shownAgain = WaitFor([&] { return IsWindowVisible(w.Handle()) && OpenBox() == nullptr; });
                    Escape(w);
                });
            });
        });
        // Undoes a possible Terminate, so that the next case can run its loops again.
        ResetApplication();
        EXPECT_EQ(seen.Buttons, c.buttons);
        EXPECT_FALSE(viewerOpened);
        // The texts of all the box's controls are gathered together, button captions included, so
        // the message is searched for and not compared as a whole.
        EXPECT_NE(said.find("Нема інформації для перегляду!"), std::string::npos) << said;
        EXPECT_TRUE(shownAgain);
    }
}

// The box stands two thirds of the window's height above the window, but never above the screen's
// work area: a tall window near the top would put it out of sight, holding its modal loop unseen.
TEST_F(MessageWindowTest, TheNothingToViewBoxStaysOnTheScreen) {
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "Рядок протоколу " + std::to_string(i) + "#";
    // The short text is the ordinary case; the one of forty lines makes the window so tall that
    // the wanted place may lie above the screen.
    for (const std::string& text : {std::string("Збій"), tall}) {
        int windowTop = 0, windowHeight = 0;
        RECT box{};
        WhileShown([&] { ShowErrorByNumberFiles(text, 0, "D:\\none.err", ""); },
                   [&](TDMessages& w) {
                       windowTop = w.Top();
                       windowHeight = w.Height();
                       // Queued before the button is pressed, because the box then runs a loop of
                       // its own and only queued actions can reach it. The order is fixed: measure
                       // the box, close it with Enter, wait until it is gone, then close the
                       // window with Esc.
                       LaterWhen([] { return OpenBox() != nullptr; },
                                 [&] {
                                     GetWindowRect(OpenBox()->Handle(), &box);
                                     KeyToFocus(VK_RETURN);
                                     LaterWhen([] { return OpenBox() == nullptr; },
                                               [] { KeyToFocus(VK_ESCAPE); });
                                 });
                       Press(w, kNoWatch);
                   });
        // A window at 600 that is 300 high wants the box at 600 - 200 = 400. One at 50 that is 600
        // high wants it at 50 - 400 = -350, so the top of the work area is used instead.
        const int wanted = windowTop - (2 * windowHeight) / 3;
        EXPECT_EQ(box.top, std::max(wanted, Screen.WorkAreaTop())) << text.size();
    }
}

// Not a check: a picture of each kind in the output folder, for docs/.
TEST_F(MessageWindowTest, EveryKindHasAPicture) {
    struct Shot {
        const char* name;
        std::function<void()> show;
    };
    const Shot shots[] = {
        {"error", [] { ShowErrorByNumber("D:\\ZOL5\\INF\\BASE\\norm.dat|4096", 10); }},
        {"error-files",
         [] {
             ShowErrorByNumberFiles("Під час перевірки знайдено помилки", 0, "D:\\err.txt", "D:\\wrn.txt");
         }},
        {"question", [] { AskYesNoByNumber("Файл D:\\ZOL5\\CFG\\cfg.zol вже існує.#Замінити його?", 0); }},
        {"question-red", [] { AskYesNoByNumberRed("Видалити документ без можливості відновлення?", 0); }},
        {"warning", [] { ShowWarningByNumber("Звіт буде перезаписано", 0); }},
        {"numbered-choice",
         [] {
             AskNumberedChoice("~Зберегти документ:#1 - у поточний файл#2 - у новий файл#3 - не зберігати",
                               0);
         }},
        {"question-check", [] { AskWithCheckText("Видалити вибрані записи?"); }},
        {"information", [] { ShowInfoByNumber("Встановлення завершено", 0); }},
        {"choice",
         [] {
             ChooseOptionByNumbers("D:\\ZOL5", {32, 14, 1});
         }},
        {"warning-skip", [] { ShowWarningWithSkip("Довідник не збережено", 0); }},
        {"yes-no-refuse", [] { AskYesNoRefuse("Зберегти зміни у документі?", 0); }},
    };
    for (const Shot& s : shots) {
        // No pixels are compared, but a kind that shows no window still fails inside WhileShown.
        WhileShown(s.show, [&](TDMessages& w) {
            // The name goes into the file name, so it must differ from shot to shot or a later
            // picture would replace an earlier one.
            driver::SavePng(PictureOf(w), driver::OutFolder() + "\\message-window-" + s.name + ".png");
            Escape(w);
        });
    }
}

// The lower layers reach the user through their prompt: once the message windows stand behind it,
// their numbered questions, errors and warnings show in the windows of their kinds.
TEST_F(MessageWindowTest, TheLowerLayersPromptShowsInTheMessageWindows) {
    // Must come before CurrentUserPrompt() is used below, since it decides where the prompt shows
    // its messages.
    UseMessageWindows();
    struct Case {
        const char* what;
        std::function<int()> show;
        std::string caption;
        std::string text;
        int button;
        int result;
    };
    // The overwrite question shows the offset at work, 1 becoming 2001, and its parameter is
    // appended to the missing-text message. In the caught error the bar splits "C:\\A|7" into two
    // parameters, the file name and the address 7.
    const Case cases[] = {
        {"the overwrite question",
         [] { return int(CurrentUserPrompt().AskYesNoByNumber("C:\\ZOL5\\Cfg\\cfg.zol", 1)); },
         kQuestionCaption,
         "Ошибка. Текст сообщения №2001 отсутствует в ресурсах программы## C:\\ZOL5\\Cfg\\cfg.zol", kYes, 1},
        {"an error", [] { return CurrentUserPrompt().ShowErrorByNumber("C:\\A", 1), 0; }, kErrorCaption,
         "Файл C:\\A не iснує", kWatchExit, 0},
        {"a warning", [] { return CurrentUserPrompt().ShowWarningByNumber("Увага", 0), 0; }, kWarningCaption,
         "Увага", kWatchExit, 0},
        {"a caught error",
         [] { return CurrentUserPrompt().ShowExceptionMessage(Exception("C:\\A|7", 10)), 0; }, kErrorCaption,
         "У файлi C:\\A неправильно задана адреса наступного запису 7", kWatchExit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case returns -1, so it cannot be taken for an answer.
        int result = -1;
        const SeenMessage seen =
            WhileShown([&] { result = c.show(); }, [&](TDMessages& w) { Press(w, c.button); });
        EXPECT_EQ(seen.Caption, c.caption);
        EXPECT_EQ(seen.Text, c.text);
        EXPECT_EQ(result, c.result);
    }
}
