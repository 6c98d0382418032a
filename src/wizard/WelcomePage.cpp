/*
 * Builds the wizard's first page and decides where it leads. FormCreate loads the logo and takes
 * over the scaling wish; FormShow has PreparePage write the captions and the shared title and
 * legal notice, then sets the focus and scales the form. Each button stores its outcome in
 * WizardPage and ModalResult, which together tell the caller how the page ended. Next goes on only
 * if the folder of the program is usable and holds the package for the running version.
 */
#include "wizard/WelcomePage.h"

#include "controls/Lang.h"
#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "controls/core/ImageNumbers.h"
#include "messages/MsgBoxes.h"
#include "messages/TextLang.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "util/Version.h"
#include "wizard/PackageName.h"
#include "wizard/PageIds.h"
#include "wizard/VersionInfo.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"
#include "wizard/destination/DestinationNames.h"

const char* const MakerLine = ". Розробник: ZOL-5.";

namespace {

// "#" separates an alias from a file name in the record files' paths, and the package is read by a
// cp1251 path: it could not be read from a folder holding either, so the setup stops before anything
// is created.
TextPair AliasSeparatorInExeFolder = {
    "Встановлення неможливе!!!\nТека, з якої запущено встановлення, містить символ \"#\":",
    "Установка невозможна!!!\nПапка, из которой запущена установка, содержит символ \"#\":"};
TextPair NotCp1251InExeFolder = {
    "Встановлення неможливе!!!\nТека, з якої запущено встановлення, містить символи поза кодуванням\n"
    "Windows-1251 (на їх місці показано \"?\"):",
    "Установка невозможна!!!\nПапка, из которой запущена установка, содержит символы вне кодировки\n"
    "Windows-1251 (на их месте показан \"?\"):"};

// What keeps the setup from working in the folder it runs from, judged on the folder's own name.
EDestinationFault ExeFolderFault() {
    // The wide name is needed here: after narrowing, a character outside the code page could no
    // longer be told from a real "?".
    const std::wstring exe = Application.ExeNameW();
    bool lossless = true;
    // Adding 1 keeps the closing separator: in "C:\Setup\run.exe" the last one is at index 8, so 9
    // characters, "C:\Setup\", are converted. The file's own name is not judged.
    const std::string folder = os::Narrow(exe.data(), exe.find_last_of(L"\\:") + 1, &lossless);
    return DestinationFault(folder, lossless);
}

} // namespace

namespace {

// Gives no caption: PreparePage sets it at each showing.
TZButton* BarButton(TVSArranger* Bar, int Left, int Id, int Image) {
    auto* button = new TZButton(Bar);
    button->SetParent(Bar);
    button->SetControlID(Id);
    button->SetBounds(Left, 9, 110, 26);
    button->SetImageNo(Image);
    return button;
}

} // namespace

TFrm_1_Lang::TFrm_1_Lang(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(374, 285);
    Font().SetName("Segoe UI");
    Font().SetHeight(-12);
    Position = poScreenCenter;

    ImLogo = new TImage(this);
    ImLogo->SetParent(this);
    ImLogo->SetBounds(0, 0, 374, 217);
    ImLogo->SetAlign(alTop);
    ImLogo->SetCenter(true);
    ImLogo->SetProportional(true);
    ImLogo->SetStretch(true);

    Lbl_Version = new TLabel(this);
    Lbl_Version->SetParent(this);
    Lbl_Version->SetControlID(page_ids::kVersionLabel);
    // Sized to its design caption first: the longer caption set later grows to the left.
    Lbl_Version->SetCaption("X.X.X");
    Lbl_Version->SetBounds(321, 160, Lbl_Version->Width(), Lbl_Version->Height());
    Lbl_Version->SetAlignment(taRightJustify);
    Lbl_Version->Anchors = akRight | akBottom;
    Lbl_Version->SetTransparent(true);

    // Placed at the very bottom before the bar, so the bar lines up above it.
    Btn_Scale = new TButton(this);
    Btn_Scale->SetParent(this);
    Btn_Scale->SetControlID(page_ids::kScaleButton);
    Btn_Scale->SetBounds(0, 260, 374, 25);
    Btn_Scale->SetAlign(alBottom);
    Btn_Scale->OnClick = [this](TObject* Sender) { Btn_ScaleClick(Sender); };

    VSArranger1 = new TVSArranger(this);
    VSArranger1->SetParent(this);
    VSArranger1->SetBounds(0, 217, 374, 43);
    Btn_Exit = BarButton(VSArranger1, 8, page_ids::kWelcomeExit, eil16x16_Cancel);
    Btn_Exit->OnClick = [this](TObject* Sender) { Btn_ExitClick(Sender); };
    Btn_Next = BarButton(VSArranger1, 256, page_ids::kWelcomeNext, eil16x16_Next);
    // Stays disabled until PreparePage has set up the texts and enables it.
    Btn_Next->SetEnabled(false);
    Btn_Next->OnClick = [this](TObject* Sender) { Btn_NextClick(Sender); };
    // Called by hand once both buttons are on the bar, because the form is built in code.
    VSArranger1->Loaded();

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    Tag = 1;
}

void TFrm_1_Lang::FormCreate(TObject*) {
    // The tag mirrors WizardScaleWanted as 1 or 0, and Btn_ScaleClick flips the tag and derives
    // the wish from it.
    Btn_Scale->Tag = WizardScaleWanted ? 1 : 0;
    SetWizardScaleWanted(GetWizardScale(), WizardScaleWanted);
    ImLogo->Picture().LoadFromResourceName(GetModuleHandleW(nullptr), "ALOGO");
    ImLogo->Invalidate();
}

void TFrm_1_Lang::FormShow(TObject*) {
    // Comes first because it enables Next, and the focus choice below depends on that. Scaling
    // comes last, when the captions are in place.
    PreparePage();
    if (Btn_Next->Enabled())
        Btn_Next->SetFocus();
    else
        Btn_Exit->SetFocus();
    ApplyWizardScale(GetWizardScale(), *this);
}

void TFrm_1_Lang::PreparePage() {
    TextLangIndex = 0;
    InterfaceLang = elg_Ukr;
    Btn_Scale->SetCaption(WizardScaleWanted ? "Зменшити інтерфейс" : "Збільшити інтерфейс");
    Btn_Exit->SetCaption("Скасувати");
    Btn_Next->SetCaption("Далі");
    Btn_Next->SetEnabled(true);
    // Built afresh at every showing, so a page shown again repeats nothing.
    LegalNoticeText.clear();
    // This call also assigns LegalNoticeText, so the maker's line can be added only afterwards;
    // added earlier, it would be overwritten.
    const std::string version = ReadVersionInfo();
    WizardTitle = "Встановлення ZOL-5 (" + version + ").";
    LegalNoticeText += MakerLine;
    // Taken before the space is appended, so the application title has none at its end. Later
    // pages put their own caption straight after WizardTitle and rely on that space.
    Application.Title = WizardTitle;
    Lbl_Version->SetCaption("Редакція " + version);
    WizardTitle += " ";
}

void TFrm_1_Lang::Btn_ExitClick(TObject*) {
    WizardPage = 0;
    ModalResult = mrCancel;
}

void TFrm_1_Lang::Btn_ScaleClick(TObject*) {
    // The button's caption is not touched here, since PreparePage derives it from
    // WizardScaleWanted at the next showing.
    Btn_Scale->Tag = Btn_Scale->Tag == 0 ? 1 : 0;
    WizardScaleWanted = Btn_Scale->Tag == 1;
    WizardPage = 1;
    ModalResult = mrOk;
}

// Checks the folder first, then the package. A bad folder only shows a message and leaves the page
// open, while a missing package closes the page and ends in a fatal error.
void TFrm_1_Lang::Btn_NextClick(TObject*) {
    const std::string folder = ExeFolder();
    if (const EDestinationFault fault = ExeFolderFault(); fault != EDestinationFault::None) {
        // Any fault other than the alias separator gets the code page text, so a new kind of fault
        // would need its own case here.
        ShowErrorTextEx(fault == EDestinationFault::AliasSeparator ? AliasSeparatorInExeFolder
                                                                   : NotCp1251InExeFolder,
                        folder);
        return;
    }
    const std::string name = PackagePrefix + RunningVersionDigits() + ".ins";
    // The two parts are joined directly, so ExeFolder has to end with a separator.
    if (os::FileExists(folder + name)) {
        WizardPage = 3;
        ModalResult = mrOk;
        return;
    }
    Close();
    FatalError("File not exists \"" + name + "\"");
}
