/*
 * Carries out the installation from inside a modal page and then leads on to the forms that follow
 * it. The first activation calls RunInstall, which builds the installer and passes it this page as
 * its progress sink, so the engine's reports come back through SetStatus, the range and step
 * methods and ProcessMessages. All of it runs within the activation event, and the window stays
 * alive because messages are pumped between steps. Busy refuses a close during that time,
 * WizardFatal records a failure, and the application is terminated at the end on success and
 * failure alike.
 */
#include "wizard/InstallPage.h"

#include <algorithm>
#include <climits>

#include "controls/FntClrData.h"
#include "controls/Scaling.h"
#include "messages/MsgBoxes.h"
#include "messages/ShowByNumber.h"
#include "os/FileSystem.h"
#include "os/Process.h"
#include "recfile/Settings.h"
#include "rtl/ErrorProtocol.h"
#include "ui/Application.h"
#include "util/Version.h"
#include "wizard/Attention.h"
#include "wizard/BlueGradient.h"
#include "wizard/DesktopLink.h"
#include "wizard/ErrorList.h"
#include "wizard/FinishPage.h"
#include "wizard/PackageName.h"
#include "wizard/PageIds.h"
#include "wizard/SettingsForm.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

const char* const UnknownInstallFailure = "Встановлення перервано через невідому помилку.";

// The engine counts in 64 bits while a bar takes an int, so values are clamped: -1 becomes 0 and
// 3,000,000,000 becomes 2,147,483,647.
int BarValue(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX));
}

// A text of 200 pixels in a width of 600 starts at 200. One wider than the picture gets a negative
// start and loses both ends equally.
void DrawCentred(TCanvas& Canvas, int Width, int Top, const std::string& Text) {
    Canvas.TextOut((Width - Canvas.TextWidth(Text)) / 2, Top, Text);
}

} // namespace

TFrm_5_Install::TFrm_5_Install(TComponent* AOwner) : TForm(AOwner) {
    using namespace page_ids;
    Name = "Frm_5_Install";
    Tag = 5;
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetClientSize(584, 384);
    SetColor(clWindow);
    Font().SetName("Segoe UI");
    Font().SetHeight(-12);
    Position = poScreenCenter;

    PnStatus = new TPanel(this);
    PnStatus->Name = "PnStatus";
    PnStatus->SetControlID(kInstallStatusPanel);
    PnStatus->SetParent(this);
    PnStatus->SetAlign(alBottom);
    PnStatus->SetHeight(80);
    PnStatus->OnResize = [this](TObject*) { LayOutStatus(); };
    // A margin of 8 on each side: 584 - 16 = 568. LayOutStatus applies the same rule whenever the
    // panel changes size.
    const int barWidth = ClientWidth() - 16;
    LblProcF = new TLabel(this);
    LblProcF->Name = "LblProcF";
    LblProcF->SetControlID(kInstallStatus);
    LblProcF->SetParent(PnStatus);
    LblProcF->SetAutoSize(false);
    // A status text may hold an ampersand, which has to show as itself and not underline the next
    // letter.
    LblProcF->ShowAccelChar = false;
    LblProcF->SetBounds(8, 4, barWidth, 15);
    PB = new TProgressBar(this);
    PB->Name = "PB";
    PB->SetControlID(kInstallStepBar);
    PB->SetParent(PnStatus);
    PB->SetBounds(8, 21, barWidth, 14);
    Label2 = new TLabel(this);
    Label2->Name = "Label2";
    Label2->SetControlID(kInstallTotalLabel);
    Label2->SetParent(PnStatus);
    Label2->SetAutoSize(false);
    Label2->SetBounds(8, 41, barWidth, 15);
    Label2->SetCaption("Прогрес виконання установки");
    PBTotal = new TProgressBar(this);
    PBTotal->Name = "PBTotal";
    PBTotal->SetControlID(kInstallTotalBar);
    PBTotal->SetParent(PnStatus);
    PBTotal->SetBounds(8, 58, barWidth, 14);

    ImLogo = new TImage(this);
    ImLogo->Name = "ImLogo";
    ImLogo->SetParent(this);
    ImLogo->SetAlign(alClient);
    ImLogo->SetCenter(true);
    ImLogo->SetProportional(true);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

// The handlers sit in the global Application, which outlives this page, so they are taken back
// even when the page goes without FormCloseQuery having allowed a close.
TFrm_5_Install::~TFrm_5_Install() {
    Application.OnRestore = nullptr;
    Application.OnMinimize = nullptr;
}

// The two handlers mirror each other: restoring passes true and then false, minimizing false and
// then true, with messages processed in between. FormActivate minimizes and restores the
// application itself after a successful install.
void TFrm_5_Install::FormCreate(TObject*) {
    Application.OnRestore = [](TObject*) {
        FlashApplication(true);
        Application.ProcessMessages();
        FlashApplication(false);
    };
    Application.OnMinimize = [](TObject*) {
        FlashApplication(false);
        Application.ProcessMessages();
        FlashApplication(true);
    };
    SetCaption(WizardTitle + "Виконання встановлення");
}

void TFrm_5_Install::FormShow(TObject*) {
    // Sizing and scaling start from the current state, so a second pass on a later show would
    // enlarge controls that are already scaled.
    if (shown_) return;
    shown_ = true;
    TBitmap logo;
    logo.LoadFromResourceName(GetModuleHandleW(nullptr), "ALOGO");
    SetWidth(logo.Width() + 40);
    SetHeight(PnStatus->Height() + logo.Height() + 40);
    // Read before the scale is applied, since the font's value afterwards gives the other half of
    // the ratio. With 96 here and 144 after scaling, DrawLogo receives M = 144 and D = 96.
    const int designed = Font().PixelsPerInch();
    ApplyWizardScale(GetWizardScale(), *this);
    DrawLogo(logo, Font().PixelsPerInch(), designed);
    LayOutStatus();
}

// The logo at the page's scale, with the wizard's title and the legal notice written into its
// light lower band in the page's font: drawn at the final size, the texts stay sharp.
void TFrm_5_Install::DrawLogo(const TBitmap& Logo, int M, int D) {
    TBitmap& picture = ImLogo->Picture();
    const int width = MulDiv(Logo.Width(), M, D), height = MulDiv(Logo.Height(), M, D);
    picture.SetSize(width, height);
    SetStretchBltMode(picture.DC(), HALFTONE);
    // Windows asks for the brush origin to be set again after HALFTONE is chosen; otherwise the
    // brush can be misaligned.
    SetBrushOrgEx(picture.DC(), 0, 0, nullptr);
    StretchBlt(picture.DC(), 0, 0, width, height, Logo.DC(), 0, 0, Logo.Width(), Logo.Height(), SRCCOPY);
    TCanvas& canvas = picture.Canvas();
    canvas.Font().Assign(Font());
    // Without a clear brush each text would be drawn on a filled box that hides the logo behind
    // it.
    canvas.Brush().SetStyle(bsClear);
    // Drawn first, while the canvas still has the page's plain font; the title below changes
    // colour, size and style. The offsets scale with the logo: at 144 to 96, 25 becomes 38 and 60
    // becomes 90.
    DrawCentred(canvas, width, height - MulDiv(25, M, D), LegalNoticeText);
    canvas.Font().SetColor(clBlue);
    canvas.Font().SetSize(Font().Size() + 4);
    canvas.Font().SetStyle({fsBold});
    DrawCentred(canvas, width, height - MulDiv(60, M, D), WizardTitle);
    ImLogo->Invalidate();
}

// The labels and bars of the status panel span it, with the margin of their left edge on either side.
void TFrm_5_Install::LayOutStatus() {
    for (int i = 0; i < PnStatus->ControlCount(); ++i) {
        TControl* c = PnStatus->Controls(i);
        c->SetWidth(PnStatus->ClientWidth() - 2 * c->Left());
    }
}

// Runs once, on the first activation: the whole install and everything after it, then the end of
// the setup whatever happened.
void TFrm_5_Install::FormActivate(TObject*) {
    // A form is activated again whenever the user returns to it, and the Minimize and Restore
    // below can do the same; without this flag the install would start over.
    if (activated_) return;
    activated_ = true;
    // Set before any message is pumped, so that a close arriving during the first step is already
    // refused.
    Busy = true;
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    try {
        const bool ok = RunInstall();
        // The installer is finished with here, and goes before the settings and finish forms open.
        installer_.reset();
        if (ok) {
            // The user may have turned to other work meanwhile: the setup calls them back.
            Application.Minimize();
            FlashApplication(false);
            FlashApplication(true);
            Application.Restore();
            BringWindowToTop(Handle());
            DetectScreenScale(Handle());
            // The scaling bit is rebuilt from the scale in force after detection, while the other
            // flags keep their values.
            uint32_t flags = CfgData.Flags() & ~kCfgInterfaceScaling;
            if (GetWizardScale().Active) flags |= kCfgInterfaceScaling;
            CfgData.SetFlags(flags);
            SetInterfaceScale((flags & kCfgInterfaceScaling) != 0);
            if (FntClrData) FntClrData->SetDefaultFonts();
            FNstr = std::make_unique<TFNstr>(nullptr);
            FNstr->ShowModal();
            FNstr.reset();
            CreateDesktopLink(InstallRoot + "\\Exe\\zol.exe", LinkName, InstallRoot + "\\Exe\\");
            // From here the page may close again; the finish form and the launch question come
            // after the work is done.
            Busy = false;
            Hide();
            // The finish form is a temporary, destroyed as soon as it closes and so before the
            // launch question appears.
            TFrm_6_Finish(nullptr).ShowModal();
            OfferLaunch();
        } else {
            // A failed install ends the setup as a failure (exit code 1), also when only the
            // checksums were wrong.
            WizardFatal = true;
        }
    } catch (const std::exception& e) {
        FNstr.reset(); // a settings form that failed to close goes before its error shows
        WizardFatal = true;
        ShowExceptionMessage(e);
    } catch (...) {
        FNstr.reset();
        WizardFatal = true;
        Application.HandleException(this);
    }
    Busy = false;
    Application.Terminate();
}

void TFrm_5_Install::FormCloseQuery(TObject*, bool& CanClose) {
    if (Busy) {
        CanClose = false;
        // Lets pending repaints through before the beep, as the install is holding up the normal
        // message loop.
        Application.ProcessMessages();
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CanClose = true;
    Application.OnMinimize = nullptr;
    Application.OnRestore = nullptr;
}

bool TFrm_5_Install::RunInstall() {
    try {
        PackageSuffix = RunningVersionDigits() + ".ins";
        const std::string folder = ExeFolder();
        // The package is looked for beside the running setup program, under the prefix and the
        // suffix just set.
        installer_ = std::make_unique<PackageInstaller>(folder + PackagePrefix + PackageSuffix, folder,
                                                        InstallRoot, *this);
        installer_->CreateFolderTree();
        SetStatus("Перевірка");
        ProcessMessages();
        auto errors = std::make_unique<TFListErr>(this);
        errors->LsFl->Items().Clear();
        ErrorCount = 0;

        // The trailer has to be read first: it supplies the file count for the total bar and,
        // further down, the number at which section 1 starts.
        installer_->ReadPackageTrailer();
        SetTotalRange(installer_->Trailer().FileCount);
        installer_->MakeTrailerlessCopy();
        // True means a mismatch, so nothing is extracted in this branch.
        if (UnpackPackage(installer_->TmpPath(), installer_->UnpackedPath())) {
            // "tmp.ins" and "InsFl" stay for a look at what arrived; the next run overwrites them.
            installer_->ReportChecksumMismatch();
            for (const std::string& line : installer_->ErrorLines()) {
                errors->LsFl->Items().Add(line);
                ++ErrorCount;
            }
        } else {
            os::DiscardFile(installer_->TmpPath());
            installer_->OpenUnpackedFile();
            ExtractSection(0, 0);
            // Log file numbers run on across the sections: if LogFiles0 is 120, section 1 begins
            // at 120.
            ExtractSection(1, static_cast<int>(installer_->Trailer().LogFiles0));
            installer_->CloseUnpackedFile();
        }

        if (ErrorCount != 0) {
            // A non-zero count means at least one line was added, so index 0 exists.
            errors->LsFl->SetItemIndex(0);
            errors->ShowModal();
            return false;
        }
        errors.reset();
        MakeReferenceCopies();
        return true;
    } catch (const std::exception& e) {
        installer_.reset(); // closes what the failed step left open
        WizardFatal = true;
        ShowExceptionMessage(e);
        return false;
    } catch (...) {
        installer_.reset();
        WizardFatal = true;
        // A fault of no known kind carries no text; the last system error would be unrelated to it.
        RaiseErrorByNumber(UnknownInstallFailure, 0);
    }
}

bool TFrm_5_Install::UnpackPackage(const std::string& PackedPath, const std::string& UnpackedPath) {
    return installer_->UnpackPackage(PackedPath, UnpackedPath);
}

// BeginSection yields the log file numbers to extract and EndSection completes the section. An
// exception from a file skips EndSection, and RunInstall then drops the whole installer.
void TFrm_5_Install::ExtractSection(int Section, int FirstLogFile) {
    for (int logFile : installer_->BeginSection(Section, FirstLogFile)) ExtractPackageFile(logFile, Section);
    installer_->EndSection();
}

void TFrm_5_Install::ExtractPackageFile(int LogFile, int Section) {
    installer_->ExtractPackageFile(LogFile, Section);
}

void TFrm_5_Install::MakeReferenceCopies() {
    installer_->MakeReferenceCopies();
}

void TFrm_5_Install::OfferLaunch() {
    static TextPair question = {"Бажаєте запустити встановлену програму?",
                                "Желаете запустить установленную программу?"};
    const std::string program = InstallRoot + "\\Exe\\zol.exe";
    // The question is asked only when the answer can be acted on: no fatal error, launching
    // enabled and the program present on disk.
    if (WizardFatal || !LaunchAfterInstall || !os::FileExists(program)) return;
    if (!AskYesNoText(question)) return;
    // A failed start is not reported: the setup's work is done.
    if (os::SetCurrentFolder(InstallRoot)) static_cast<void>(os::StartProgram(program));
}

void TFrm_5_Install::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Returning without the base class keeps the form's own background from being painted over
        // the gradient.
        PaintBlueGradient(*this, Message);
        return;
    case WM_CLOSE:
        // Asked at once, so that a close while the install runs is refused there and then.
        if (!CloseQuery()) return;
        break;
    default:
        break;
    }
    TForm::WndProc(Message);
}

void TFrm_5_Install::SetStatus(const std::string& text) {
    LblProcF->SetCaption(text);
}

void TFrm_5_Install::SetStepRange(int64_t max) {
    PB->SetRange(0, BarValue(max));
}

void TFrm_5_Install::SetStepPosition(int64_t position) {
    PB->SetPosition(BarValue(position));
}

void TFrm_5_Install::SetTotalRange(int64_t max) {
    PBTotal->SetRange(0, BarValue(max));
}

void TFrm_5_Install::StepTotal() {
    PBTotal->StepBy(1);
}

// The engine calls this between pieces of work. It is what lets the bars repaint, and also how a
// close request can arrive in mid-install.
void TFrm_5_Install::ProcessMessages() {
    Application.ProcessMessages();
}
