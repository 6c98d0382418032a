#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/ListControls.h"

class TXFolderListBox;

// What each item of the drive combo box carries.
struct TXDriveItem : TObject {
    uint8_t Kind = 0;      // 0 fixed, 1 removable, 2 network
    std::string LongText;  // shown in the dropped-down list
    std::string ShortText; // shown in the edit field; also the item's string
};

// An owner-drawn drop-down list of the machine's fixed, removable and network drives, each with its
// glyph, the letter and the volume label or network name; the dropped list adds the kind of drive
// and, for local drives, the free space. Follows volumes that arrive or go, and moves the linked
// folder list to the root of the drive chosen.
class TXDriveComboBox : public TComboBox {
public:
    explicit TXDriveComboBox(TComponent* AOwner);
    ~TXDriveComboBox() override;

    TXFolderListBox* DirList() const { return dirList_; }
    // Links the folder list both ways; null unlinks. The drive is not synchronised here.
    void SetDirList(TXFolderListBox* List);
    // Makes the drive current: selects its item and moves the folder list; a drive whose root is gone
    // loses its item.
    void SetDrive(char Letter);
    char Drive() const { return drive_; }
    int DropDownWidth() const { return dropDownWidth_; }
    // The selected item's texts and kind; "", "" and 255 when none is selected.
    const std::string& DriveText() const { return driveText_; }
    const std::string& DriveLongText() const { return driveLongText_; }
    uint8_t DriveKind() const { return driveKind_; }
    const TXDriveItem& DriveItem(int Index) const;
    // The glyph of a kind of drive (0 fixed, 1 removable, 2 network).
    const TBitmap& KindBitmap(int Kind) const { return *bitmaps_.at(static_cast<size_t>(Kind)); }

    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    void Notification(TComponent* AComponent) override;
    void Dispatch(TMessage& Message) override;
    void Click() override;

private:
    void BuildDriveList();
    void AddDrive(const std::string& Root, bool Ordered);
    void ClearDriveItems();
    void RemoveItem(int Index);
    int FirstItemOf(char Letter, bool IgnoreCase) const;
    void UpdateDropDownWidth();
    void UpdateDriveItemHeight();
    void LoadDriveBitmaps();
    void DeviceChange(const TMessage& Message);
    void FontChanged() override;

    TXFolderListBox* dirList_ = nullptr;
    char drive_ = 0;
    std::vector<std::unique_ptr<TBitmap>> bitmaps_;
    int dropDownWidth_ = 0;
    std::string driveText_;
    std::string driveLongText_;
    uint8_t driveKind_ = 255;
    // The records the items point to, owned here in the items' order.
    std::vector<std::unique_ptr<TXDriveItem>> driveItems_;
};
