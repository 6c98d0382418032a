/*
 * Lets the user choose the parent folder, the program folder and the shortcut name, and creates
 * the program folder when all of them pass. SetDefaults fills the three edits in that order, since
 * each default builds on the one before. Changes in the edits refresh the free space, the full
 * path and the reset button. Next runs ValidateDestination, which repeats the checks on the
 * current texts, stores InstallParent, ProgramFolderName, LinkName and InstallRoot, and only then
 * lets the wizard move on to page 5.
 */
#include "wizard/DestinationPage.h"

#include <windows.h>

#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "controls/ZGroupBox.h"
#include "controls/ZLabel.h"
#include "controls/drivefolder/DriveTexts.h"
#include "messages/MsgBoxes.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "wizard/DesktopLink.h"
#include "wizard/FolderChoiceDialog.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"
#include "wizard/destination/DestinationNames.h"
#include "wizard/destination/InstallDrive.h"

namespace {

// Serves both as the button's hint and, quoted, in the caption of the path group, so the two
// agree.
const char* const ChooseFolderHintUkr = "Обрати інший шлях";
const char* const ChooseFolderHintRus = "Выбрать другой путь";

TextPair FixPathQuestion = {"Неіснуючий шлях для інсталяції програми.\nСпробувати виправити?",
                            "Несуществующий путь для установки программы.\nПопытаться исправить?"};
TextPair InstallImpossible = {"Встановлення неможливе!!!", "Установка невозможна!!!"};
TextPair FixFolderQuestion = {"Неприпустима назва теки програми.\nВиправити?",
                              "Недопустимые название папки программы.\nИсправить?"};
TextPair FixLinkQuestion = {"Неприпустима назва ярлика.\nВиправити?",
                            "Недопустимое название ярлыка.\nИсправить?"};
TextPair LowSpaceQuestion = {
    "Недостатньо вільного місця на всіх наявних дисках!\nВсе одно продовжити встановлення?",
    "Недостаточно свободного места на всех имеющихся дисках!\nВсё равно продолжить установку?"};
TextPair OtherInstallation = {
    "Встановлення неможливе!!!\nПрограму ZOL-5 не можна встановлювати\nв теку іншої програми ZOL-5:",
    "Установка невозможна!!!\nПрограмму ZOL-5 нельзя устанавливать\nв папку другой программы ZOL-5:"};
TextPair RootExists = {"Встановлення неможливе!!!\nЗаданий маршрут вже існує:",
                       "Установка невозможна!!!\nЗаданный маршрут уже существует:"};
TextPair CannotCreate = {"Встановлення неможливе!!!\nНеможливо створити папку призначення:",
                         "Установка невозможна!!!\nНевозможно создать папку назначения:"};
TextPair AliasSeparatorInPath = {"Встановлення неможливе!!!\nШлях установки не може містити символ \"#\":",
                                 "Установка невозможна!!!\nПуть установки не может содержать символ \"#\":"};
TextPair NotCp1251InPath = {"Встановлення неможливе!!!\nШлях установки містить символи поза кодуванням\n"
                            "Windows-1251 (на їх місці показано \"?\"):",
                            "Установка невозможна!!!\nПуть установки содержит символы вне кодировки\n"
                            "Windows-1251 (на их месте показан \"?\"):"};

template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, int Left, int Top, int Width, int Height) {
    auto* c = new T(Owner);
    c->SetParent(Parent);
    c->SetBounds(Left, Top, Width, Height);
    return c;
}

// A group box aligned to the top under those above it: aligned boxes stack by their tops.
TZGroupBox* TopGroup(TForm* Form, int Top, int Height, const std::string& Ukr, const std::string& Rus) {
    auto* g = new TZGroupBox(Form);
    g->SetParent(Form);
    g->SetBounds(0, Top, Form->ClientWidth(), Height);
    g->SetAlign(alTop);
    g->CaptionL.SetLUkr(Ukr);
    g->CaptionL.SetLRus(Rus);
    return g;
}

void SetPair(TZLabel* Label, const char* Ukr, const char* Rus) {
    Label->CaptionL.SetLUkr(Ukr);
    Label->CaptionL.SetLRus(Rus);
}

// The folder part of a path, as far as its last "\" or ":".
std::string FolderOf(const std::string& Path) {
    // Without either character find_last_of gives npos, and npos + 1 wraps to 0: the result is
    // empty. "C:\ZOL\A.EXE" gives "C:\ZOL\".
    return Path.substr(0, Path.find_last_of("\\:") + 1);
}

// The folder Windows makes of a typed path: "." and ".." resolved, "/" read as "\", doubled "\"
// merged, a dot or blank ending a name dropped, a relative path completed from the current folder.
// The page shows, checks and uses this form, so that the full path it shows is the one created and
// recorded.
std::wstring FullFolderPath(const std::wstring& Path) {
    if (Path.empty()) return Path;
    // A bare drive stands for its root, not for the current folder the process keeps on that drive.
    if (Path.size() == 2 && Path[1] == L':') return Path + L"\\";
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(Path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When the buffer is too small the call returns the size it needs, the terminating null
    // included; on success it returns the length without it. A path of 300 characters gives 301
    // first, then 300 in a buffer of 301, which passes the check below.
    if (n >= full.size()) {
        full.resize(n);
        n = GetFullPathNameW(Path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    // When Windows cannot resolve the path, or it grew between the two calls, the typed text is
    // used as it stands.
    if (n == 0 || n >= full.size()) return Path;
    full.resize(n);
    return full;
}

// Cuts blanks and control characters, all codes below 33, from both ends and leaves inner ones
// alone. A text of blanks only moves first up to last and comes out empty.
std::wstring TrimBlanksW(const std::wstring& Text) {
    size_t first = 0, last = Text.size();
    while (first < last && Text[first] < 33) ++first;
    while (last > first && Text[last - 1] < 33) --last;
    return Text.substr(first, last - first);
}

} // namespace

// Goes through UTF-16 for the Windows call and back to cp1251, so " c:/a/../b " becomes "c:\b\".
// Whether the folder exists is not checked here.
std::string EditPathText(const TEdit& Edit) {
    return AddBackslash(os::Narrow(FullFolderPath(os::Wide(TrimBlanks(Edit.Text())))));
}

// The name grows out of DefaultLinkName. It is empty when Parent does not exist, which the callers
// take as no valid name.
std::string DefaultProgramFolderName(const std::string& Parent) {
    return os::DirectoryExists(Parent) ? FreeFolderName(Parent, DefaultLinkName) : std::string();
}

TFrm_4_SelPath::TFrm_4_SelPath(TComponent* AOwner) : TForm(AOwner) {
    Tag = 4;
    SetCaption(InterfaceLang == elg_Ukr ? "Вибір місця призначення" : "Выбор места назначения");
    SetCaption(WizardTitle + Caption());
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(515, 314);
    Position = poScreenCenter;
    // The default font, but as the page's own: the wizard scale then enlarges the text with the
    // page instead of leaving it small in a large window.
    SetParentFont(false);
    BuildControls();
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

// Positions are for the unscaled client area of 515 by 314. The top groups stack without gaps: 0 +
// 61 = 61, 61 + 45 = 106, 106 + 45 = 151, ending at 196. The reset button takes 201 to 229, the
// full path 235 to 271 and the button row 271 to 314. A change in one height therefore moves the
// tops below it.
void TFrm_4_SelPath::BuildControls() {
    ZGroupBox4 = TopGroup(this, 0, 61, "Дисковий простір:", "Дисковое пространство:");
    Lbl_Need = Place<TZLabel>(this, ZGroupBox4, 16, 18, 300, 17);
    SetPair(Lbl_Need, "Потрібно:", "Требуется:");
    Lbl_Free = Place<TZLabel>(this, ZGroupBox4, 16, 37, 300, 17);
    SetPair(Lbl_Free, "Доступно:", "Доступно:");

    ZGroupBox2 = TopGroup(this, 61, 45,
                          std::string("Шлях, куди буде встановлена програма (доступна кнопка \"") +
                              ChooseFolderHintUkr + "\"):",
                          std::string("Путь, куда будет установлена программа (доступна кнопка \"") +
                              ChooseFolderHintRus + "\"):");
    Ed_InsRoot = Place<TEdit>(this, ZGroupBox2, 8, 16, 470, 21);
    // The change handlers are attached before any text is set, so filling in the defaults also
    // updates the labels.
    Ed_InsRoot->OnChange = [this](TObject* Sender) { Ed_InsRootChange(Sender); };
    Btn_ChooseFolder = Place<TZButton>(this, ZGroupBox2, 482, 15, 25, 23);
    Btn_ChooseFolder->SetImageNo(eil16x16_FdOpnB);
    Btn_ChooseFolder->HintL.SetLUkr(ChooseFolderHintUkr);
    Btn_ChooseFolder->HintL.SetLRus(ChooseFolderHintRus);
    Btn_ChooseFolder->SetShowHint(true);
    Btn_ChooseFolder->OnClick = [this](TObject* Sender) { Btn_ChooseFolderClick(Sender); };

    ZGroupBox3 = TopGroup(this, 106, 45, "Тека з програмою:", "Папка с программой:");
    Ed_AF = Place<TEdit>(this, ZGroupBox3, 8, 16, 181, 21);
    Ed_AF->OnChange = [this](TObject* Sender) { Ed_AFChange(Sender); };
    ZLabel2 = Place<TZLabel>(this, ZGroupBox3, 198, 12, 310, 28);
    ZLabel2->SetWordWrap(true);
    SetPair(ZLabel2, "(Тека, в яку буде встановлена програма за вказаним вище шляхом)",
            "(Папка, в которую будет установлена программа по указанному выше пути)");

    ZGroupBox5 = TopGroup(this, 151, 45, "Назва ярлика:", "Название ярлыка:");
    Ed_LN = Place<TEdit>(this, ZGroupBox5, 8, 16, 181, 21);
    Ed_LN->OnChange = [this](TObject* Sender) { Ed_LNChange(Sender); };
    ZLabel1 = Place<TZLabel>(this, ZGroupBox5, 198, 19, 310, 17);
    SetPair(ZLabel1, "(Найменування програми на Вашому робочому столі)",
            "(Наименование программы на Вашем рабочем столе)");

    Btn_Reset = Place<TZButton>(this, this, 7, 201, 500, 28);
    Btn_Reset->SetAlignH(taCenter);
    Btn_Reset->SetImageNo(eil16x16_Erase);
    Btn_Reset->CaptionL.SetLUkr("Повернути значення \"за замовчуванням\"");
    Btn_Reset->CaptionL.SetLRus("Вернуть значения \"по-умолчанию\"");
    Btn_Reset->OnClick = [this](TObject* Sender) { Btn_ResetClick(Sender); };

    VSArranger1 = new TVSArranger(this);
    VSArranger1->SetParent(this);
    VSArranger1->SetBounds(0, 271, ClientWidth(), 43);
    Btn_Back = Place<TZButton>(this, VSArranger1, 8, 8, 110, 26);
    Btn_Back->SetDefText(EZBtnPDT_Back);
    Btn_Back->OnClick = [this](TObject* Sender) { Btn_BackClick(Sender); };
    Btn_Next = Place<TZButton>(this, VSArranger1, 397, 8, 110, 26);
    Btn_Next->SetDefText(EZBtnPDT_Next);
    Btn_Next->OnClick = [this](TObject* Sender) { Btn_NextClick(Sender); };
    VSArranger1->Loaded();

    ZGroupBox1 = new TZGroupBox(this);
    ZGroupBox1->SetParent(this);
    ZGroupBox1->SetBounds(0, 235, ClientWidth(), 36);
    ZGroupBox1->SetAlign(alBottom);
    ZGroupBox1->CaptionL.SetLUkr("Повний маршрут установки:");
    ZGroupBox1->CaptionL.SetLRus("Полный маршрут установки:");
    // Placed inside the frame rather than aligned to the client area, which touches the frame.
    Lbl_FullPath = Place<TLabel>(this, ZGroupBox1, 8, 15, ZGroupBox1->Width() - 16, 17);
    Lbl_FullPath->Anchors = akLeft | akTop | akRight;
    // An "&" in a path is shown as it is instead of underlining the next character.
    Lbl_FullPath->ShowAccelChar = false;
}

void TFrm_4_SelPath::FormCreate(TObject*) {
    // The edits tell their changes from their windows, so the windows exist before the defaults.
    HandleNeeded();
    Lbl_Need->SetCaption(Lbl_Need->Caption() + " " + SizeText(MinInstallSpace));
    // ShowFreeSpace rewrites the whole caption each time, so its fixed beginning is kept here,
    // before SetDefaults shows the space for the first time.
    FreeCaption = Lbl_Free->Caption() + " ";
    SetDefaults();
    // Comes last, when the controls have their final texts.
    ApplyWizardScale(GetWizardScale(), *this);
}

void TFrm_4_SelPath::SetDefaults() {
    // Without a usable parent folder the other two edits and the remembered defaults stay as they
    // were.
    if (!InitInstallParent()) return;
    InitProgramFolderName();
    InitLinkName();
    // Read back from the edits, because UpdateResetButton compares with the edits' texts.
    DefaultRoot = Ed_InsRoot->Text();
    DefaultFolder = Ed_AF->Text();
    DefaultLink = Ed_LN->Text();
    // Setting the edits ran their change handlers against the former defaults, which may have
    // enabled the button; so it is disabled only after the new defaults are stored.
    Btn_Reset->SetEnabled(false);
    ShowFreeSpace(DefaultRoot);
}

bool TFrm_4_SelPath::InitInstallParent() {
    InstallParent.clear();
    std::string path = ChooseInstallDrive();
    // With offerFix false a missing folder brings only the error message, not the question whether
    // to correct it.
    bool offerFix = false, usable = true;
    const bool valid = CheckInstallParent(path, offerFix, usable);
    // Stored and shown even when the check failed, so that the user sees which path was meant.
    InstallParent = path;
    Ed_InsRoot->SetText(InstallParent);
    return valid;
}

void TFrm_4_SelPath::InitProgramFolderName() {
    if (!os::DirectoryExists(InstallParent)) {
        Valid = false;
        return;
    }
    ProgramFolderName = DefaultProgramFolderName(InstallParent);
    Valid = !ProgramFolderName.empty();
    Ed_AF->SetText(ProgramFolderName);
}

void TFrm_4_SelPath::InitLinkName() {
    // Follows the folder name just put into the edit, so InitProgramFolderName has to run first.
    LinkName = CleanLinkName(Ed_AF->Text());
    if (LinkName.empty()) LinkName = CleanLinkName(DefaultLinkName);
    // A shortcut whose target folder is gone is taken over; a live one is left alone.
    if (LinkExists(LinkName) && os::DirectoryExists(FolderOf(LinkTarget(LinkName))))
        LinkName = FreeLinkName(LinkName, DefaultLinkName, LinkExists);
    Ed_LN->SetText(LinkName);
}

// OfferFix works both ways. Passed in as true, it allows the question and a replacement path from
// ChooseInstallDrive. On return, false means the given folder existed; true together with a true
// result means Path was replaced, and true with a false result means no usable folder was found.
// ValidateDestination tells these cases apart.
bool TFrm_4_SelPath::CheckInstallParent(std::string& Path, bool& OfferFix, bool& PathUsable) {
    Path = AddBackslash(Path);
    PathUsable = true;
    if (os::DirectoryExists(Path)) {
        OfferFix = false;
        return true;
    }
    if (OfferFix && AskYesNoText(FixPathQuestion)) {
        Path = AddBackslash(ChooseInstallDrive());
        Ed_InsRoot->SetText(Path);
    }
    if (os::DirectoryExists(Path)) return true;
    OfferFix = true;
    ShowErrorText(InstallImpossible);
    PathUsable = false;
    return false;
}

// The name is accepted without a question only if CleanFolderName and FreeFolderName both leave it
// as it is. Changed reports that they did not, whatever the user answers. Agreeing puts the
// proposed name into Name and the edit; refusing empties both and makes the result false.
bool TFrm_4_SelPath::CheckProgramFolderName(std::string& Name, bool& Changed) {
    Name = TrimBlanks(Name);
    std::string clean = CleanFolderName(Name);
    // Nothing was left after cleaning, for example because the edit was empty: the default name is
    // proposed instead.
    if (clean.empty()) clean = DefaultProgramFolderName(InstallParent);
    clean = FreeFolderName(InstallParent, clean);
    if (clean == Name) {
        Changed = false;
        Valid = true;
    } else {
        Changed = true;
        if (AskYesNoText(FixFolderQuestion)) {
            Name = clean;
            Valid = !Name.empty();
        } else {
            Name.clear();
            Valid = false;
        }
    }
    Ed_AF->SetText(Name);
    return Valid;
}

// The proposal is the cleaned name, or else one made from the program folder's name, or else the
// default. Unlike the folder name, a refused link name stays in the edit for the user to correct.
bool TFrm_4_SelPath::CheckLinkName(std::string& Name, bool& Changed) {
    Name = TrimBlanks(Name);
    std::string clean = CleanLinkName(Name);
    if (clean.empty()) clean = CleanLinkName(Ed_AF->Text());
    if (clean.empty()) clean = CleanLinkName(DefaultLinkName);
    if (clean == Name) {
        Changed = false;
        Valid = true;
    } else {
        Changed = true;
        Valid = AskYesNoText(FixLinkQuestion);
        if (Valid) Name = clean;
    }
    Ed_LN->SetText(Name);
    return Valid;
}

void TFrm_4_SelPath::ShowFreeSpace(const std::string& Path) {
    const bool exists = os::DirectoryExists(Path);
    Lbl_Free->SetCaption(FreeCaption + (exists ? FreeSpaceText(Path) : std::string("???")));
    Lbl_Free->Font().SetColor(exists && HasEnoughSpace(Path) ? clGreen : clRed);
}

void TFrm_4_SelPath::ShowFullPath() {
    // The parent is shown in its resolved form, not as typed, so a relative path appears in full.
    Lbl_FullPath->SetCaption(InstallPathText(EditPathText(*Ed_InsRoot), Ed_AF->Text()));
}

void TFrm_4_SelPath::Ed_InsRootChange(TObject*) {
    ShowFreeSpace(TrimBlanks(Ed_InsRoot->Text()));
    ShowFullPath();
    UpdateResetButton();
}

void TFrm_4_SelPath::Ed_AFChange(TObject*) {
    ShowFullPath();
    UpdateResetButton();
}

void TFrm_4_SelPath::Ed_LNChange(TObject*) {
    UpdateResetButton();
}

// Compares all three texts, so typing a default back by hand disables the button again.
void TFrm_4_SelPath::UpdateResetButton() {
    Btn_Reset->SetEnabled(Ed_InsRoot->Text() != DefaultRoot || Ed_AF->Text() != DefaultFolder ||
                          Ed_LN->Text() != DefaultLink);
}

void TFrm_4_SelPath::Btn_ChooseFolderClick(TObject*) {
    const std::string parent = EditPathText(*Ed_InsRoot);
    std::string folder = TrimBlanks(Ed_AF->Text());
    FolderChoiceDialog dialog;
    const std::string chosen = dialog.Execute(parent, folder);
    // An empty result leaves the page as it was.
    if (chosen.empty()) return;
    std::string path = AddBackslash(chosen);
    Ed_InsRoot->SetText(path);
    Ed_InsRoot->SetFocus();
    bool offerFix = true, usable = true;
    CheckInstallParent(path, offerFix, usable);
    // The check may have replaced path with another drive's folder, so the edit is set again.
    Ed_InsRoot->SetText(path);
    Ed_AF->SetText(folder);
    Ed_AF->SetFocus();
    bool changed = false;
    CheckProgramFolderName(folder, changed);
}

void TFrm_4_SelPath::Btn_ResetClick(TObject*) {
    SetDefaults();
}

void TFrm_4_SelPath::Btn_BackClick(TObject*) {
    SetDefaults();
}

void TFrm_4_SelPath::Btn_NextClick(TObject*) {
    if (!ValidateDestination()) return;
    // Set before the page closes, as the wizard's loop takes the next page from it.
    WizardPage = 5;
    ModalResult = mrOk;
}

bool TFrm_4_SelPath::CheckPathCharacters() {
    // The edit's own UTF-16 text, so that characters outside cp1251 are still there to refuse; as
    // the full path, so that a "#" the current folder brings to a relative one is refused too.
    bool lossless = true;
    const std::string path =
        os::Narrow(FullFolderPath(TrimBlanksW(WindowWideText(Ed_InsRoot->Handle()))), &lossless);
    // Works on the text before it is forced into cp1251 for display, with lossless telling whether
    // the conversion lost a character.
    const EDestinationFault fault = DestinationFault(path, lossless);
    if (fault == EDestinationFault::None) return true;
    Ed_InsRoot->SetFocus();
    ShowErrorTextEx(fault == EDestinationFault::AliasSeparator ? AliasSeparatorInPath : NotCp1251InPath,
                    EditPathText(*Ed_InsRoot));
    Valid = false;
    return false;
}

// Stops at the first check that fails and keeps the page open. The checks run from the characters
// of the path through the folder and names to the space, because later ones rely on values stored
// by earlier ones. The disk is changed only at the end, when the program folder is made.
bool TFrm_4_SelPath::ValidateDestination() {
    if (!CheckPathCharacters()) return false;

    std::string path = EditPathText(*Ed_InsRoot);
    bool offerFix = true, usable = true;
    Valid = CheckInstallParent(path, offerFix, usable);
    // Must be stored before the folder name is checked, since CheckProgramFolderName looks for a
    // free name in InstallParent.
    InstallParent = path;
    // A corrected parent is shown first: the user accepts it with another Next.
    if (!usable || !Valid || offerFix) {
        Ed_InsRoot->SetFocus();
        return false;
    }

    std::string name = TrimBlanks(Ed_AF->Text());
    bool changed = false;
    Valid = CheckProgramFolderName(name, changed);
    ProgramFolderName = name;
    // A correction the user agreed to also stops here, so that the new name is seen before it is
    // used.
    if (!Valid || changed) {
        Ed_AF->SetFocus();
        return false;
    }

    name = TrimBlanks(Ed_LN->Text());
    // CheckLinkName sets changed in both of its branches, so the value from the folder check does
    // not carry over.
    Valid = CheckLinkName(name, changed);
    if (!Valid || changed) {
        Ed_LN->SetFocus();
        return false;
    }
    LinkName = name;

    // Too little space does not forbid the installation: the user may insist, and a refusal leaves
    // the page open.
    if (!HasEnoughSpace(InstallParent) && !AskYesNoText(LowSpaceQuestion)) return false;

    // An "EXE" folder directly in the parent marks it as the folder of another installation. The
    // name is appended without a separator because CheckInstallParent ends the path with a
    // backslash.
    if (os::DirectoryExists(InstallParent + "EXE")) {
        Ed_InsRoot->SetFocus();
        ShowErrorTextEx(OtherInstallation, InstallParent);
        Valid = false;
        return false;
    }

    InstallRoot = InstallParent + ProgramFolderName;
    // The program folder has to be new, so an existing one is refused here even after the name
    // check.
    if (os::DirectoryExists(InstallRoot)) {
        ShowErrorTextEx(RootExists, InstallRoot);
        Valid = false;
        return false;
    }
    // A device name (NUL) "creates" without a folder to show for it: that is no folder made either.
    if (!os::ForceDirectories(InstallRoot) || !os::DirectoryExists(InstallRoot)) {
        ShowErrorTextEx(CannotCreate, InstallRoot);
        return false;
    }
    return true;
}
