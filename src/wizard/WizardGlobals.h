#pragma once

#include <string>

#include "wizard/destination/WizardPaths.h"

struct TWizardScale;

// The setup's names keep the makers' abbreviations, mostly of Russian words; read them as:
//   TFrm_<N>_<Name>  the page form of step N: 0 Ctl (the hidden form that runs the page loop),
//                    1 Lang (welcome and language), 3 Lic (licence), 4 SelPath (destination: "select
//                    path", in DestinationPage.cpp), 5 Install, 6 Finish
//   FNstr, TFNstr    the settings form ("form of settings", nastroiki)
//   TfrSgnCfg, Sgn   the frame of the configuration flags ("fr" frame, "Sgn" signs: the flags)
//   Dop              additional (kDopColor: the button of the additional colour)
//   LsFl             the error list's list box ("list of files": one line per file at fault)
//   InsFl            the unpacked package, the install file the sections are extracted from
//   Rk               a field of a record, as the grid shows it (tbCfgTabOnOutRk: a field's output)
//   Adm              the ".adm" data-set files the deferred writer keeps
//   boib.zol, Boib   the shared compound file in "\Cfg" and the record classes of its structures
//   Btn_, Lbl_, Ed_, ChBx_, Pn, PB   button, label, edit, check box, panel, progress bar; k a command
//                    button, m a menu item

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
