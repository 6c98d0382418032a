/*
 * Builds the wait window in code, with one text control filling it, and scales it each time it is
 * shown.
 */
#include "controls/WaitForm.h"

#include "controls/NZText.h"
#include "controls/Scaling.h"

TFWait::TFWait(TComponent* AOwner) : TForm(AOwner) {
    Name = "FWait";
    SetBorderStyle(bsNone);
    SetClientSize(262, 178);
    SetColor(clBtnFace);
    Constraints.MinHeight = 149;
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    ZText1 = new TNZText(this);
    ZText1->Name = "ZText1";
    ZText1->SetParent(this);
    ZText1->SetAlign(alClient);
    ZText1->SetColor(clSkyBlue);
    ZText1->SetParentColor(false);
    ZText1->SetBorder(true);
    ZText1->Fmt2().SetHor(eha_Center);
    ZText1->Fmt3().SetHor(eha_Center);
}

void TFWait::FormShow(TObject*) {
    ScaleForm(this);
    // Taken after ScaleForm, so the lower limit is the scaled height and replaces the unscaled one
    // from the constructor.
    Constraints.MinHeight = ClientHeight();
}
