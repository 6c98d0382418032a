#pragma once

#include <string>

#include "ui/Form.h"

class TMemo;
class TVSArranger;
class TZButton;
class TZCheckBox;
class TZLabel;

// Page 3 of the wizard: the licence agreement above the legal notice. Next is open only while the
// agreement is accepted; Back returns to the welcome page.
class TFrm_3_Lic : public TForm {
public:
    explicit TFrm_3_Lic(TComponent* AOwner);

    TMemo* Mm;
    TVSArranger* VSArranger1;
    TZButton* Btn_Back;
    TZCheckBox* ChBx_Agree;
    TZButton* Btn_Next;
    TZLabel* LblCR;

    void FormCreate(TObject* Sender);
    void ChBx_AgreeClick(TObject* Sender);
    void Btn_BackClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
};

// The licence agreement the program carries (RCDATA "ULIC"): cp1251 bytes, empty when absent.
std::string LicenceText();
