#include "controls/DriveComboBase.h"

#include <dbt.h>

#include <algorithm>

#include "controls/FolderListBase.h"
#include "controls/FontMetrics.h"
#include "controls/drivefolder/DriveTexts.h"
#include "os/FileSystem.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Exception.h"

TDriveComboBase::TDriveComboBase(TComponent* AOwner, std::initializer_list<const char*> GlyphNames,
                                 EGlyphs Need)
    : TComboBox(AOwner) {
    SetStyle(csOwnerDrawFixed);
    for (const char* name : GlyphNames) {
        auto glyph = std::make_unique<TBitmap>();
        try {
            glyph->LoadFromResourceName(GetModuleHandleW(nullptr), name);
        } catch (const Exception&) {
            if (Need == EGlyphs::Required) throw;
        }
        // The colour of the bottom-left pixel is left out when the glyph is drawn.
        glyph->SetTransparent(true);
        glyphs_.push_back(std::move(glyph));
    }
    const std::string current = os::CurrentFolder();
    // A network current folder (\\srv\share) gives no drive.
    drive_ = current.empty() || current[0] == '\\' ? '\0' : current[0];
    UpdateItemHeight();
}

TDriveComboBase::TDriveComboBase(HWND ParentWindow, size_t GlyphCount) : TComboBox(nullptr) {
    SetParentWindow(ParentWindow);
    for (size_t i = 0; i < GlyphCount; ++i) glyphs_.push_back(std::make_unique<TBitmap>());
}

TDriveComboBase::~TDriveComboBase() {
    LinkFolderList(nullptr);
}

void TDriveComboBase::UpdateItemHeight() {
    int h = GetFontHeight(Font()) + 2;
    if (h < Glyph(0).Height()) h = Glyph(0).Height() + 2;
    SetItemHeight(h);
}

void TDriveComboBase::LinkFolderList(TFolderListBase* List) {
    if (folderList_) {
        folderList_->driveCombo_ = nullptr;
        RemoveFreeNotification(folderList_);
    }
    folderList_ = List;
    if (folderList_) {
        folderList_->driveCombo_ = this;
        // The two may stand on different forms: whichever goes first is forgotten by the other.
        folderList_->FreeNotification(this);
    }
}

void TDriveComboBase::ClearDriveItems() {
    Items().Clear();
    SetItemIndex(-1);
    entries_.clear();
}

void TDriveComboBase::BuildDriveList() {
    ClearDriveItems();
    for (char letter : ListedDriveLetters()) AddListedDrive(DriveRoot(letter));
    UpdateDropWidth();
}

void TDriveComboBase::InsertEntry(int At, std::unique_ptr<TDriveEntry> Item) {
    const int selected = ItemIndex();
    Items().InsertObject(At, Item->ShortText, Item.get());
    entries_.insert(entries_.begin() + At, std::move(Item));
    if (selected >= At) SetItemIndex(selected + 1);
}

void TDriveComboBase::RemoveEntry(int Index) {
    const int selected = ItemIndex();
    Items().Delete(Index);
    entries_.erase(entries_.begin() + Index);
    SetItemIndex(selected >= Index ? selected - 1 : selected);
}

int TDriveComboBase::EntryOfDrive(char Drive) {
    for (int i = 0; i < EntryCount(); ++i) {
        const std::string& s = Entry(i).ShortText;
        if (s.size() >= 2 && UpCase(s[0]) == Drive && s[1] == ':') return i;
    }
    return -1;
}

void TDriveComboBase::UpdateDropWidth() {
    dropWidth_ = 0;
    if (!HandleAllocated()) return;
    int widest = 0;
    for (const auto& entry : entries_)
        widest = std::max(widest, GetTextWidth(Font(), entry->LongText) + 8 + Glyph(0).Width());
    dropWidth_ = widest > Width() ? widest : 0;
}

char TDriveComboBase::ChangedVolume(const TMessage& Message) {
    if (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE) return '\0';
    if (!Message.LParam) return '\0';
    const auto& header = *reinterpret_cast<const DEV_BROADCAST_HDR*>(Message.LParam);
    if (header.dbch_devicetype != DBT_DEVTYP_VOLUME) return '\0';
    return DriveFromUnitMask(reinterpret_cast<const DEV_BROADCAST_VOLUME*>(Message.LParam)->dbcv_unitmask);
}

void TDriveComboBase::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < EntryCount()) {
        const TBitmap& glyph = EntryGlyph(Index);
        RECT text = Rect;
        text.left = Rect.left + blankGlyphWidth_ + 6;
        if (!glyph.Empty()) {
            canvas.Draw(Rect.left + 2, (Rect.top + Rect.bottom - glyph.Height()) / 2, glyph);
            text.left = Rect.left + glyph.Width() + 6;
        }
        canvas.TextRect(text, EntryText(Index, State), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if ((State & ODS_FOCUS) && !(State & ODS_COMBOBOXEDIT)) canvas.DrawFocusRect(Rect);
}

void TDriveComboBase::DropDown() {
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropWidth_), 0);
}

void TDriveComboBase::CloseUp() {
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Width()), 0);
}

void TDriveComboBase::Click() {
    TComboBox::Click();
    const int index = ItemIndex();
    if (index >= 0) SetDrive(EntryDrive(index));
}

void TDriveComboBase::Select() {
    if (OnSelect) OnSelect(this);
}

void TDriveComboBase::Dispatch(TMessage& Message) {
    TComboBox::Dispatch(Message);
    if (Message.Msg != CN_BASE + WM_COMMAND) return;
    switch (HIWORD(Message.WParam)) {
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    default:
        break;
    }
}

void TDriveComboBase::WndProc(TMessage& Message) {
    if (HandleAllocated()) {
        switch (Message.Msg) {
        case WM_DESTROY:
            ClearDriveItems();
            break;
        case WM_CTLCOLORLISTBOX: {
            // A list wider than the box opens leftwards, flush with the box's right edge; the list
            // keeps the system's colours.
            RECT box, list;
            HWND listWindow = reinterpret_cast<HWND>(Message.LParam);
            GetWindowRect(Handle(), &box);
            GetWindowRect(listWindow, &list);
            if (box.right != list.right)
                MoveWindow(listWindow, list.left - (list.right - box.right), list.top, list.right - list.left,
                           list.bottom - list.top, TRUE);
            return;
        }
        default:
            break;
        }
    }
    TComboBox::WndProc(Message);
}

void TDriveComboBase::Notification(TComponent* AComponent) {
    TComboBox::Notification(AComponent);
    if (AComponent == folderList_) folderList_ = nullptr;
}

void TDriveComboBase::FontChanged() {
    TComboBox::FontChanged();
    UpdateItemHeight();
    RecreateWnd();
    UpdateDropWidth();
}
