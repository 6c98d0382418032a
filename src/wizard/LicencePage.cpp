#include "wizard/LicencePage.h"

#include <windows.h>

#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "controls/ZCheckBox.h"
#include "controls/ZLabel.h"
#include "ui/Edit.h"
#include "wizard/PageIds.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

TFrm_3_Lic::TFrm_3_Lic(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(524, 461);
    Position = poScreenCenter;
    // The default font, but as the page's own: the wizard scale then enlarges the text with the
    // page instead of leaving it small in a large window.
    SetParentFont(false);

    Mm = new TMemo(this);
    Mm->SetParent(this);
    Mm->SetControlID(page_ids::kLicenceMemo);
    Mm->SetAlign(alClient);
    Mm->SetBorderStyle(bsNone);
    Mm->SetBevelKind(bkSoft);
    Mm->SetParentColor(true);
    Mm->SetReadOnly(true);
    Mm->SetScrollBars(ssVertical);
    Mm->WantTabs = true;

    // The legal notice, the page's last line: made before the bar, so the bar lines up above it.
    LblCR = new TZLabel(this);
    LblCR->SetAutoSize(false);
    LblCR->SetBounds(0, 446, 524, 15);
    LblCR->SetAlign(alBottom);
    LblCR->SetParent(this);
    LblCR->SetControlID(page_ids::kLegalNotice);
    LblCR->SetAlignment(taCenter);

    // The button bar between the agreement and the notice.
    VSArranger1 = new TVSArranger(this);
    VSArranger1->SetParent(this);
    VSArranger1->SetBounds(0, 403, 524, 43);

    Btn_Back = new TZButton(VSArranger1);
    Btn_Back->SetParent(VSArranger1);
    Btn_Back->SetControlID(page_ids::kLicenceBack);
    Btn_Back->SetBounds(8, 9, 110, 26);
    Btn_Back->SetDefText(EZBtnPDT_Back);
    Btn_Back->OnClick = [this](TObject* Sender) { Btn_BackClick(Sender); };

    ChBx_Agree = new TZCheckBox(VSArranger1);
    ChBx_Agree->SetParent(VSArranger1);
    ChBx_Agree->SetControlID(page_ids::kAgreeCheck);
    ChBx_Agree->SetBounds(130, 10, 265, 23);
    ChBx_Agree->SetAlignment(taLeftJustify);
    ChBx_Agree->SetParentColor(false);
    ChBx_Agree->SetColor(clMoneyGreen);
    ChBx_Agree->CaptionL.SetLUkr("Прийняти ліцензійну угоду");
    ChBx_Agree->CaptionL.SetLRus("Принять лицензионное соглашение");
    ChBx_Agree->OnClick = [this](TObject* Sender) { ChBx_AgreeClick(Sender); };

    Btn_Next = new TZButton(VSArranger1);
    Btn_Next->SetParent(VSArranger1);
    Btn_Next->SetControlID(page_ids::kLicenceNext);
    Btn_Next->SetBounds(406, 9, 110, 26);
    Btn_Next->SetDefText(EZBtnPDT_Next);
    Btn_Next->SetEnabled(false);
    Btn_Next->OnClick = [this](TObject* Sender) { Btn_NextClick(Sender); };
    VSArranger1->Loaded();

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    Tag = 3;
}

void TFrm_3_Lic::FormCreate(TObject*) {
    SetCaption(WizardTitle + "Ліцензійна угода");
    LblCR->SetCaption(LegalNoticeText);
    ApplyWizardScale(GetWizardScale(), *this);
    // The memo converts from cp1251 itself, so the agreement reads the same whatever the system's
    // code page; it shows the text as stored, line ends and tabs included.
    Mm->SetText(LicenceText());
}

void TFrm_3_Lic::ChBx_AgreeClick(TObject*) {
    Btn_Next->SetEnabled(ChBx_Agree->Checked());
}

void TFrm_3_Lic::Btn_BackClick(TObject*) {
    WizardPage = 1;
    ModalResult = mrOk;
}

void TFrm_3_Lic::Btn_NextClick(TObject*) {
    WizardPage = 4;
    ModalResult = mrOk;
}

std::string LicenceText() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, L"ULIC", MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!info) return {};
    HGLOBAL data = LoadResource(module, info);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return {};
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, info));
}
