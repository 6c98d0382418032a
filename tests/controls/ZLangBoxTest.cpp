/*
 * Drives a language box that splits two texts between a control's property, which holds the
 * current language's text, and the box, which stores the other. A switch offers the incoming text
 * to the handler and then, unless vetoed, moves the old property text into the box and the new one
 * into the property. The box takes its starting language from a global when it is made, so that
 * has to be set first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LangTestHelpers.h"
#include "controls/ZLangBox.h"
#include "ui/Label.h"

namespace {

// A box on a plain control's Caption, made while the interface language is Ukrainian.
class ZLangBoxTest : public ::testing::Test {
protected:
    // Members are built in this order: the language first, because box reads it while being made,
    // then the control and the handler whose addresses box is given.
    LangScope lang{elg_Ukr, elg_Ukr};
    TLabel owner{nullptr};
    TLangEvent event;
    TZLangBox box{&owner, "Caption", &event};

    void Fill() {
        box.SetLRus("Выход");
        box.SetLUkr("Вихід");
    }
};

TEST_F(ZLangBoxTest, TheCurrentLanguageLivesInTheProperty) {
    EXPECT_EQ(box.Lang(), elg_Ukr);
    EXPECT_EQ(box.LangKind(), elgkd_Interface);
    Fill();
    EXPECT_EQ(owner.Caption(), "Вихід");
    EXPECT_EQ(box.LRus(), "Выход");
    EXPECT_EQ(box.LUkr(), "Вихід");
    EXPECT_EQ(box.CurText(), "Вихід");
}

TEST_F(ZLangBoxTest, SwitchingSwapsTheTexts) {
    Fill();
    box.SetLang(elg_Rus);
    EXPECT_EQ(owner.Caption(), "Выход");
    EXPECT_EQ(box.LUkr(), "Вихід");
    EXPECT_EQ(box.LRus(), "Выход");
    // A repeated switch must do nothing; swapping again would put the Ukrainian text back under
    // Russian.
    box.SetLang(elg_Rus);
    EXPECT_EQ(owner.Caption(), "Выход");
    EXPECT_EQ(box.LUkr(), "Вихід");
    box.SetLang(elg_Ukr);
    EXPECT_EQ(owner.Caption(), "Вихід");
    EXPECT_EQ(box.LRus(), "Выход");
}

TEST_F(ZLangBoxTest, TheEndMarkerAndStrayValuesMeanRussian) {
    Fill();
    box.SetLang(elg_End);
    EXPECT_EQ(box.Lang(), elg_Rus);
    EXPECT_EQ(owner.Caption(), "Выход");
    box.SetLang(elg_Ukr);
    box.SetLang(static_cast<ELang>(7));
    EXPECT_EQ(box.Lang(), elg_Rus);
}

TEST_F(ZLangBoxTest, EventSeesTheSwitchAndMayVetoOrReplace) {
    Fill();
    struct Case {
        bool ignore;
        const char* replace; // null: leave NewValue
        ELang lang;
        const char* caption;
        const char* other;
    };
    // The second row vetoes the switch and still replaces the text: language and caption stay, but
    // the replacement is kept as the new Russian text. In the third row the replacement reaches
    // the caption and the old caption becomes the stored Ukrainian text.
    const Case cases[] = {
        {true, nullptr, elg_Ukr, "Вихід", "Выход"},
        {true, "Уход", elg_Ukr, "Вихід", "Уход"},
        {false, "Покинуть", elg_Rus, "Покинуть", "Вихід"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        LangScope fresh{elg_Ukr};
        TLabel label{nullptr};
        TLangEvent ev;
        TZLangBox b{&label, "Caption", &ev};
        b.SetLRus("Выход");
        b.SetLUkr("Вихід");
        std::vector<ELang> seen;
        ev = [&](TZLangBox* Sender, ELang aLang, std::string& NewValue, bool& Ignore) {
            EXPECT_EQ(Sender, &b);
            EXPECT_FALSE(Ignore);
            EXPECT_EQ(NewValue, "Выход");
            seen.push_back(aLang);
            if (c.replace) NewValue = c.replace;
            Ignore = c.ignore;
        };
        b.SetLang(elg_Rus);
        EXPECT_EQ(seen, std::vector<ELang>{elg_Rus});
        EXPECT_EQ(b.Lang(), c.lang);
        EXPECT_EQ(label.Caption(), c.caption);
        EXPECT_EQ(b.GetText(c.lang == elg_Rus ? elg_Ukr : elg_Rus), c.other);
    }
}

TEST_F(ZLangBoxTest, CurTextAlwaysWritesTheProperty) {
    Fill();
    box.SetCurText("Вийти");
    EXPECT_EQ(owner.Caption(), "Вийти");
    EXPECT_EQ(box.LUkr(), "Вийти");
    box.SetLang(elg_Rus);
    box.SetCurText("Выйти");
    EXPECT_EQ(owner.Caption(), "Выйти");
    EXPECT_EQ(box.LRus(), "Выйти");
    EXPECT_EQ(box.LUkr(), "Вийти");
}

TEST_F(ZLangBoxTest, LaterInterfaceChangesDoNotReachExistingBoxes) {
    Fill();
    InterfaceLang = elg_Rus;
    EXPECT_EQ(box.Lang(), elg_Ukr);
    EXPECT_EQ(owner.Caption(), "Вихід");
    TLabel later{nullptr};
    TZLangBox made{&later, "Caption", nullptr};
    EXPECT_EQ(made.Lang(), elg_Rus);
}

TEST_F(ZLangBoxTest, LangKindFollowsItsGlobal) {
    Fill();
    DocumentLang = elg_Rus;
    int fired = 0;
    event = [&](TZLangBox*, ELang, std::string&, bool&) { ++fired; };
    box.SetLangKind(elgkd_Document);
    EXPECT_EQ(box.LangKind(), elgkd_Document);
    EXPECT_EQ(box.Lang(), elg_Rus);
    EXPECT_EQ(owner.Caption(), "Выход");
    EXPECT_EQ(fired, 1);
    box.SetLangKind(elgkd_Document);
    EXPECT_EQ(fired, 1);
    // The end marker falls back to Interface, whose global is still Ukrainian, so the language
    // changes back too.
    box.SetLangKind(elgkd_End);
    EXPECT_EQ(box.LangKind(), elgkd_Interface);
    EXPECT_EQ(box.Lang(), elg_Ukr);
    EXPECT_EQ(owner.Caption(), "Вихід");
}

TEST_F(ZLangBoxTest, ReapplyTextSkipsTheNextSwitchEventOnly) {
    Fill();
    int fired = 0;
    event = [&](TZLangBox*, ELang, std::string& NewValue, bool&) {
        ++fired;
        NewValue = "[" + NewValue + "]";
    };
    box.ReapplyText();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(owner.Caption(), "[Вихід]");
    // ReapplyText has already run the handler, so this switch skips it: the Russian text arrives
    // without brackets and "[Вихід]" is stored. The switch back calls the handler again on that
    // stored text, hence the double brackets.
    box.SetLang(elg_Rus);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(owner.Caption(), "Выход");
    box.SetLang(elg_Ukr);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(owner.Caption(), "[[Вихід]]");
}

TEST_F(ZLangBoxTest, HintBoxAndUnknownProperty) {
    TZLangBox hint{&owner, "Hint", &event};
    hint.SetLRus("Подсказка");
    hint.SetLUkr("Підказка");
    EXPECT_EQ(owner.Hint, "Підказка");
    hint.SetLang(elg_Rus);
    EXPECT_EQ(owner.Hint, "Подсказка");

    owner.SetCaption("Без змін");
    TZLangBox none{&owner, "Color", nullptr};
    // The box serves no property called Color: text written for the current language is lost and
    // reads back empty. The switch then leaves the Ukrainian text empty too.
    none.SetLUkr("Колір");
    none.SetLRus("Цвет");
    EXPECT_EQ(none.CurText(), "");
    none.SetLang(elg_Rus);
    EXPECT_EQ(none.LUkr(), "");
    EXPECT_EQ(owner.Caption(), "Без змін");
}

} // namespace
