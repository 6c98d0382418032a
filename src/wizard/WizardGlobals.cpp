/*
 * Defines the state the wizard's pages share. It starts out able to continue, and does so until a
 * page reports failure or FatalError sets WizardFatal, which nothing here clears again.
 */
#include "wizard/WizardGlobals.h"

#include "rtl/Exception.h"
#include "ui/Application.h"

int WizardPage = 0;
bool PageResultOk = true;
bool WizardFatal = false;
bool LaunchAfterInstall = false;
std::string WizardTitle;
std::string LegalNoticeText;
std::string DefaultLinkName;
std::string InstallParent;
std::string ProgramFolderName;
std::string LinkName;
std::string InstallRoot;
bool WizardScaleWanted = true;
TWizardScale* WizardScale = nullptr;
TCriticalErrorDisplay CriticalErrorDisplay = nullptr;

namespace {

const char* const FatalErrorTexts[2] = {"Подальше виконання програми неможливе.\nДані помилки:",
                                        "Дальнейшее выполнение программы невозможно.\nДанные ошибки:"};

} // namespace

bool WizardCanContinue() {
    return PageResultOk && !WizardFatal;
}

void FatalError(const std::string& Text) {
    WizardFatal = true;
    // WizardFatal is already set, so code run by the display or by a handler of the exception sees
    // a wizard that cannot continue.
    if (CriticalErrorDisplay) CriticalErrorDisplay(FatalErrorTexts, Text);
    throw Exception(Text);
}

std::string ExeFolder() {
    std::string name = Application.ExeName();
    // Without a separator, npos + 1 wraps to 0 and the folder comes out empty.
    return AddBackslash(name.substr(0, name.find_last_of("\\:") + 1));
}
