/*
 * Runs the setup as an application whose main form stays hidden. Creating the control form fires
 * its creation handler, which runs page after page and then asks the application to terminate.
 */
#include "wizard/Ctl.h"

#include "controls/DataModule.h"
#include "messages/MessagePrompt.h"
#include "messages/MsgBoxes.h"
#include "rtl/Exception.h"
#include "ui/Application.h"
#include "wizard/AdmTimers.h"
#include "wizard/PageFactory.h"
#include "wizard/Pages.h"
#include "wizard/WizardGlobals.h"

TFrm_0_Ctl::TFrm_0_Ctl(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsNone);
    SetBorderIcons(biHelp);
    SetCaption("SaveTo");
    SetClientSize(287, 143);
    Position = poScreenCenter;
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TFrm_0_Ctl::FormCreate(TObject*) {
    // The loop starts from page 1; the pages themselves set WizardPage to the one that follows.
    WizardPage = 1;
    while (WizardCanContinue()) RunPage();
    Application.Terminate();
}

int RunSetup() {
    RegisterWizardPages();
    return RunWizard();
}

int RunWizard() {
    try {
        Application.Initialize();
        UseMessageWindows();
        InstallAdmTimers();
        CreateDM_Misc();
        // A display installed before the call is kept. All of this setup precedes CreateForm,
        // because the pages already run inside it.
        if (!CriticalErrorDisplay) CriticalErrorDisplay = ShowCriticalErrorText;
        Application.ShowMainForm = false;
        TFrm_0_Ctl* control = nullptr;
        Application.CreateForm(control);
        Application.Run();
        return WizardFatal ? 1 : 0;
    } catch (const std::exception& e) {
        // After the message, control falls through to exit code 1.
        Application.ShowException(e);
    } catch (...) {
        Application.ShowException(Exception(""));
    }
    return 1;
}
