#pragma once

#include <cstdint>
#include <string>

#include "controls/DriveComboBase.h"

class TXFolderListBox;

// What each item of the drive combo box carries.
struct TXDriveItem : TDriveEntry {
    uint8_t Kind = 0; // 0 fixed, 1 removable, 2 network
};

// An owner-drawn drop-down list of the machine's fixed, removable and network drives, each with its
// glyph, the letter and the volume label or network name; the dropped list adds the kind of drive
// and, for local drives, the free space. Follows volumes that arrive or go, and moves the linked
// folder list to the root of the drive chosen.
class TXDriveComboBox : public TDriveComboBase {
public:
    explicit TXDriveComboBox(TComponent* AOwner);
    // In a window of another program: a plain drop-down without glyphs and with no drive yet.
    explicit TXDriveComboBox(HWND ParentWindow);
    ~TXDriveComboBox() override;

    TXFolderListBox* DirList() const;
    // Links the folder list both ways; null unlinks. The drive is not synchronised here.
    void SetDirList(TXFolderListBox* List);
    // Makes the drive current: selects its item and moves the folder list; a drive whose root is gone
    // loses its item.
    void SetDrive(char Letter) override;
    int DropDownWidth() const { return DropWidth(); }
    // The selected item's texts and kind; "", "" and 255 when none is selected.
    const std::string& DriveText() const { return driveText_; }
    const std::string& DriveLongText() const { return driveLongText_; }
    uint8_t DriveKind() const { return driveKind_; }
    const TXDriveItem& DriveItem(int Index) const { return static_cast<const TXDriveItem&>(Entry(Index)); }
    // The glyph of a kind of drive (0 fixed, 1 removable, 2 network).
    const TBitmap& KindBitmap(int Kind) const { return Glyph(Kind); }

    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void AddListedDrive(const std::string& Root) override { AddDrive(Root, false); }
    const TBitmap& EntryGlyph(int Index) const override { return KindBitmap(DriveItem(Index).Kind); }
    std::string EntryText(int Index, TOwnerDrawState State) override;
    void Dispatch(TMessage& Message) override;

private:
    void AddDrive(const std::string& Root, bool Ordered);
    int FirstItemOf(char Letter, bool IgnoreCase) const;
    void DeviceChange(const TMessage& Message);

    std::string driveText_;
    std::string driveLongText_;
    uint8_t driveKind_ = 255;
};
