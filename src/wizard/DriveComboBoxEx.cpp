#include "wizard/DriveComboBoxEx.h"

#include <dbt.h>

#include <memory>

#include "controls/drivefolder/DriveTexts.h"
#include "messages/TextLang.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"
#include "wizard/FolderListBoxEx.h"

TDriveComboBoxEx::TDriveComboBoxEx(TComponent* AOwner)
    : TDriveComboBase(AOwner, {"DNORMAL", "DNETWORK"}, EGlyphs::Required) {
    // Without a glyph the text keeps the place it has beside one.
    blankGlyphWidth_ = 16;
}

TDriveComboBoxEx::~TDriveComboBoxEx() = default;

void TDriveComboBoxEx::SetFolderList(TFolderListBoxEx* List) {
    LinkFolderList(List);
}

TFolderListBoxEx* TDriveComboBoxEx::FolderList() const {
    // Only a TFolderListBoxEx is ever linked here.
    return static_cast<TFolderListBoxEx*>(LinkedList());
}

void TDriveComboBoxEx::CreateWnd() {
    TDriveComboBase::CreateWnd();
    BuildDriveList();
    const char drive = drive_;
    drive_ = '\0';
    SetDrive(drive);
}

void TDriveComboBoxEx::AddListedDrive(const std::string& Root) {
    TDriveInfo info;
    // CD-ROMs, RAM disks and drives the system cannot tell are not offered.
    if (!DescribeDrive(Root, info)) return;
    TDriveTexts texts = DriveEntryTexts(Root[0], info.Word, info.Label, TextLangIndex);
    // The dialog's box words its free space in Russian whatever the language.
    if (info.Word != edw_Network) texts.LongText += FreeSpaceLeadIns[1] + FreeSpaceText(Root);
    auto item = std::make_unique<TDriveItem>();
    item->IsNetwork = info.Word == edw_Network;
    item->LongText = texts.LongText;
    item->ShortText = texts.ShortText;
    InsertEntry(EntryCount(), std::move(item));
}

void TDriveComboBoxEx::ShowTexts(bool Long) {
    const int index = ItemIndex();
    for (int i = 0; i < Items().Count(); ++i) {
        const TDriveItem& item = DriveItem(i);
        Items().SetStrings(i, Long ? item.LongText : item.ShortText);
    }
    SetItemIndex(index);
}

void TDriveComboBoxEx::DropDown() {
    TDriveComboBase::DropDown();
    ShowTexts(true);
}

void TDriveComboBoxEx::CloseUp() {
    TDriveComboBase::CloseUp();
    ShowTexts(false);
}

void TDriveComboBoxEx::SetDrive(char Letter) {
    const char drive = UpCase(Letter);
    if (drive < 'A') return;
    if (!os::FolderExistsNoPrompt(DriveRoot(drive))) {
        // A drive with no medium changes nothing: the box goes back to the drive the list is on,
        // where the user's choice had already moved its selection.
        SetItemIndex(EntryOfDrive(drive_));
        return;
    }
    if (ItemIndex() >= 0 && drive == UpCase(drive_)) return;
    drive_ = drive;
    // A drive the box does not list (a CD-ROM the list was moved to) leaves no entry selected,
    // rather than showing another drive.
    SetItemIndex(EntryOfDrive(drive_));
    if (FolderList()) FolderList()->SetDrive(drive_);
    Change();
}

void TDriveComboBoxEx::RemoveDrive(char Letter) {
    for (int i = 0; i < EntryCount(); ++i)
        if (EntryDrive(i) == Letter) {
            RemoveEntry(i);
            return;
        }
}

void TDriveComboBoxEx::DeviceChange(const TMessage& Message) {
    const char letter = ChangedVolume(Message);
    if (!letter || letter > 'Z') return;
    if (Message.WParam == DBT_DEVICEREMOVECOMPLETE)
        RemoveDrive(letter);
    else
        AddListedDrive(DriveRoot(letter));
    UpdateDropWidth();
    const int index = ItemIndex();
    if (index >= 0)
        SetDrive(EntryDrive(index));
    else
        drive_ = '\0'; // the selected drive went: none is selected until the user picks one
}

void TDriveComboBoxEx::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_DEVICECHANGE) DeviceChange(Message);
    TDriveComboBase::Dispatch(Message);
}
