#include "wizard/DriveComboBoxEx.h"

#include <dbt.h>

#include <algorithm>

#include "controls/DriveTexts.h"
#include "controls/FontMetrics.h"
#include "messages/TextLang.h"
#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "wizard/FolderListBoxEx.h"

namespace {

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string RootOf(char letter) {
    return std::string(1, letter) + ":\\";
}

} // namespace

TDriveComboBoxEx::TDriveComboBoxEx(TComponent* AOwner) : TComboBox(AOwner) {
    SetStyle(csOwnerDrawFixed);
    localGlyph_ = std::make_unique<TBitmap>();
    localGlyph_->LoadFromResourceName(GetModuleHandleW(nullptr), "DNORMAL");
    localGlyph_->SetTransparent(true);
    networkGlyph_ = std::make_unique<TBitmap>();
    networkGlyph_->LoadFromResourceName(GetModuleHandleW(nullptr), "DNETWORK");
    networkGlyph_->SetTransparent(true);
    const std::string current = os::CurrentFolder();
    // A network current folder (\\srv\share) gives no drive.
    drive_ = current.empty() || current[0] == '\\' ? '\0' : current[0];
    UpdateItemHeight();
}

TDriveComboBoxEx::~TDriveComboBoxEx() {
    SetFolderList(nullptr);
}

void TDriveComboBoxEx::UpdateItemHeight() {
    int h = GetFontHeight(Font()) + 2;
    if (localGlyph_ && h < localGlyph_->Height()) h = localGlyph_->Height() + 2;
    SetItemHeight(h);
}

void TDriveComboBoxEx::SetFolderList(TFolderListBoxEx* List) {
    if (folderList_) folderList_->driveCombo_ = nullptr;
    folderList_ = List;
    if (folderList_) folderList_->driveCombo_ = this;
}

const TDriveItem& TDriveComboBoxEx::DriveItem(int Index) const {
    return *driveItems_.at(static_cast<size_t>(Index));
}

void TDriveComboBoxEx::CreateWnd() {
    TComboBox::CreateWnd();
    BuildDriveList();
    const char drive = drive_;
    drive_ = '\0';
    SetDrive(drive);
}

void TDriveComboBoxEx::ClearDriveItems() {
    Items().Clear();
    SetItemIndex(-1);
    driveItems_.clear();
}

void TDriveComboBoxEx::BuildDriveList() {
    ClearDriveItems();
    const uint32_t mask = os::LogicalDrives();
    for (int n = 0; n < 26; ++n) {
        if (!(mask & (1u << n))) continue;
        const char letter = static_cast<char>('A' + n);
        if (IsSubstDrive(letter)) continue;
        AddDrive(RootOf(letter));
    }
    UpdateDropWidth();
}

void TDriveComboBoxEx::AddDrive(const std::string& Root) {
    const char letter = Root[0];
    EDriveWord kind;
    std::string label;
    switch (os::DriveKindOf(Root)) {
    case os::DriveKind::Removable:
        kind = edw_Removable;
        label = VolumeLabelText(letter);
        break;
    case os::DriveKind::Fixed:
        kind = edw_Local;
        label = VolumeLabelText(letter);
        break;
    case os::DriveKind::Remote:
        kind = edw_Network;
        label = NetworkNameText(letter);
        break;
    default:
        // CD-ROMs, RAM disks and drives the system cannot tell are not offered.
        return;
    }
    TDriveTexts texts = DriveEntryTexts(letter, kind, label, TextLangIndex);
    // The dialog's box words its free space in Russian whatever the language.
    if (kind != edw_Network) texts.LongText += FreeSpaceLeadIns[1] + FreeSpaceText(Root);
    auto item = std::make_unique<TDriveItem>();
    item->IsNetwork = kind == edw_Network;
    item->LongText = texts.LongText;
    item->ShortText = texts.ShortText;
    Items().AddObject(item->ShortText, item.get());
    driveItems_.push_back(std::move(item));
}

void TDriveComboBoxEx::UpdateDropWidth() {
    dropWidth_ = 0;
    if (!HandleAllocated()) return;
    int widest = 0;
    for (const auto& item : driveItems_)
        widest = std::max(widest, GetTextWidth(Font(), item->LongText) + 8 + localGlyph_->Width());
    dropWidth_ = Width() >= widest ? 0 : widest;
}

void TDriveComboBoxEx::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < Items().Count()) {
        const TBitmap& glyph = DriveItem(Index).IsNetwork ? *networkGlyph_ : *localGlyph_;
        RECT text = Rect;
        text.left = Rect.left + 22;
        if (!glyph.Empty()) {
            canvas.Draw(Rect.left + 2, (Rect.top + Rect.bottom - glyph.Height()) / 2, glyph);
            text.left = Rect.left + glyph.Width() + 6;
        }
        const std::u16string wide = Cp1251ToUtf16(Items()[Index]);
        HDC dc = canvas.Handle();
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, reinterpret_cast<const wchar_t*>(wide.c_str()), static_cast<int>(wide.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if ((State & ODS_FOCUS) && !(State & ODS_COMBOBOXEDIT)) canvas.DrawFocusRect(Rect);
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
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropWidth_), 0);
    ShowTexts(true);
}

void TDriveComboBoxEx::CloseUp() {
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Width()), 0);
    ShowTexts(false);
}

void TDriveComboBoxEx::Click() {
    TComboBox::Click();
    const int index = ItemIndex();
    if (index >= 0) SetDrive(Items()[index][0]);
}

void TDriveComboBoxEx::SetDrive(char Letter) {
    const char drive = UpCase(Letter);
    if (drive < 'A') return;
    if (!os::FolderExistsNoPrompt(RootOf(drive))) return;
    if (ItemIndex() >= 0 && drive == UpCase(drive_)) return;
    drive_ = drive;
    int index = -1;
    for (int i = 0; i < Items().Count() && index < 0; ++i) {
        const std::string& s = Items()[i];
        if (s.size() >= 2 && UpCase(s[0]) == drive_ && s[1] == ':') index = i;
    }
    // A drive the box does not list (a CD-ROM the list was moved to) leaves no entry selected,
    // rather than showing another drive.
    SetItemIndex(index);
    if (folderList_) folderList_->SetDrive(drive_);
    Change();
}

void TDriveComboBoxEx::RemoveDrive(char Letter) {
    const int current = ItemIndex();
    for (int i = 0; i < Items().Count(); ++i) {
        if (Items()[i][0] != Letter) continue;
        Items().Delete(i);
        driveItems_.erase(driveItems_.begin() + i);
        SetItemIndex(current >= i ? current - 1 : current);
        return;
    }
}

void TDriveComboBoxEx::DeviceChange(const TMessage& Message) {
    if ((Message.WParam | 4) != DBT_DEVICEREMOVECOMPLETE || !Message.LParam) return;
    const auto& header = *reinterpret_cast<const DEV_BROADCAST_HDR*>(Message.LParam);
    if (header.dbch_devicetype != DBT_DEVTYP_VOLUME) return;
    const char letter =
        DriveFromUnitMask(reinterpret_cast<const DEV_BROADCAST_VOLUME*>(Message.LParam)->dbcv_unitmask);
    if (letter > 'Z') return;
    if (Message.WParam == DBT_DEVICEREMOVECOMPLETE)
        RemoveDrive(letter);
    else
        AddDrive(RootOf(letter));
    UpdateDropWidth();
    const int index = ItemIndex();
    if (index >= 0)
        SetDrive(Items()[index][0]);
    else
        drive_ = '\0'; // the selected drive went: none is selected until the user picks one
}

void TDriveComboBoxEx::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_DEVICECHANGE:
        DeviceChange(Message);
        break;
    case CN_BASE + WM_COMMAND:
        TComboBox::Dispatch(Message);
        switch (HIWORD(Message.WParam)) {
        case CBN_SELCHANGE:
            Click();
            break;
        case CBN_DROPDOWN:
            DropDown();
            break;
        case CBN_CLOSEUP:
            CloseUp();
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

void TDriveComboBoxEx::FontChanged() {
    TComboBox::FontChanged();
    UpdateItemHeight();
    RecreateWnd();
    UpdateDropWidth();
}

void TDriveComboBoxEx::WndProc(TMessage& Message) {
    if (HandleAllocated()) {
        switch (Message.Msg) {
        case WM_DESTROY:
            ClearDriveItems();
            break;
        case WM_CTLCOLORLISTBOX: {
            // The dropped list, wider than the box, lines up with the box's right edge.
            RECT box, list;
            HWND listWindow = reinterpret_cast<HWND>(Message.LParam);
            GetWindowRect(Handle(), &box);
            GetWindowRect(listWindow, &list);
            if (box.right != list.right)
                MoveWindow(listWindow, list.left + box.right - list.right, list.top, list.right - list.left,
                           list.bottom - list.top, TRUE);
            break;
        }
        default:
            break;
        }
    }
    TComboBox::WndProc(Message);
}

void TDriveComboBoxEx::Notification(TComponent* AComponent) {
    TComboBox::Notification(AComponent);
    if (AComponent == folderList_) folderList_ = nullptr;
}
