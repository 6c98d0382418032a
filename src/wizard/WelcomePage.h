#pragma once

#include "ui/Form.h"

class TImage;
class TLabel;
class TButton;
class TVSArranger;
class TZButton;

// Page 1 of the wizard: the logo, the version and the interface-scale toggle. Builds the texts the
// later pages show and leads out of the setup or, when the package lies beside the program, on to
// the licence agreement.
class TFrm_1_Lang : public TForm {
public:
    explicit TFrm_1_Lang(TComponent* AOwner);

    TImage* ImLogo;
    TLabel* Lbl_Version;
    TButton* Btn_Scale;
    TVSArranger* VSArranger1;
    TZButton* Btn_Exit;
    TZButton* Btn_Next;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_ExitClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void Btn_ScaleClick(TObject* Sender);

private:
    void PreparePage();
};

// The line naming the maker that follows the legal notice.
extern const char* const MakerLine;
