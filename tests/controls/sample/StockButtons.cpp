// Shows a form with every stock button in Ukrainian and in Russian, with the default, focused and
// disabled looks, and saves its picture as a PNG file (the path in the first argument, else
// stock-buttons.png in the output folder), for the picture in docs/.
#include <windows.h>

#include <string>

#include "Place.h"
#include "Png.h"
#include "UiShots.h"
#include "controls/DataModule.h"
#include "controls/ZButton.h"
#include "controls/ZGroupBox.h"
#include "controls/ZLabel.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// Lays out two groups of buttons, one per language, above a row of sample states, then pictures
// the shown form without entering a message loop. The form's constructor works from top to bottom,
// placing each block by the bottom edge of the one before, so more rows of kinds push the rest
// down and make the window taller. The data module is created before the form and freed only after
// the picture is saved.
constexpr int Columns = 5;
constexpr int CellWidth = 118;
constexpr int ButtonWidth = 112;
constexpr int CellHeight = 30;

// One group of all stock kinds, switched to the language given.
TZGroupBox* StockGroup(TForm* form, int top, ELang lang) {
    // Rounds up to whole rows: 11 kinds would need (11 + 4) / 5 = 3. Kinds count from 1 without
    // gaps, so EZBtnPDT_End - 1 is their number.
    int rows = (EZBtnPDT_End - 1 + Columns - 1) / Columns;
    auto* group = Place<TZGroupBox>(form, 8, top, Columns * CellWidth + 12, rows * CellHeight + 26);
    group->CaptionL.SetLUkr("Українська");
    group->CaptionL.SetLRus("Русский");
    group->CaptionL.SetLang(lang);
    for (int k = EZBtnPDT_OK; k < EZBtnPDT_End; ++k) {
        // Cells count from 0: kind 7 gives i = 6, column 1 of row 1, at 126, 50 in the group.
        int i = k - 1;
        auto* b = Place<TZButton>(group, 8 + i % Columns * CellWidth, 20 + i / Columns * CellHeight,
                                  ButtonWidth, 25);
        b->SetDefText(k);
        b->CaptionL.SetLang(lang);
    }
    return group;
}

class TStockButtonsForm : public TForm {
public:
    explicit TStockButtonsForm(TComponent* owner) : TForm(owner) {
        SetCaption("Кнопки / Кнопки");
        SetBorderStyle(bsDialog);
        SetBorderIcons(biSystemMenu);
        Position = poScreenCenter;
        TZGroupBox* ukr = StockGroup(this, 8, elg_Ukr);
        TZGroupBox* rus = StockGroup(this, ukr->Top() + ukr->Height() + 8, elg_Rus);
        int y = rus->Top() + rus->Height() + 10;
        auto* looks = Place<TZLabel>(this, 12, y + 5, 90, 17);
        // Unlike the groups, this row gets both texts but no SetLang call.
        looks->CaptionL.SetLRus("Состояния:");
        looks->CaptionL.SetLUkr("Стани:");
        auto* focused = Place<TZButton>(this, 112, y, ButtonWidth, 25);
        focused->SetDefText(EZBtnPDT_Tune);
        auto* plain = Place<TZButton>(this, 112 + CellWidth, y, ButtonWidth, 25);
        plain->CaptionL.SetLUkr("Без значка");
        plain->CaptionL.SetLRus("Без значка");
        auto* disabled = Place<TZButton>(this, 112 + 2 * CellWidth, y, ButtonWidth, 25);
        disabled->SetDefText(EZBtnPDT_Apply);
        disabled->SetEnabled(false);
        auto* next = Place<TZButton>(this, 112 + 3 * CellWidth, y, ButtonWidth, 25);
        next->SetDefText(EZBtnPDT_Next);
        next->Default = true;
        // A group starts at 8 and is Columns * CellWidth + 12 wide, so 28 leaves 8 free at its
        // right too.
        SetClientSize(Columns * CellWidth + 28, y + 25 + 10);
        SetActiveControl(focused);
    }
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    CreateDM_Misc();
    Application.Initialize();
    Application.Title = "Кнопки";
    TStockButtonsForm* form = nullptr;
    Application.CreateForm(form);
    form->Show();
    form->SetActiveControl(form->ActiveControl());
    std::string path = driver::OutFolder() + "\\stock-buttons.png";
    // The argument replaces the whole path, file name included.
    if (argc > 1) {
        std::wstring wide(argv[1]);
        path.assign(wide.begin(), wide.end());
    }
    driver::SavePng(Picture(form->Handle()), path);
    FreeDM_Misc();
    return 0;
}
