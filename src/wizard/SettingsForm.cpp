/*
 * Builds the settings dialog in code and carries its choices to the installation's configuration.
 * The constructor makes the fixed controls; FormShow opens the session, reads the zoom from it and
 * adds two linked frames for flags and colours, which FormClose deletes again. FormClose gathers
 * the radio buttons and the zoom, and lets the flags frame hand over its part through a callback
 * of the session. FormResize works out positions from current sizes and is also called directly
 * once the form has been scaled.
 */
#include "wizard/SettingsForm.h"

#include "controls/Lang.h"
#include "controls/Scaling.h"
#include "controls/core/ImageNumbers.h"
#include "messages/TextLang.h"
#include "recfile/Settings.h"
#include "rtl/DateTime.h"
#include "rtl/ScopeGuard.h"
#include "wizard/PageIds.h"
#include "wizard/SgnCfgFrame.h"
#include "wizard/WizardGlobals.h"

namespace {

// The form is the owner, Parent only the place where the button appears. Top and height are fixed,
// so that the two choices of a group stand on one line.
TZRadioButton* NewRadio(TFNstr& Form, TWinControl* Parent, const char* Name, int Id, int Left, int Width,
                        const char* Ukr, const char* Rus) {
    auto* radio = new TZRadioButton(&Form);
    radio->Name = Name;
    radio->SetControlID(Id);
    radio->SetParent(Parent);
    radio->SetBounds(Left, 24, Width, 17);
    radio->CaptionL.SetLUkr(Ukr);
    radio->CaptionL.SetLRus(Rus);
    return radio;
}

TZGroupBox* NewGroup(TFNstr& Form, TWinControl* Parent, const char* Name, int Id, int Left, int Width,
                     const char* Ukr, const char* Rus) {
    auto* group = new TZGroupBox(&Form);
    group->Name = Name;
    group->SetControlID(Id);
    group->SetParent(Parent);
    group->SetBounds(Left, 12, Width, 56);
    group->CaptionL.SetLUkr(Ukr);
    group->CaptionL.SetLRus(Rus);
    return group;
}

TPanel* NewPanel(TFNstr& Form, TWinControl* Parent, const char* Name, int Id, TAlign Align, int Height) {
    auto* panel = new TPanel(&Form);
    panel->Name = Name;
    panel->SetControlID(Id);
    panel->SetParent(Parent);
    panel->SetAlign(Align);
    panel->SetHeight(Height);
    panel->ShowCaption = false;
    return panel;
}

} // namespace

TFNstr::TFNstr(TComponent* AOwner) : TForm(AOwner) {
    using namespace page_ids;
    Name = "FNstr";
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(778, 500);
    SetColor(clWindow);
    Position = poScreenCenter;
    SetCaption(WizardTitle + "Налаштування");

    ZLabel2 = new TZLabel(this);
    ZLabel2->Name = "ZLabel2";
    ZLabel2->SetControlID(kSettingsTitle);
    ZLabel2->SetParent(this);
    ZLabel2->SetAlign(alTop);
    ZLabel2->SetAlignment(taCenter);
    ZLabel2->SetColor(clBtnFace);
    ZLabel2->Font().SetStyle({fsBold});
    ZLabel2->CaptionL.SetLUkr("Налаштування");
    ZLabel2->CaptionL.SetLRus("Настройки");

    ZGroupBox1 = new TZGroupBox(this);
    ZGroupBox1->Name = "ZGroupBox1";
    ZGroupBox1->SetControlID(kSettingsChoices);
    ZGroupBox1->SetParent(this);
    ZGroupBox1->SetAlign(alTop);
    ZGroupBox1->SetHeight(80);
    ZGroupBox1->SetTop(ZLabel2->Height());
    ZGS = NewGroup(*this, ZGroupBox1, "ZGS", kScaleGroup, 8, 377, "Маcштабування", "Масштабирование");
    YesScale = NewRadio(*this, ZGS, "YesScale", kYesScale, 16, 160, "Увімкнути", "Включить");
    YesScale->SetChecked(true);
    NoScale = NewRadio(*this, ZGS, "NoScale", kNoScale, 190, 160, "Вимкнути", "Выключить");
    ZGroupBox4 = NewGroup(*this, ZGroupBox1, "ZGroupBox4", kNumberGroup, 393, 377,
                          "Автоматичний вибір рег. номера", "Автоматический выбор рег. номера");
    SelNumMax =
        NewRadio(*this, ZGroupBox4, "SelNumMax", kSelNumMax, 16, 160, "Максимальний + 1", "Максимальный + 1");
    SelNumMax->SetChecked(true);
    SelNumFree = NewRadio(*this, ZGroupBox4, "SelNumFree", kSelNumFree, 190, 160, "Перший вільний",
                          "Первый свободный");

    Panel1 = NewPanel(*this, this, "Panel1", kApplyPanel, alBottom, 45);
    ZButton1 = new TZButton(this);
    ZButton1->Name = "ZButton1";
    ZButton1->SetControlID(kApply);
    ZButton1->SetParent(Panel1);
    ZButton1->SetBounds(334, 10, 110, 26);
    ZButton1->SetImageNo(eil16x16_OK);
    ZButton1->CaptionL.SetLUkr("Застосувати");
    ZButton1->CaptionL.SetLRus("Применить");
    ZButton1->OnClick = [this](TObject* Sender) { ZButton1Click(Sender); };

    Panel2 = NewPanel(*this, this, "Panel2", kZoomPanel, alBottom, 44);
    // At the design size this gives 500 - 45 - 44 = 411, directly above Panel1, so the zoom panel
    // stacks over the button panel and not under it.
    Panel2->SetTop(ClientHeight() - Panel1->Height() - Panel2->Height());
    ZLabel1 = new TZLabel(this);
    ZLabel1->Name = "ZLabel1";
    ZLabel1->SetControlID(kZoomLabel);
    ZLabel1->SetParent(Panel2);
    ZLabel1->SetAutoSize(false);
    ZLabel1->SetWordWrap(true);
    ZLabel1->SetLayout(tlCenter);
    ZLabel1->SetBounds(8, 2, 334, 40);
    ZLabel1->CaptionL.SetLUkr("Завдання масштабу для перегляду документів \"за замовчуванням\"");
    ZLabel1->CaptionL.SetLRus("Задание масштаба для просмотра документов \"по умолчанию\"");
    Scale = new TComboBox(this);
    Scale->Name = "Scale";
    Scale->SetControlID(kZoom);
    Scale->SetParent(Panel2);
    Scale->SetBounds(350, 11, 77, 21);
    Scale->TabStop = true;
    // The position in this list is the zoom index that the session loads and gets back, "100 %"
    // being index 2: reordering the items would change what a stored index means.
    for (const char* item : {"  50 %", "  75 %", "100 %", "125 %", "150 %"}) Scale->Items().Add(item);
    Scale->SetText("100 %");
    Scale->OnKeyDown = [this](TObject* Sender, unsigned short& Key, TShiftState Shift) {
        ScaleKeyDown(Sender, Key, Shift);
    };
    Scale->OnKeyPress = [this](TObject* Sender, char& Key) { ScaleKeyPress(Sender, Key); };
    Scale->OnChange = [this](TObject* Sender) { ScaleChange(Sender); };

    pn4 = NewPanel(*this, this, "pn4", kFramesPanel, alClient, 0);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    // Set after the controls exist, because FormResize uses both panels, the list, the label and
    // the button.
    OnResize = [this](TObject* Sender) { FormResize(Sender); };

    // The scaling the install page chose is offered only where the screen calls for scaling.
    if (!AutoScaleNeeded)
        ZGS->Hide();
    else if ((CfgData.Flags() & kCfgInterfaceScaling) != 0)
        YesScale->SetChecked(true);
    else
        NoScale->SetChecked(true);
}

TFNstr::~TFNstr() {
    DestroyComponents();
}

void TFNstr::FormShow(TObject*) {
    session_ = std::make_unique<SettingsSession>(InstallRoot);
    Scale->SetItemIndex(session_->LoadedZoomIndex());
    // Read back from the box, so that ScaleChange returns to what the list really has selected.
    chosenZoom_ = Scale->ItemIndex();
    // The number formats of the process stay as they are: the library writes numbers with "," itself.
    DocumentLang = elg_Ukr;
    DocTextLangIndex = 0;
    TextLangIndex = 0;
    InterfaceLang = elg_Ukr;

    ColourFrame = new TfrSgnCfg(this);
    // Both frames name themselves "frSgnCfg" under the same owner. Clearing the name of the first
    // before the second is built keeps them from sharing it.
    ColourFrame->Name = "";
    ColourFrame->SetControlID(page_ids::kColourFrame);
    ColourFrame->SetParent(pn4);
    ColourFrame->Hide();
    FlagsFrame = new TfrSgnCfg(this);
    FlagsFrame->SetControlID(page_ids::kFlagsFrame);
    FlagsFrame->SetParent(pn4);
    FlagsFrame->InitFlags(true);
    ColourFrame->InitColours();
    FlagsFrame->ColourPartner = ColourFrame;
    ColourFrame->FlagsPartner = FlagsFrame;
    // Scaling waits until both frames are in place, so that they are part of the form it works on.
    // Positions derived from sizes are then worked out again, here and in the find row of each
    // frame.
    ScaleForm(this);
    FormResize(this);
    FlagsFrame->LayOutFind();
    ColourFrame->LayOutFind();
}

void TFNstr::FormClose(TObject*, TCloseAction&) {
    // No session means nothing to save: the form was not shown, or an earlier close has already
    // taken the session.
    if (!session_) return;
    SettingsChoices choices;
    choices.Scaling = YesScale->Checked();
    choices.FreeNumbers = SelNumFree->Checked();
    choices.ZoomIndex = Scale->ItemIndex();
    // Moving the session into a local empties the member at once, so a repeated close event
    // returns early, and the session ends with this function even if Close throws.
    std::unique_ptr<SettingsSession> session = std::move(session_);
    // The callback below calls into FlagsFrame, so the frames have to live until Close is done;
    // the guard deletes them after a normal return and after an exception alike.
    const auto deleteFrames = OnScopeExit([this] { DeleteFrames(); });
    session->Close(
        [this] {
            uint32_t scratch = 0;
            FlagsFrame->ApplyFlags(scratch);
            FlagsFrame->StoreColours(scratch);
        },
        choices, Now());
}

void TFNstr::DeleteFrames() {
    delete FlagsFrame;
    FlagsFrame = nullptr;
    delete ColourFrame;
    ColourFrame = nullptr;
}

void TFNstr::FormResize(TObject*) {
    // With a panel 778 wide and a list 77 wide the left edge is 701 / 2 = 350. The label at 8 then
    // gets 350 - 16 = 334, which leaves a gap of 8 before the list.
    Scale->SetLeft((Panel2->ClientWidth() - Scale->Width()) / 2);
    Scale->SetTop((Panel2->ClientHeight() - Scale->Height()) / 2);
    // The label takes the room left of the list, in two lines when one does not hold it.
    ZLabel1->SetBounds(ZLabel1->Left(), 2, Scale->Left() - 2 * ZLabel1->Left(), Panel2->ClientHeight() - 4);
    ZButton1->SetLeft((Panel1->ClientWidth() - ZButton1->Width()) / 2);
}

void TFNstr::ZButton1Click(TObject*) {
    // Stores nothing itself: closing raises OnClose, and FormClose does the saving.
    Close();
}

void TFNstr::ScaleKeyDown(TObject*, unsigned short& Key, TShiftState) {
    // A zeroed key counts as handled, so the keyboard cannot edit the text; ScaleKeyPress does the
    // same for characters.
    Key = 0;
}

void TFNstr::ScaleKeyPress(TObject*, char& Key) {
    Key = 0;
}

// The box's edit still takes text from its context menu, which is no zoom of the list: the zoom last
// chosen comes back, so that cfg.zol never gets an index outside the list from the user.
void TFNstr::ScaleChange(TObject*) {
    if (Scale->ItemIndex() >= 0)
        chosenZoom_ = Scale->ItemIndex();
    else
        Scale->SetItemIndex(chosenZoom_);
}
