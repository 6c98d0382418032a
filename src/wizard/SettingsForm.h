#pragma once

#include <memory>
#include <string>

#include "controls/ZButton.h"
#include "controls/ZGroupBox.h"
#include "controls/ZLabel.h"
#include "controls/ZRadioButton.h"
#include "ui/Form.h"
#include "ui/ListControls.h"
#include "ui/Panel.h"
#include "wizard/engine/SettingsSession.h"

class TfrSgnCfg;

// The settings of the new installation, shown once the package is installed: interface scaling
// (offered when the screen calls for it), the choice of registration numbers, the default document
// zoom and the configuration flags. It loads the installation's "cfg.zol" when shown and writes it
// back when closed, by its Apply button or its close box alike.
class TFNstr : public TForm {
public:
    explicit TFNstr(TComponent* AOwner);
    ~TFNstr() override;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void ZButton1Click(TObject* Sender);
    void ScaleKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void ScaleKeyPress(TObject* Sender, char& Key);

    TZLabel* ZLabel2;
    TZGroupBox* ZGroupBox1;
    TZGroupBox* ZGS;
    TZRadioButton* YesScale;
    TZRadioButton* NoScale;
    TZGroupBox* ZGroupBox4;
    TZRadioButton* SelNumMax;
    TZRadioButton* SelNumFree;
    TPanel* pn4;
    TPanel* Panel2;
    TZLabel* ZLabel1;
    TComboBox* Scale;
    TPanel* Panel1;
    TZButton* ZButton1;

    TfrSgnCfg* FlagsFrame = nullptr;
    TfrSgnCfg* ColourFrame = nullptr;

private:
    void DeleteFrames();
    void ScaleChange(TObject* Sender);

    // "cfg.zol" and "boib.zol" of the installation, from the showing to the closing.
    std::unique_ptr<SettingsSession> session_;
    // The zoom last taken from the list.
    int chosenZoom_ = -1;
};
