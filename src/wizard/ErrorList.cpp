/*
 * Builds a dialog in code, a list filling a group box beside a button bar, and publishes it
 * through the global FListErr from the end of the constructor until destruction. The constructor
 * leaves the list empty and wires the events: FormCreate sets the title, FormShow scales the
 * window, and the button ends a modal showing with mrCancel.
 */
#include "wizard/ErrorList.h"

#include "controls/Lang.h"
#include "wizard/PageIds.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

TFListErr* FListErr = nullptr;

TFListErr::TFListErr(TComponent* AOwner) : TForm(AOwner) {
    using namespace page_ids;
    Name = "FListErr";
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(534, 330);
    SetColor(clWindow);
    Position = poScreenCenter;
    // A font of its own (the library's default), which the wizard's scale enlarges with the window.
    SetParentFont(false);

    VSArranger1 = new TVSArranger(this);
    VSArranger1->Name = "VSArranger1";
    VSArranger1->SetControlID(kErrorBar);
    VSArranger1->SetParent(this);
    Btn_Exit = new TZButton(this);
    Btn_Exit->Name = "Btn_Exit";
    Btn_Exit->SetControlID(kErrorExit);
    Btn_Exit->SetParent(VSArranger1);
    Btn_Exit->SetBounds(0, 0, 110, 26);
    Btn_Exit->SetDefText(EZBtnPDT_Close);
    Btn_Exit->OnClick = [this](TObject* Sender) { Btn_ExitClick(Sender); };

    ZGroupBox1 = new TZGroupBox(this);
    ZGroupBox1->Name = "ZGroupBox1";
    ZGroupBox1->SetControlID(kErrorGroup);
    ZGroupBox1->SetParent(this);
    ZGroupBox1->SetAlign(alClient);
    ZGroupBox1->CaptionL.SetLUkr("Перелік помилок при перевірці інсталяційних файлів");
    ZGroupBox1->CaptionL.SetLRus("Перечень ошибок при проверке инсталляционных файлов");
    LsFl = new TListBox(this);
    LsFl->Name = "LsFl";
    LsFl->SetControlID(kErrorList);
    LsFl->SetParent(ZGroupBox1);
    LsFl->SetAlign(alClient);
    LsFl->SetItemHeight(15);
    LsFl->TabStop = true;
    // Comes after the button has its parent, size and text, so that the bar has its content when
    // it is told.
    VSArranger1->Loaded();

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    FListErr = this;
}

TFListErr::~TFListErr() {
    // A window built later takes the global over, so an older one being destroyed must leave that
    // pointer alone.
    if (FListErr == this) FListErr = nullptr;
}

void TFListErr::FormCreate(TObject*) {
    // The language is read once, here; a later change of InterfaceLang does not alter the title.
    SetCaption(WizardTitle + (InterfaceLang == elg_Ukr ? "Помилки." : "Ошибки."));
}

void TFListErr::FormShow(TObject*) {
    ApplyWizardScale(GetWizardScale(), *this);
    // The frame's caption grew with the font: the list moves below it.
    ZGroupBox1->Realign();
}

void TFListErr::Btn_ExitClick(TObject*) {
    ModalResult = mrCancel;
}
