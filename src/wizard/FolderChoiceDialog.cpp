#include "wizard/FolderChoiceDialog.h"

#include <windows.h>

#include <dbt.h>

#include "controls/FontMetrics.h"
#include "controls/ZButton.h"
#include "messages/MsgBoxes.h"
#include "messages/TextLang.h"
#include "os/Volumes.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "wizard/DriveComboBoxEx.h"
#include "wizard/FolderListBoxEx.h"
#include "wizard/WizardScale.h"
#include "wizard/destination/DestinationNames.h"

namespace {

TextPair CaptionText = {"Вибір теки призначення", "Выбор папки назначения"};
TextPair DriveText = {"Диск", "Диск"};
TextPair FolderText = {"Тека", "Папка"};
TextPair NameText = {"Тека програми:", "Папка программы:"};
TextPair ChooseText = {"Обрати", "Выбрать"};
TextPair CancelText = {"Відмовитись", "Отказаться"};
TextPair BadNameQuestion = {"Неприпустимі символи у назві теки програми.\nВиправити?",
                            "Недопустимые символы в названии папки программы.\nИсправить?"};

// The screen cursor to come back to after the hourglass.
TCursor SavedCursor = crArrow;

// The hourglass while the dialog is built or prepared; the saved cursor comes back when Restore is
// called, or at the end of the scope at the latest.
class TBusyCursor {
public:
    TBusyCursor() {
        if (Screen.Cursor() != crHourGlass) SavedCursor = Screen.Cursor();
        Screen.SetCursor(crHourGlass);
        Application.ProcessMessages();
    }
    ~TBusyCursor() {
        if (Screen.Cursor() == crHourGlass) Screen.SetCursor(SavedCursor);
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
    static void Restore() {
        Screen.SetCursor(SavedCursor);
        Application.ProcessMessages();
    }
};

// The dialog's window: hands the volume arrivals and removals of the device-change broadcast to
// the drive box before its own handling.
class TFolderChoiceForm : public TForm {
public:
    using TForm::TForm;
    TDriveComboBoxEx* Combo = nullptr;

    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_DEVICECHANGE && Combo &&
            (Message.WParam == DBT_DEVICEARRIVAL || Message.WParam == DBT_DEVICEREMOVECOMPLETE)) {
            TMessage forwarded = Message;
            Combo->Dispatch(forwarded);
        }
        TForm::WndProc(Message);
    }
};

int Bottom(const TControl& c) {
    return c.Top() + c.Height();
}

TLabel* Caption(TForm& form, const TextPair& text, int left, int top) {
    auto* label = new TLabel(&form);
    label->SetCaption(PickText(text));
    label->SetTransparent(true);
    label->SetBounds(left, top, GetTextWidth(form.Font(), label->Caption()) + 4, label->Height());
    label->SetParent(&form);
    return label;
}

TZButton* Button(TForm& form, const TextPair& text, int image, int left, int top) {
    auto* button = new TZButton(&form);
    button->CaptionL.SetLUkr(text[0]);
    button->CaptionL.SetLRus(text[1]);
    button->CaptionL.SetLang(TextLangIndex == 0 ? elg_Ukr : elg_Rus);
    button->SetImageNo(image);
    button->SetBounds(left, top, 110, 25);
    button->SetParent(&form);
    return button;
}

} // namespace

struct FolderChoiceDialog::Impl {
    std::unique_ptr<TFolderChoiceForm> Form;
    TDriveComboBoxEx* Combo = nullptr;
    TFolderListBoxEx* List = nullptr;
    TEdit* Edit = nullptr;
    std::string SelectedPath;
    std::string FolderName;

    void ChooseClick();
};

FolderChoiceDialog::FolderChoiceDialog() : impl(std::make_unique<Impl>()) {
    TBusyCursor busy;
    impl->Form = std::make_unique<TFolderChoiceForm>(Application.MainForm());
    TFolderChoiceForm& form = *impl->Form;
    form.Font().SetHeight(MulDiv(form.Font().Height(), 96, Screen.PixelsPerInch()));
    // The form's own font, also when the line above changed nothing: the wizard scale then enlarges
    // the texts with the window, as on the destination page.
    form.SetParentFont(false);
    form.Position = poMainFormCenter;
    // A fixed frame: the controls are placed for this one size.
    form.SetBorderStyle(bsDialog);
    form.SetCaption(PickText(CaptionText));
    form.SetBounds(0, 0, 500, 500);
    form.OnShow = [](TObject*) { TBusyCursor::Restore(); };

    TLabel* driveCaption = Caption(form, DriveText, 8, 3);

    auto* combo = impl->Combo = new TDriveComboBoxEx(&form);
    combo->SetBounds(4, Bottom(*driveCaption) + 2, form.ClientWidth() - 8, combo->Height());
    combo->SetParent(&form);
    // The closed box takes its height from its window.
    combo->HandleNeeded();
    form.Combo = combo;

    TLabel* folderCaption = Caption(form, FolderText, 8, Bottom(*combo) + 6);

    auto* list = impl->List = new TFolderListBoxEx(&form);
    list->SetBounds(4, Bottom(*folderCaption), combo->Width(), 300);
    list->SetParent(&form);
    combo->SetFolderList(list);

    auto* pathLabel = new TLabel(&form);
    pathLabel->ShowAccelChar = false;
    pathLabel->SetBounds(4, Bottom(*list) + 2, list->Width(), pathLabel->Height());
    pathLabel->SetParent(&form);
    list->SetPathLabel(pathLabel);

    TLabel* nameCaption = Caption(form, NameText, 16, Bottom(*pathLabel) + 8);
    nameCaption->SetTransparent(false);

    auto* edit = impl->Edit = new TEdit(&form);
    edit->SetText("ProgramFolder");
    edit->SetBounds(nameCaption->Left() + nameCaption->Width() + 2, Bottom(*pathLabel) + 4, edit->Width(),
                    edit->Height());
    edit->SetParent(&form);
    nameCaption->SetTop(edit->Top() + (edit->Height() - nameCaption->Height()) / 2);
    nameCaption->FocusControl = edit;

    Impl* self = impl.get();
    list->SetOnFolderChange([self](TObject* Sender) {
        if (auto* l = dynamic_cast<TFolderListBoxEx*>(Sender)) self->SelectedPath = l->Directory();
    });

    TZButton* choose = Button(form, ChooseText, eil16x16_OK, 8, Bottom(*edit) + 10);
    TZButton* cancel =
        Button(form, CancelText, eil16x16_Cancel, form.ClientWidth() - 8 - 110, Bottom(*edit) + 10);
    choose->OnClick = [self](TObject*) { self->ChooseClick(); };
    cancel->OnClick = [self](TObject*) { self->Form->ModalResult = mrCancel; };

    form.SetClientSize(form.ClientWidth(), Bottom(*cancel) + 10);
    ApplyWizardScale(GetWizardScale(), form);
}

FolderChoiceDialog::~FolderChoiceDialog() = default;

TForm* FolderChoiceDialog::DialogForm() const {
    return impl->Form.get();
}

std::string FolderChoiceDialog::Execute(const std::string& Path, std::string& FolderName) {
    TBusyCursor busy;
    impl->FolderName = FolderName;
    impl->Edit->SetText(FolderName);
    impl->List->SetDirectory(Path);
    if (impl->Form->ShowModal() != mrOk) return {};
    FolderName = TrimBlanks(impl->Edit->Text());
    return impl->SelectedPath;
}

void FolderChoiceDialog::Impl::ChooseClick() {
    if (!os::FolderExistsNoPrompt(SelectedPath)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    const std::string name = TrimBlanks(Edit->Text());
    const std::string clean = name.empty() ? FolderName : CleanFolderName(name);
    // An empty name given to Execute and left empty is taken: the destination page offers its own
    // default for it, and asking here would put the same empty name back on every click.
    if (clean == name) {
        Form->ModalResult = mrOk;
        return;
    }
    if (AskYesNoText(BadNameQuestion)) Edit->SetText(clean);
    Edit->SetFocus();
}
