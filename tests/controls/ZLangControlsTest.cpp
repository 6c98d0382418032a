// The bilingual check box, group box, label and radio button, and a whole form switched between
// the two languages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "LangTestHelpers.h"
#include "controls/ZButton.h"
#include "controls/ZCheckBox.h"
#include "controls/ZGroupBox.h"
#include "controls/ZLabel.h"
#include "controls/ZRadioButton.h"
#include "ui/Panel.h"

namespace {

// The texts a driver reads: the window text, for a label its shadow window's.
std::string ShownText(TForm& form, TControl* c) {
    // A label has no window of its own, so its shadow is looked up by control id. GetDlgItem
    // searches direct children alone, which means the label must sit directly on the form.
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
            // Group boxes are the one container searched inside, so that a control nested in one
            // is switched with the rest; the pointers stay good while the controls live.
            std::vector<TZLangBox*> inner = Boxes(*b);
            boxes.insert(boxes.end(), inner.begin(), inner.end());
        }
    }
    return boxes;
}

// Switches the boxes one by one and leaves the interface language global alone, so controls placed
// later still start in the old language.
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
    // The handler belongs to the control and is set after both boxes exist, so they must look it
    // up at the time of the switch; Sender tells them apart.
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
        // Four buttons to a row, 102 apart, with rows 29 apart: k = 6 gives (6 - 1) % 4 = 1 and (6
        // - 1) / 4 = 1, so x is 106 and y is 33.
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
    // Sits inside the group box, so the switch reaches it through the recursion in Boxes; it is
    // checked apart from the list because its hint is compared as well.
    auto* radio = Place<TZRadioButton>(group, 10, 20, 200, 17);
    radio->CaptionL.SetLRus("Включить");
    radio->CaptionL.SetLUkr("Увімкнути");
    radio->HintL.SetLRus("Масштаб по монитору");
    radio->HintL.SetLUkr("Масштаб за монітором");
    form->SetClientSize(420, 360);
    ShowForm();

    // The form starts in Ukrainian, so each pass is a real switch, and the third shows that both
    // texts survive a round trip.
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

// A switch to a longer text shows it: the area beyond the short text gets ink. A plain panel, which
// draws its caption as the group box does, shows a new caption as well.
TEST_F(ZLangControlsTest, ASwitchRedrawsEveryCaption) {
    struct Case {
        TControl* control;
        TZLangBox* box;
        // In the control's own coordinates, an area that the short text leaves blank.
        RECT beyond;
    };
    auto* button = Place<TZButton>(form.get(), 10, 10, 160, 25);
    auto* check = Place<TZCheckBox>(form.get(), 10, 50, 200, 17);
    auto* radio = Place<TZRadioButton>(form.get(), 10, 80, 200, 17);
    // Given 20 pixels, while the area checked starts 60 in, so the label has to draw past this
    // width to pass.
    auto* label = Place<TZLabel>(form.get(), 10, 110, 20, 17);
    auto* group = Place<TZGroupBox>(form.get(), 10, 140, 200, 60);
    auto* panel = Place<TPanel>(form.get(), 220, 10, 180, 40);
    panel->SetCaption("Ні");
    // The check box, radio button, label and group box start their text near the left, so the area
    // is to its right. The button and panel centre theirs, around x = 80 and x = 90, so the longer
    // text spreads left into the area.
    const Case cases[] = {
        {button, &button->CaptionL, {32, 5, 60, 20}}, {check, &check->CaptionL, {60, 0, 100, 17}},
        {radio, &radio->CaptionL, {60, 0, 100, 17}},  {label, &label->CaptionL, {60, 0, 100, 13}},
        {group, &group->CaptionL, {60, 0, 100, 12}},  {panel, nullptr, {32, 10, 70, 30}},
    };
    for (const Case& c : cases) {
        if (!c.box) continue;
        c.box->SetLUkr("Ні");
        c.box->SetLRus("Отменить изменения");
    }
    ShowForm();
    // The short texts must be painted before the switch; otherwise the first painting would
    // already show the long ones and a missing redraw would go unnoticed.
    PumpUntilIdle();
    for (const Case& c : cases) {
        if (c.box)
            c.box->SetLang(elg_Rus);
        else
            c.control->SetCaption("Отменить изменения");
    }
    PumpUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(typeid(*c.control).name());
        // A copy, since a label is drawn on the form and its area has to be moved there: {60, 0,
        // 100, 13} for the label at (10, 110) becomes {70, 110, 110, 123}.
        RECT r = c.beyond;
        HWND window = form->Handle();
        if (auto* w = dynamic_cast<TWinControl*>(c.control))
            window = w->Handle();
        else
            OffsetRect(&r, c.control->Left(), c.control->Top());
        EXPECT_TRUE(WindowHasInk(window, r));
    }
}

// The platform greys the caption of a disabled group box, and blackens it again when enabled.
TEST_F(ZLangControlsTest, ADisabledGroupBoxGreysItsCaption) {
    auto* group = Place<TZGroupBox>(form.get(), 10, 10, 200, 60);
    group->CaptionL.SetLUkr("Масштабування");
    ShowForm();
    const RECT caption{8, 0, 80, 12};
    // Grey must not count as ink, so the result equals enabled. The last pass greys a caption that
    // the pass before has shown to be black.
    for (bool enabled : {false, true, false}) {
        group->SetEnabled(enabled);
        PumpUntilIdle();
        EXPECT_EQ(WindowHasInk(group->Handle(), caption), enabled) << enabled;
    }
}

} // namespace
