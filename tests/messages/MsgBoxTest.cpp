/*
 * Checks the application's message boxes both as live windows and as unshown forms. Behaviour
 * tests go through WhileShown, which queues an action, calls the blocking box function, and lets
 * the action read the window and answer it from the message loop. Layout tests build a box with
 * CreateXMsgDialog and measure its controls without showing it. Texts depend on the global
 * TextLangIndex, 0 for Ukrainian and 1 for Russian, so a test that looks for translated captions
 * sets it before the box is made, and the fixture puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "messages/OpenBox.h"

#include <functional>
#include <string>
#include <vector>

#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "messages/MsgBoxes.h"
#include "messages/XMsgForm.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

// Keeps the order of box.Controls, which the tests rely on when they compare captions and results
// by index. The pointers stay owned by the box and must not outlive it.
std::vector<TButton*> ButtonsOf(TXMsgForm& box) {
    std::vector<TButton*> all;
    for (int i = 0; i < box.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(box.Controls(i))) all.push_back(b);
    return all;
}

// What a user sees of a box, read through the window texts.
struct Seen {
    std::string title, message;
    std::vector<std::string> buttons;
    bool icon = false;
};

// Title, message and button captions are read from the window handles, so they show what reached
// the windows and not just what the properties hold. The icon is looked up by type among the
// components; this proves that a picture is there, not which one.
Seen Look(TXMsgForm& box) {
    Seen s;
    driver::Window w(box.Handle());
    s.title = w.Text();
    s.message = w.StaticTexts();
    for (TButton* b : ButtonsOf(box)) s.buttons.push_back(driver::Window(b->Handle()).Text());
    for (int i = 0; i < box.ComponentCount(); ++i)
        if (dynamic_cast<TImage*>(box.Components(i))) s.icon = true;
    return s;
}

// Matches the whole caption, so the caller has to pass it in the language the box was built with.
// Gives null when no button fits.
TButton* ButtonCalled(TXMsgForm& box, const std::string& caption) {
    for (TButton* b : ButtonsOf(box))
        if (b->Caption() == caption) return b;
    return nullptr;
}

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts and ends with a reset application, so a box or title left by one test
        // cannot be found by the next.
        ResetApplication();
        savedLang_ = TextLangIndex;
    }
    void TearDown() override {
        TextLangIndex = savedLang_;
        ResetApplication();
    }

    // Runs show() while act(box) looks at the box and answers it; returns what act saw.
    Seen WhileShown(const std::function<void()>& show, const std::function<void(TXMsgForm&)>& act) {
        Seen seen;
        bool found = false;
        // Queued before show(), because show() returns only once the box has been answered. The
        // locals taken by reference are still alive while the action runs inside that call.
        Later([&] {
            found = WaitFor([] { return OpenBox() != nullptr; });
            if (!found) return;
            TXMsgForm& box = *OpenBox();
            // The look comes before act, since act may set off the closing of the box and its
            // window texts would be gone.
            seen = Look(box);
            act(box);
        });
        show();
        // An EXPECT lets the caller go on with an empty Seen, so its own comparisons fail too and
        // name the case.
        EXPECT_TRUE(found) << "no box was shown";
        return seen;
    }

    // The click is posted, not sent: the queued action can finish and unwind before the box
    // handles the click and closes.
    static void Click(TXMsgForm& box, const std::string& caption) {
        TButton* b = ButtonCalled(box, caption);
        ASSERT_NE(b, nullptr) << caption;
        PostMessageW(b->Handle(), BM_CLICK, 0, 0);
    }
    // Goes to the focused window, as a typed key would, or to the box when nothing has the focus.
    // Posting puts the key through the message loop, which a sent message would bypass.
    static void Key(TXMsgForm& box, WPARAM key) {
        PostMessageW(GetFocus() ? GetFocus() : box.Handle(), WM_KEYDOWN, key, 0);
    }

private:
    int savedLang_ = 1;
};

// The same question is answered by both buttons, by the two keys and by the close box. Esc and
// closing must count as "no", Enter as "yes".
TEST_F(MsgBoxTest, QuestionIsAnsweredBothWays) {
    static TextPair question = {"Запустити програму?", "Запустить программу?"};
    struct Case {
        const char* how;
        std::function<void(TXMsgForm&)> answer;
        bool expected;
    };
    const Case cases[] = {
        {"yes", [](TXMsgForm& b) { Click(b, "Так"); }, true},
        {"no", [](TXMsgForm& b) { Click(b, "Ні"); }, false},
        {"Enter", [](TXMsgForm& b) { Key(b, VK_RETURN); }, true},
        {"Esc", [](TXMsgForm& b) { Key(b, VK_ESCAPE); }, false},
        {"close box", [](TXMsgForm& b) { PostMessageW(b.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    TextLangIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Starts as the opposite of the expected answer, so a call that never assigns it fails.
        // For "Esc", expected is false, and answer begins as true.
        bool answer = !c.expected;
        const Seen seen = WhileShown([&] { answer = AskYesNoText(question); }, c.answer);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(seen.title, "Запит");
        EXPECT_EQ(seen.message, "Запустити програму?");
        EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Так", "Ні"}));
        EXPECT_TRUE(seen.icon);
    }
    TextLangIndex = 1;
    bool answer = false;
    // The action searches for the Russian caption, so the click itself already fails if the box
    // came up in Ukrainian.
    const Seen seen =
        WhileShown([&] { answer = AskYesNoText(question); }, [](TXMsgForm& b) { Click(b, "Да"); });
    EXPECT_TRUE(answer);
    EXPECT_EQ(seen.title, "Запрос");
    EXPECT_EQ(seen.message, "Запустить программу?");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Да", "Нет"}));
}

TEST_F(MsgBoxTest, KindsShowTheirTitlesAndTexts) {
    // Static, so that the lambdas below can use it with an empty capture list.
    static TextPair pair = {"Текст українською", "Текст по-русски"};
    struct Case {
        const char* kind;
        std::function<void()> show;
        const char* title[2];
        const char* message[2];
    };
    // title and message are indexed by the language. Boxes given a plain string show it unchanged
    // in both languages and only their title switches; a pair switches as well, while the detail
    // after the line break stays as passed.
    const Case cases[] = {
        {"warning", [] { ShowWarningBox("Обережно"); }, {"Увага!", "Внимание!"}, {"Обережно", "Обережно"}},
        {"information", [] { ShowInfoBox("Готово"); }, {"Інформація", "Информация"}, {"Готово", "Готово"}},
        {"error", [] { ShowErrorBox("Збій"); }, {"Помилка!", "Ошибка!"}, {"Збій", "Збій"}},
        {"information pair", [] { ShowInfoText(pair); }, {"Інформація", "Информация"}, {pair[0], pair[1]}},
        {"error pair", [] { ShowErrorText(pair); }, {"Помилка!", "Ошибка!"}, {pair[0], pair[1]}},
        {"error pair with detail",
         [] { ShowErrorTextEx(pair, "C:\\ZOL5"); },
         {"Помилка!", "Ошибка!"},
         {"Текст українською\nC:\\ZOL5", "Текст по-русски\nC:\\ZOL5"}},
        {"critical error",
         [] { ShowCriticalErrorText(pair, "Деталі"); },
         {"Критична помилка!", "Критическая ошибка!"},
         {"Текст українською\nДеталі", "Текст по-русски\nДеталі"}},
    };
    for (int lang : {0, 1}) {
        TextLangIndex = lang;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << ", language " << lang);
            // "OK" is the same caption in both languages, so one action serves all rounds.
            const Seen seen = WhileShown(c.show, [](TXMsgForm& b) { Click(b, "OK"); });
            EXPECT_EQ(seen.title, c.title[lang]);
            EXPECT_EQ(seen.message, c.message[lang]);
            EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
            EXPECT_TRUE(seen.icon);
        }
    }
}

TEST_F(MsgBoxTest, DetailIsAppendedAfterALineBreakEvenWhenEmpty) {
    static TextPair pair = {"Помилка запису", "Ошибка записи"};
    TextLangIndex = 0;
    std::string text;
    WhileShown([] { ShowErrorTextEx(pair, ""); },
               [&](TXMsgForm& b) {
                   // The label's own Caption is read here, where the trailing line break can be
                   // compared exactly. It has to be copied before the click, as the label goes
                   // with the box.
                   for (int i = 0; i < b.ComponentCount(); ++i)
                       if (auto* l = dynamic_cast<TLabel*>(b.Components(i))) text = l->Caption();
                   Click(b, "OK");
               });
    EXPECT_EQ(text, "Помилка запису\n");
}

// The order in which a set is written does not matter: {mbNo, mbYes, mbCancel} must still give
// yes, no, cancel from left to right.
TEST_F(MsgBoxTest, ButtonsInSetOrderWithTheirMarksAndResults) {
    struct Case {
        TMsgDlgButtons set;
        std::vector<std::string> captions;
        std::vector<TModalResult> results;
        // Null in either caption field means that no button may carry that mark. With abort, retry
        // and ignore, retry is the default and nothing reacts as cancel; with a lone OK beside an
        // unknown button, OK takes both marks.
        const char* defaultCaption;
        const char* cancelCaption;
    };
    const Case cases[] = {
        {{mbCancel, mbOK}, {"OK", "Скасувати"}, {mrOk, mrCancel}, "OK", "Скасувати"},
        {{mbNo, mbYes, mbCancel}, {"Так", "Ні", "Скасувати"}, {mrYes, mrNo, mrCancel}, "Так", "Скасувати"},
        {{mbAbort, mbRetry, mbIgnore},
         {"Abort", "Повторити", "Ігнорувати"},
         {mrAbort, mrRetry, mrIgnore},
         "Повторити",
         nullptr},
        {{mbYesToAll, mbNoToAll, mbAll, mbHelp},
         {"Все", "Ні, для всіх", "Так, для всіх", "Допомога"},
         {mrAll, mrNoToAll, mrYesToAll, mrNone},
         nullptr,
         nullptr},
        {TMsgDlgButtons(1u << mbOK | 1u << 12), {"OK", "UnKnown"}, {mrOk, mrNone}, "OK", "OK"},
    };
    TextLangIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set 0x" << std::hex << c.set.Bits());
        auto box = CreateXMsgDialog("Питання", mtXConfirmation, c.set, 0);
        const std::vector<TButton*> buttons = ButtonsOf(*box);
        // Fatal, because the loop indexes captions and results by the button's position and reads
        // buttons[0].
        ASSERT_EQ(buttons.size(), c.captions.size());
        // Holds the right edge of the previous button. A first button at 10 with width 75 sets it
        // to 85, so the next must start at 86 or beyond; the initial -1 lets the first one start
        // at 0.
        int right = -1;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Caption(), c.captions[i]);
            EXPECT_EQ(buttons[i]->ModalResult, c.results[i]);
            // The null check comes first, since a std::string must not be compared with a null
            // pointer.
            EXPECT_EQ(buttons[i]->Default, c.defaultCaption && c.captions[i] == c.defaultCaption)
                << c.captions[i];
            EXPECT_EQ(buttons[i]->Cancel, c.cancelCaption && c.captions[i] == c.cancelCaption)
                << c.captions[i];
            EXPECT_EQ(buttons[i]->Width(), buttons[0]->Width());
            EXPECT_EQ(buttons[i]->Top(), buttons[0]->Top());
            EXPECT_GT(buttons[i]->Left(), right);
            right = buttons[i]->Left() + buttons[i]->Width();
        }
        // Centred: the same space on both sides, give or take the odd pixel.
        EXPECT_LE(std::abs(buttons.front()->Left() - (box->ClientWidth() - right)), 1);
    }
}

TEST_F(MsgBoxTest, LongMessagesWrapAtHalfTheScreen) {
    std::string text;
    // 60 words of six characters each, 360 in all with no line break, so any second line comes
    // from wrapping.
    for (int i = 0; i < 60; ++i) text += "слово ";
    auto box = CreateXMsgDialog(text, mtXInformation, {mbOK}, 0);
    TLabel* label = nullptr;
    TImage* icon = nullptr;
    for (int i = 0; i < box->ComponentCount(); ++i) {
        if (auto* l = dynamic_cast<TLabel*>(box->Components(i))) label = l;
        if (auto* m = dynamic_cast<TImage*>(box->Components(i))) icon = m;
    }
    ASSERT_TRUE(label && icon);
    EXPECT_TRUE(label->WordWrap());
    // The measured text (the label less its reach into the right margin) keeps to half the screen.
    EXPECT_LE(label->Width() - icon->Left(), Screen.Width() / 2);
    // A negative font height gives the character height, hence the minus: at -13 the label must be
    // at least 39 pixels high, room for three lines.
    EXPECT_GE(label->Height(), 3 * -label->Font().Height());
    // The icon sits left of the text, both at the top margin.
    EXPECT_EQ(icon->Top(), label->Top());
    EXPECT_GT(label->Left(), icon->Left() + icon->Width());
    const TButton* ok = ButtonsOf(*box).at(0);
    EXPECT_GT(ok->Top(), label->Top() + label->Height());
    // Compares midpoints and allows one pixel, because the integer halves may each round down.
    EXPECT_LE(std::abs(ok->Left() + ok->Width() / 2 - box->ClientWidth() / 2), 1);
    // Centred on the screen.
    EXPECT_LE(std::abs(box->Left() + box->Width() / 2 - Screen.Width() / 2), 1);
}

TEST_F(MsgBoxTest, AmpersandIsShownAsItself) {
    auto box = CreateXMsgDialog("Файли & папки", mtXWarning, {mbOK}, 0);
    TLabel* label = nullptr;
    TImage* icon = nullptr;
    for (int i = 0; i < box->ComponentCount(); ++i) {
        if (auto* l = dynamic_cast<TLabel*>(box->Components(i))) label = l;
        if (auto* m = dynamic_cast<TImage*>(box->Components(i))) icon = m;
    }
    ASSERT_TRUE(label && icon);
    // With accelerator handling on, the "&" would be taken as a prefix mark and not drawn.
    EXPECT_FALSE(label->ShowAccelChar);
    // Measured without prefixes: the label holds the whole text on one line, and reaches into the
    // right margin (as wide as the icon's left margin).
    TCanvas c;
    // A memory device context is enough to measure text, no window is needed. It must use the
    // label's font, or the widths could not be compared.
    c.AdoptHandle(CreateCompatibleDC(nullptr));
    c.Font().Assign(label->Font());
    RECT plain{0, 0, 0, 0}, prefixed{0, 0, 0, 0};
    c.TextRect(plain, "Файли & папки", DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    c.TextRect(prefixed, "Файли & папки", DT_CALCRECT | DT_SINGLELINE);
    // Guards the next check: if both ways of measuring gave the same width, the comparison could
    // not tell whether the box ignores prefixes.
    ASSERT_NE(plain.right, prefixed.right);
    EXPECT_EQ(label->Width() - icon->Left(), plain.right);
    EXPECT_EQ(label->Left() + label->Width(), box->ClientWidth());
}

TEST_F(MsgBoxTest, TypesWithoutAnIconAndTheCustomTitle) {
    Application.Title = "ZOL-5";
    auto custom = CreateXMsgDialog("Текст", mtXCustom, {mbOK}, 0);
    EXPECT_EQ(custom->Caption(), "ZOL-5");
    // 9 stands for a type the box does not know: it still opens with its text and button, but with
    // an empty title and no picture.
    auto unknown = CreateXMsgDialog("Текст", 9, {mbOK}, 0);
    EXPECT_EQ(unknown->Caption(), "");
    for (int i = 0; i < unknown->ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TImage*>(unknown->Components(i)), nullptr);
    const TButton* ok = ButtonsOf(*unknown).at(0);
    EXPECT_EQ(ok->Left(), (unknown->ClientWidth() - ok->Width()) / 2);
}

// Pictures of the kinds for the documentation (the runner copies the out folder to the host).
TEST_F(MsgBoxTest, Screenshots) {
    static TextPair question = {"Встановлення завершено. Запустити програму зараз?",
                                "Установка завершена. Запустить программу сейчас?"};
    static TextPair error = {"Не вдалося створити папку", "Не удалось создать папку"};
    struct Shot {
        const char* file;
        std::function<void()> show;
    };
    const Shot shots[] = {
        {"msgbox-question.png", [] { AskYesNoText(question); }},
        {"msgbox-error.png", [] { ShowErrorTextEx(error, "D:\\ZOL5_3110\\Exe"); }},
        {"msgbox-warning.png", [] { ShowWarningBox("Файли & папки буде перезаписано.\nПродовжити?"); }},
        {"msgbox-information.png",
         [] {
             ShowInfoBox(
                 "Встановлення ZOL-5 завершено успішно. Програму можна запустити з ярлика на "
                 "робочому столі або з папки Exe у теці встановлення. Налаштування зберігаються у файлі "
                 "cfg.zol.");
         }},
        {"msgbox-critical.png", [] { ShowCriticalErrorText(error, "Доступ заборонено."); }},
    };
    TextLangIndex = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        // Closed by WM_CLOSE and not by a button, since the question has other captions than the
        // rest. The picture is saved first, while the window still exists.
        WhileShown(s.show, [&](TXMsgForm& b) {
            SaveShot(b.Handle(), s.file);
            PostMessageW(b.Handle(), WM_CLOSE, 0, 0);
        });
    }
}

} // namespace
