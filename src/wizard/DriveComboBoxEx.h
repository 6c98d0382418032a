#pragma once

#include <string>

#include "controls/DriveComboBase.h"

class TFolderListBoxEx;

// What each entry of the drive box carries.
struct TDriveItem : TDriveEntry {
    bool IsNetwork = false;
};

// The drive selector of the folder-choice dialog: the fixed, removable and network drives, each
// with a glyph, a short text when closed and a long description (kind, label, free space) when
// dropped down. Choosing a drive moves the linked folder list to its root. Follows volumes that
// arrive or go through WM_DEVICECHANGE, which the dialog forwards to Dispatch.
class TDriveComboBoxEx : public TDriveComboBase {
public:
    explicit TDriveComboBoxEx(TComponent* AOwner);
    ~TDriveComboBoxEx() override;

    // Links the folder list both ways; null unlinks.
    void SetFolderList(TFolderListBoxEx* List);
    TFolderListBoxEx* FolderList() const;
    // Selects the drive and moves the folder list to its root; letters below "A", drives whose root
    // does not exist and the drive already selected change nothing.
    void SetDrive(char Letter) override;
    // Width of the dropped list; 0 when it is as wide as the box.
    using TDriveComboBase::DropWidth;
    // The record of an entry.
    const TDriveItem& DriveItem(int Index) const { return static_cast<const TDriveItem&>(Entry(Index)); }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void AddListedDrive(const std::string& Root) override;
    const TBitmap& EntryGlyph(int Index) const override { return Glyph(DriveItem(Index).IsNetwork ? 1 : 0); }
    std::string EntryText(int Index, TOwnerDrawState) override { return Items()[Index]; }
    void DropDown() override;
    void CloseUp() override;

private:
    void ShowTexts(bool Long);
    void DeviceChange(const TMessage& Message);
    void RemoveDrive(char Letter);
};
