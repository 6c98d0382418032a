#include "extctl/XDriveComboBox.h"

#include <dbt.h>

#include <memory>

#include "controls/drivefolder/DriveTexts.h"
#include "extctl/XFolderListBox.h"
#include "messages/TextLang.h"
#include "os/Error.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"
#include "ui/Application.h"

namespace {

// The cursor BeginWait replaced, shared by every box.
TCursor SavedCursor = crArrow;

// The hourglass while a newly arrived volume is asked about.
class TWaitCursor {
public:
    TWaitCursor() {
        if (Screen.Cursor() != crHourGlass) SavedCursor = Screen.Cursor();
        Screen.SetCursor(crHourGlass);
        Application.ProcessMessages();
    }
    ~TWaitCursor() {
        Screen.SetCursor(SavedCursor);
        Application.ProcessMessages();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The item kind of a drive: 0 fixed, 1 removable, 2 network.
uint8_t KindOf(EDriveWord Word) {
    return Word == edw_Network ? 2 : Word == edw_Removable ? 1 : 0;
}

} // namespace

TXDriveComboBox::TXDriveComboBox(TComponent* AOwner)
    // A program without the glyphs draws none.
    : TDriveComboBase(AOwner, {"DRVFIXED", "DRVRVMBL", "DRVNTWRK"}, EGlyphs::Optional) {}

TXDriveComboBox::TXDriveComboBox(HWND ParentWindow) : TDriveComboBase(ParentWindow, 3) {}

TXDriveComboBox::~TXDriveComboBox() {
    ClearDriveItems();
}

TXFolderListBox* TXDriveComboBox::DirList() const {
    // Only a TXFolderListBox is ever linked here.
    return static_cast<TXFolderListBox*>(LinkedList());
}

void TXDriveComboBox::SetDirList(TXFolderListBox* List) {
    LinkFolderList(List);
}

void TXDriveComboBox::CreateWnd() {
    TDriveComboBase::CreateWnd();
    BuildDriveList();
    SetDrive(drive_);
}

void TXDriveComboBox::AddDrive(const std::string& Root, bool Ordered) {
    std::unique_ptr<TWaitCursor> wait;
    if (Ordered) wait = std::make_unique<TWaitCursor>();
    TDriveInfo info;
    // Optical drives, RAM disks and drives the system cannot tell are not offered, nor a removable
    // drive without its medium.
    if (!DescribeDrive(Root, info) || info.Error == os::kErrorNotReady) return;
    const TDriveTexts texts = DriveEntryTexts(Root[0], info.Word, info.Label, TextLangIndex);
    auto item = std::make_unique<TXDriveItem>();
    item->Kind = KindOf(info.Word);
    item->ShortText = texts.ShortText;
    item->LongText = texts.LongText;
    if (info.Word != edw_Network && info.Error == 0)
        item->LongText += FreeSpaceLeadIns[TextLangIndex == 0 ? 0 : 1] + FreeSpaceText(Root);
    int at = EntryCount();
    if (Ordered)
        for (int i = 0; i < EntryCount(); ++i)
            if (Entry(i).ShortText.compare(item->ShortText) > 0) {
                at = i;
                break;
            }
    InsertEntry(at, std::move(item));
}

int TXDriveComboBox::FirstItemOf(char Letter, bool IgnoreCase) const {
    for (int i = 0; i < EntryCount(); ++i) {
        const char first = Entry(i).ShortText[0];
        if (IgnoreCase ? UpCase(first) == UpCase(Letter) : first == Letter) return i;
    }
    return -1;
}

std::string TXDriveComboBox::EntryText(int Index, TOwnerDrawState State) {
    const TXDriveItem& item = DriveItem(Index);
    return (State & ODS_COMBOBOXEDIT) ? item.ShortText : item.LongText;
}

void TXDriveComboBox::SetDrive(char Letter) {
    const char drive = UpCase(Letter);
    if (drive < 'A' || drive > 'Z') return;
    if (os::FolderExistsNoPrompt(DriveRoot(drive))) {
        if (ItemIndex() >= 0 && drive == UpCase(drive_)) return;
        drive_ = Letter;
        const int index = EntryOfDrive(drive);
        if (index >= 0) SetItemIndex(index);
    } else {
        // The drive has gone, or holds no medium: its item goes too, and the box shows the drive that
        // stays current (none when that has no item), as the linked folder list does.
        const int gone = FirstItemOf(drive, true);
        if (gone >= 0) RemoveEntry(gone);
        SetItemIndex(EntryOfDrive(UpCase(drive_)));
    }
    const int index = ItemIndex();
    if (index >= 0) {
        const TXDriveItem& item = DriveItem(index);
        driveText_ = item.ShortText;
        driveLongText_ = item.LongText;
        driveKind_ = item.Kind;
    } else {
        driveText_.clear();
        driveLongText_.clear();
        driveKind_ = 255;
    }
    if (DirList()) DirList()->SetDrive(drive_);
    Change();
}

void TXDriveComboBox::DeviceChange(const TMessage& Message) {
    const char letter = ChangedVolume(Message);
    if (!letter) return;
    if (Message.WParam == DBT_DEVICEARRIVAL) {
        AddDrive(DriveRoot(letter), true);
    } else {
        const int gone = FirstItemOf(letter, false);
        if (gone >= 0) {
            RemoveEntry(gone);
            if (DroppedDown()) {
                SetDroppedDown(false);
                SetDroppedDown(true);
            }
        }
    }
    UpdateDropWidth();
    const int index = ItemIndex();
    if (index >= 0) SetDrive(Items()[index][0]);
}

void TXDriveComboBox::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_DEVICECHANGE)
        DeviceChange(Message);
    else
        TDriveComboBase::Dispatch(Message);
}

void TXDriveComboBox::WndProc(TMessage& Message) {
    if (HandleAllocated() && Message.Msg == WM_CLOSE) ClearDriveItems();
    TDriveComboBase::WndProc(Message);
}
