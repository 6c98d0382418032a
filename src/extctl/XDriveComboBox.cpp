#include "extctl/XDriveComboBox.h"

#include <dbt.h>

#include <algorithm>

#include "controls/DriveTexts.h"
#include "controls/FontMetrics.h"
#include "extctl/XFolderListBox.h"
#include "messages/TextLang.h"
#include "os/Error.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/Exception.h"
#include "ui/Application.h"

namespace {

const char* const DriveBitmapNames[3] = {"DRVFIXED", "DRVRVMBL", "DRVNTWRK"};

// The cursor BeginWait replaced, shared by every box.
TCursor SavedCursor = crArrow;

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string RootOf(char letter) {
    return std::string(1, letter) + ":\\";
}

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

} // namespace

TXDriveComboBox::TXDriveComboBox(TComponent* AOwner) : TComboBox(AOwner) {
    SetStyle(csOwnerDrawFixed);
    LoadDriveBitmaps();
    const std::string current = os::CurrentFolder();
    // A network current folder (\\srv\share) gives no drive.
    drive_ = current.empty() || current[0] == '\\' ? '\0' : current[0];
    UpdateDriveItemHeight();
}

TXDriveComboBox::~TXDriveComboBox() {
    SetDirList(nullptr);
    ClearDriveItems();
}

void TXDriveComboBox::LoadDriveBitmaps() {
    for (const char* name : DriveBitmapNames) {
        auto bitmap = std::make_unique<TBitmap>();
        // A program without the glyphs draws none.
        try {
            bitmap->LoadFromResourceName(GetModuleHandleW(nullptr), name);
        } catch (const Exception&) {
        }
        // The colour of the bottom-left pixel is left out when the glyph is drawn.
        bitmap->SetTransparent(true);
        bitmaps_.push_back(std::move(bitmap));
    }
}

void TXDriveComboBox::UpdateDriveItemHeight() {
    int h = GetFontHeight(Font()) + 2;
    if (h < bitmaps_[0]->Height()) h = bitmaps_[0]->Height() + 2;
    SetItemHeight(h);
}

void TXDriveComboBox::SetDirList(TXFolderListBox* List) {
    if (dirList_) dirList_->driveCombo_ = nullptr;
    dirList_ = List;
    if (dirList_) dirList_->driveCombo_ = this;
}

const TXDriveItem& TXDriveComboBox::DriveItem(int Index) const {
    return *driveItems_.at(static_cast<size_t>(Index));
}

void TXDriveComboBox::CreateWnd() {
    TComboBox::CreateWnd();
    BuildDriveList();
    SetDrive(drive_);
}

void TXDriveComboBox::ClearDriveItems() {
    Items().Clear();
    SetItemIndex(-1);
    driveItems_.clear();
}

void TXDriveComboBox::BuildDriveList() {
    ClearDriveItems();
    const uint32_t mask = os::LogicalDrives();
    for (int n = 0; n < 26; ++n) {
        if (!(mask & (1u << n))) continue;
        const char letter = static_cast<char>('A' + n);
        if (!IsSubstDrive(letter)) AddDrive(RootOf(letter), false);
    }
    UpdateDropDownWidth();
}

void TXDriveComboBox::AddDrive(const std::string& Root, bool Ordered) {
    std::unique_ptr<TWaitCursor> wait;
    if (Ordered) wait = std::make_unique<TWaitCursor>();
    const char letter = Root[0];
    EDriveWord word;
    uint8_t kind;
    std::string label;
    uint32_t error = 0;
    switch (os::DriveKindOf(Root)) {
    case os::DriveKind::Fixed:
        word = edw_Local;
        kind = 0;
        label = VolumeLabelText(letter, &error);
        break;
    case os::DriveKind::Removable:
        word = edw_Removable;
        kind = 1;
        label = VolumeLabelText(letter, &error);
        break;
    case os::DriveKind::Remote:
        word = edw_Network;
        kind = 2;
        label = NetworkNameText(letter);
        break;
    default:
        // Optical drives, RAM disks and drives the system cannot tell are not offered.
        return;
    }
    // A removable drive without its medium is not offered either.
    if (error == os::kErrorNotReady) return;
    const TDriveTexts texts = DriveEntryTexts(letter, word, label, TextLangIndex);
    auto item = std::make_unique<TXDriveItem>();
    item->Kind = kind;
    item->ShortText = texts.ShortText;
    item->LongText = texts.LongText;
    if (word != edw_Network && error == 0)
        item->LongText += FreeSpaceLeadIns[TextLangIndex == 0 ? 0 : 1] + FreeSpaceText(Root);
    int at = Items().Count();
    if (Ordered && at > 0) {
        const auto greater = std::find_if(driveItems_.begin(), driveItems_.end(), [&](const auto& other) {
            return other->ShortText.compare(item->ShortText) > 0;
        });
        at = static_cast<int>(greater - driveItems_.begin());
    }
    const int selected = ItemIndex();
    Items().InsertObject(at, item->ShortText, item.get());
    driveItems_.insert(driveItems_.begin() + at, std::move(item));
    // The same drive stays selected when the new one lands before it.
    if (selected >= at) SetItemIndex(selected + 1);
}

void TXDriveComboBox::RemoveItem(int Index) {
    const int selected = ItemIndex();
    Items().Delete(Index);
    driveItems_.erase(driveItems_.begin() + Index);
    SetItemIndex(selected >= Index ? selected - 1 : selected);
}

int TXDriveComboBox::FirstItemOf(char Letter, bool IgnoreCase) const {
    for (int i = 0; i < static_cast<int>(driveItems_.size()); ++i) {
        const char first = driveItems_[static_cast<size_t>(i)]->ShortText[0];
        if (IgnoreCase ? UpCase(first) == UpCase(Letter) : first == Letter) return i;
    }
    return -1;
}

void TXDriveComboBox::UpdateDropDownWidth() {
    dropDownWidth_ = 0;
    if (!HandleAllocated()) return;
    int widest = 0;
    for (const auto& item : driveItems_)
        widest = std::max(widest, GetTextWidth(Font(), item->LongText) + 8 + bitmaps_[0]->Width());
    dropDownWidth_ = widest > Width() ? widest : 0;
}

void TXDriveComboBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < static_cast<int>(driveItems_.size())) {
        const TXDriveItem& item = DriveItem(Index);
        const std::string& text = (State & ODS_COMBOBOXEDIT) ? item.ShortText : item.LongText;
        const TBitmap& glyph = KindBitmap(item.Kind);
        int w = 0;
        if (!glyph.Empty()) {
            w = glyph.Width();
            canvas.Draw(Rect.left + 2, (Rect.top + Rect.bottom - glyph.Height()) / 2, glyph);
        }
        RECT r = Rect;
        r.left = Rect.left + w + 6;
        canvas.TextRect(r, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if ((State & ODS_FOCUS) && !(State & ODS_COMBOBOXEDIT)) canvas.DrawFocusRect(Rect);
}

void TXDriveComboBox::Click() {
    TComboBox::Click();
    const int index = ItemIndex();
    if (index >= 0) SetDrive(Items()[index][0]);
}

void TXDriveComboBox::SetDrive(char Letter) {
    const char drive = UpCase(Letter);
    if (drive < 'A' || drive > 'Z') return;
    if (os::FolderExistsNoPrompt(RootOf(drive))) {
        if (ItemIndex() >= 0 && drive == UpCase(drive_)) return;
        drive_ = Letter;
        for (int i = 0; i < Items().Count(); ++i) {
            const std::string& s = Items()[i];
            if (s.size() >= 2 && UpCase(s[0]) == drive && s[1] == ':') {
                SetItemIndex(i);
                break;
            }
        }
    } else {
        // The drive has gone, or holds no medium: its item goes too.
        const int gone = FirstItemOf(drive, true);
        if (gone >= 0) RemoveItem(gone);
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
    if (dirList_) dirList_->SetDrive(drive_);
    Change();
}

void TXDriveComboBox::DeviceChange(const TMessage& Message) {
    if (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE) return;
    if (!Message.LParam) return;
    const auto& header = *reinterpret_cast<const DEV_BROADCAST_HDR*>(Message.LParam);
    if (header.dbch_devicetype != DBT_DEVTYP_VOLUME) return;
    const char letter =
        DriveFromUnitMask(reinterpret_cast<const DEV_BROADCAST_VOLUME*>(Message.LParam)->dbcv_unitmask);
    if (Message.WParam == DBT_DEVICEARRIVAL) {
        AddDrive(RootOf(letter), true);
    } else {
        const int gone = FirstItemOf(letter, false);
        if (gone >= 0) {
            RemoveItem(gone);
            if (DroppedDown()) {
                SetDroppedDown(false);
                SetDroppedDown(true);
            }
        }
    }
    UpdateDropDownWidth();
    const int index = ItemIndex();
    if (index >= 0) SetDrive(Items()[index][0]);
}

void TXDriveComboBox::FontChanged() {
    TComboBox::FontChanged();
    UpdateDriveItemHeight();
    if (HandleAllocated()) RecreateWnd();
    UpdateDropDownWidth();
}

void TXDriveComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_DEVICECHANGE:
        DeviceChange(Message);
        return;
    case CN_BASE + WM_COMMAND:
        TComboBox::Dispatch(Message);
        switch (HIWORD(Message.WParam)) {
        case CBN_SELCHANGE:
            Click();
            break;
        case CBN_DROPDOWN:
            SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropDownWidth_), 0);
            break;
        case CBN_CLOSEUP:
            SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Width()), 0);
            break;
        default:
            break;
        }
        return;
    default:
        break;
    }
    TComboBox::Dispatch(Message);
}

void TXDriveComboBox::WndProc(TMessage& Message) {
    if (HandleAllocated()) {
        switch (Message.Msg) {
        case WM_CLOSE:
        case WM_DESTROY:
            ClearDriveItems();
            break;
        case WM_CTLCOLORLISTBOX: {
            // A list wider than the box opens leftwards, flush with the box's right edge.
            RECT box, list;
            HWND listWindow = reinterpret_cast<HWND>(Message.LParam);
            GetWindowRect(Handle(), &box);
            GetWindowRect(listWindow, &list);
            if (box.right != list.right)
                MoveWindow(listWindow, list.left - (list.right - box.right), list.top, list.right - list.left,
                           list.bottom - list.top, TRUE);
            break;
        }
        default:
            break;
        }
    }
    TComboBox::WndProc(Message);
}

void TXDriveComboBox::Notification(TComponent* AComponent) {
    TComboBox::Notification(AComponent);
    if (AComponent == dirList_) dirList_ = nullptr;
}
