// The bilingual check box, group box, label and radio button, and a whole form switched between
// the two languages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "LangTestHelpers.h"
#include "controls/ZButton.h"
#include "controls/ZCheckBox.h"
#include "controls/ZGroupBox.h"
#include "controls/ZLabel.h"
#include "controls/ZRadioButton.h"

namespace {

// The texts a driver reads: the window text, for a label its shadow window's.
std::string ShownText(TForm& form, TControl* c) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) return WindowText(w->Handle());
    return WindowText(GetDlgItem(form.Handle(), c->ControlID()));
}

// Every caption and hint box of the form's bilingual controls.
std::vector<TZLangBox*> Boxes(TWinControl& parent) {
    std::vector<TZLangBox*> boxes;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (auto* b = dynamic_cast<TZButton*>(c)) boxes.insert(boxes.end(), {&b->CaptionL, &b->HintL});
        if (auto* b = dynamic_cast<TZCheckBox*>(c)) boxes.insert(boxes.end(), {&b->CaptionL, &b->HintL});
        if (auto* b = dynamic_cast<TZRadioButton*>(c)) boxes.insert(boxes.end(), {&b->CaptionL, &b->HintL});
        if (auto* b = dynamic_cast<TZLabel*>(c)) boxes.push_back(&b->CaptionL);
        if (auto* b = dynamic_cast<TZGroupBox*>(c)) {
            boxes.insert(boxes.end(), {&b->CaptionL, &b->HintL});
            std::vector<TZLangBox*> inner = Boxes(*b);
            boxes.insert(boxes.end(), inner.begin(), inner.end());
        }
    }
    return boxes;
}

void SwitchForm(TWinControl& form, ELang lang) {
    for (TZLangBox* box : Boxes(form)) box->SetLang(lang);
}

struct Pair {
    const char* ukr;
    const char* rus;
};

class ZLangControlsTest : public FormTest {
protected:
    LangScope lang{elg_Ukr};
};

TEST_F(ZLangControlsTest, EachControlShowsTheInterfaceLanguage) {
    auto* check = Place<TZCheckBox>(form.get(), 10, 10, 200, 17);
    check->CaptionL.SetLRus("Принять лицензионное соглашение");
    check->CaptionL.SetLUkr("Прийняти ліцензійну угоду");
    EXPECT_EQ(check->Caption(), "Прийняти ліцензійну угоду");
    EXPECT_EQ(check->CaptionL.LRus(), "Принять лицензионное соглашение");
    EXPECT_EQ(check->CaptionL.Lang(), elg_Ukr);
    EXPECT_EQ(check->HintL.Lang(), elg_Ukr);

    auto* label = Place<TZLabel>(form.get(), 10, 40, 200, 17);
    label->Hint = "plain";
    label->CaptionL.SetLUkr("Шлях");
    label->CaptionL.SetLRus("Путь");
    label->CaptionL.SetLang(elg_Rus);
    EXPECT_EQ(label->Caption(), "Путь");
    EXPECT_EQ(label->Hint, "plain");
}

TEST_F(ZLangControlsTest, AnEventAssignedLaterReachesBothBoxes) {
    auto* radio = Place<TZRadioButton>(form.get(), 10, 10, 200, 17);
    radio->CaptionL.SetLRus("Да");
    radio->HintL.SetLRus("Подсказка");
    std::vector<TZLangBox*> seen;
    radio->OnLangChange = [&](TZLangBox* Sender, ELang, std::string&, bool&) { seen.push_back(Sender); };
    radio->CaptionL.SetLang(elg_Rus);
    radio->HintL.SetLang(elg_Rus);
    EXPECT_EQ(seen, (std::vector<TZLangBox*>{&radio->CaptionL, &radio->HintL}));
    EXPECT_EQ(radio->Hint, "Подсказка");
}

TEST_F(ZLangControlsTest, AFormSwitchesEveryCaptionBothWays) {
    std::vector<std::pair<TControl*, Pair>> expected;
    int y = 4;
    for (int k = EZBtnPDT_OK; k < EZBtnPDT_End; ++k) {
        auto* b = Place<TZButton>(form.get(), 4 + (k - 1) % 4 * 102, y + (k - 1) / 4 * 29, 98, 25);
        b->SetDefText(k);
        expected.push_back({b, {ZBtnTextUkr[k], ZBtnTextRus[k]}});
    }
    y = 4 + 7 * 29;
    auto* plain = Place<TZButton>(form.get(), 4, y, 98, 25);
    plain->CaptionL.SetLRus("Выход");
    plain->CaptionL.SetLUkr("Вихід");
    expected.push_back({plain, {"Вихід", "Выход"}});
    auto* check = Place<TZCheckBox>(form.get(), 110, y, 200, 17);
    check->CaptionL.SetLRus("Запуск");
    check->CaptionL.SetLUkr("Запуск програми");
    expected.push_back({check, {"Запуск програми", "Запуск"}});
    auto* label = Place<TZLabel>(form.get(), 4, y + 30, 200, 17);
    label->CaptionL.SetLRus("Папка программы");
    label->CaptionL.SetLUkr("Папка програми");
    expected.push_back({label, {"Папка програми", "Папка программы"}});
    auto* group = Place<TZGroupBox>(form.get(), 4, y + 50, 300, 60);
    group->CaptionL.SetLRus("Масштаб");
    group->CaptionL.SetLUkr("Масштабування");
    expected.push_back({group, {"Масштабування", "Масштаб"}});
    auto* radio = Place<TZRadioButton>(group, 10, 20, 200, 17);
    radio->CaptionL.SetLRus("Включить");
    radio->CaptionL.SetLUkr("Увімкнути");
    radio->HintL.SetLRus("Масштаб по монитору");
    radio->HintL.SetLUkr("Масштаб за монітором");
    form->SetClientSize(420, 360);
    ShowForm();

    for (ELang lang : {elg_Rus, elg_Ukr, elg_Rus}) {
        SwitchForm(*form, lang);
        Application.ProcessMessages();
        for (auto& [c, pair] : expected) {
            SCOPED_TRACE(pair.ukr);
            const char* want = lang == elg_Ukr ? pair.ukr : pair.rus;
            EXPECT_EQ(c->Caption(), want);
            EXPECT_EQ(ShownText(*form, c), want);
        }
        EXPECT_EQ(WindowText(radio->Handle()), lang == elg_Ukr ? "Увімкнути" : "Включить");
        EXPECT_EQ(radio->Hint, lang == elg_Ukr ? "Масштаб за монітором" : "Масштаб по монитору");
    }
}

} // namespace
