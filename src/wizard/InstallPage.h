#pragma once

#include <memory>
#include <string>

#include "ui/ComCtrls.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "wizard/engine/InstallProgress.h"

class PackageInstaller;
class TFNstr;

// Page 5 of the wizard: installs the package as soon as it is activated, showing the progress in
// its status panel, and then leads through what follows a successful install (the settings form, the
// desktop shortcut, the finish page and the start of the installed program). It refuses to close while it
// works, and ends the setup when it is done.
class TFrm_5_Install : public TForm, public InstallProgress {
public:
    explicit TFrm_5_Install(TComponent* AOwner);
    ~TFrm_5_Install() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // The installation proper: true when the package was verified and extracted and the
    // reference copies were made; false after a checksum failure (shown in the error list) or an
    // error (shown, and fatal to the setup).
    bool RunInstall();
    // True when a checksum of the package does not match.
    bool UnpackPackage(const std::string& PackedPath, const std::string& UnpackedPath);
    void ExtractSection(int Section, int FirstLogFile);
    void ExtractPackageFile(int LogFile, int Section);
    void MakeReferenceCopies();
    // Asks whether to start the installed program and starts it in the installation root.
    void OfferLaunch();

    void WndProc(TMessage& Message) override;

    // The engine's progress, shown by the status panel.
    void SetStatus(const std::string& text) override;
    void SetStepRange(int64_t max) override;
    void SetStepPosition(int64_t position) override;
    void SetTotalRange(int64_t max) override;
    void StepTotal() override;
    void ProcessMessages() override;

    TImage* ImLogo;
    TPanel* PnStatus;
    TLabel* LblProcF;
    TProgressBar* PB;
    TLabel* Label2;
    TProgressBar* PBTotal;

    int ErrorCount = 0;
    bool Busy = false;
    // The settings form while it is shown.
    std::unique_ptr<TFNstr> FNstr;

private:
    void DrawLogo(const TBitmap& Logo, int M, int D);
    void LayOutStatus();

    std::unique_ptr<PackageInstaller> installer_;
    bool shown_ = false;
    bool activated_ = false;
};
