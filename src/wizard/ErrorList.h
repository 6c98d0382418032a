#pragma once

#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "controls/ZGroupBox.h"
#include "ui/Form.h"
#include "ui/ListControls.h"

// The window that lists what the check of the package found wrong, one line each.
class TFListErr : public TForm {
public:
    explicit TFListErr(TComponent* AOwner);
    ~TFListErr() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_ExitClick(TObject* Sender);

    TZGroupBox* ZGroupBox1;
    TListBox* LsFl;
    TVSArranger* VSArranger1;
    TZButton* Btn_Exit;
};

// The error list while it exists.
extern TFListErr* FListErr;
