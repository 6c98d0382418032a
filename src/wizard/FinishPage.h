#pragma once

#include <string>

#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "controls/ZLabel.h"
#include "ui/Form.h"
#include "ui/Panel.h"

// The maker's web site, shown on the finish page.
extern const char* const MakerSiteAddress;
extern const char* const MakerSiteCaption;

// Opens a web address in the user's browser; a test puts a recorder in its place.
extern void (*OpenWebAddress)(const std::string& Address);

// The last window of the setup: the install is done, where to find help, and good wishes. However
// it is closed, the setup goes on to offer to start the installed program.
class TFrm_6_Finish : public TForm {
public:
    explicit TFrm_6_Finish(TComponent* AOwner);

    void FormActivate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Btn_SiteClick(TObject* Sender);
    void Btn_CloseClick(TObject* Sender);

    TZLabel* Lb1;
    TPanel* Panel1;
    TZLabel* Lb2;
    TZButton* Btn_Site;
    TZLabel* Lb3;
    TZLabel* Lb4;
    TVSArranger* VSArranger1;
    TZButton* Btn_Close;

private:
    void LayOut();

    bool activated_ = false;
};
