#pragma once

#include <string>

#include "wizard/destination/WizardPaths.h"

struct TWizardScale;

// The wizard's state shared by its pages: where the loop stands, whether it may go on, and the
// texts the pages choose. Strings are cp1251.
extern int WizardPage; // the page to show next; 0 leaves
extern bool PageResultOk;
extern bool WizardFatal;
extern bool LaunchAfterInstall;
extern std::string WizardTitle;
extern std::string LegalNoticeText;
extern std::string DefaultLinkName;
extern std::string InstallParent;
extern std::string ProgramFolderName;
extern std::string LinkName;
extern std::string InstallRoot; // InstallParent + ProgramFolderName
extern bool WizardScaleWanted;
// Null until GetWizardScale makes it.
extern TWizardScale* WizardScale;

// The last page closed with mrOk and nothing fatal happened.
bool WizardCanContinue();

// Shows the critical-error box: a text pair {Ukrainian, Russian} and a detail. The message layer
// provides it; while none is set the fatal exit shows nothing of its own.
using TCriticalErrorDisplay = void (*)(const char* const (&Texts)[2], const std::string& Detail);
extern TCriticalErrorDisplay CriticalErrorDisplay;

// Ends the wizard: no further page follows. Shows the error box, then raises Exception(Text).
[[noreturn]] void FatalError(const std::string& Text);

// The running program's folder with a trailing backslash.
std::string ExeFolder();
