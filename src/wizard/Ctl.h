#pragma once

#include "ui/Form.h"

// The setup's hidden control form: its creation runs the whole wizard as a loop of modal pages and
// then tells the application to terminate.
class TFrm_0_Ctl : public TForm {
public:
    explicit TFrm_0_Ctl(TComponent* AOwner);

    void FormCreate(TObject* Sender);
};

// The program: the application, the control form and its page loop. Returns the process exit
// code: 1 when the setup ended on a fatal error or a failed install (or an error nobody handled),
// 0 otherwise.
int RunSetup();
// The same over the pages registered so far (RunSetup registers the wizard's own first), so a test
// can run the loop over pages of its own.
int RunWizard();
