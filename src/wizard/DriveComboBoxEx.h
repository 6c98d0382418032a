#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/ListControls.h"

class TFolderListBoxEx;

// What each entry of the drive box carries.
struct TDriveItem : TObject {
    bool IsNetwork = false;
    std::string LongText;  // shown while the list is dropped down
    std::string ShortText; // shown in the closed box
};

// The drive selector of the folder-choice dialog: the fixed, removable and network drives, each
// with a glyph, a short text when closed and a long description (kind, label, free space) when
// dropped down. Choosing a drive moves the linked folder list to its root. Follows volumes that
// arrive or go through WM_DEVICECHANGE, which the dialog forwards to Dispatch.
class TDriveComboBoxEx : public TComboBox {
public:
    explicit TDriveComboBoxEx(TComponent* AOwner);
    ~TDriveComboBoxEx() override;

    // Links the folder list both ways; null unlinks.
    void SetFolderList(TFolderListBoxEx* List);
    TFolderListBoxEx* FolderList() const { return folderList_; }
    // Selects the drive and moves the folder list to its root; letters below "A", drives whose root
    // does not exist and the drive already selected change nothing.
    void SetDrive(char Letter);
    // The selected drive, upper case; 0 when none.
    char Drive() const { return drive_; }
    // Width of the dropped list; 0 when it is as wide as the box.
    int DropWidth() const { return dropWidth_; }
    // The record of an entry.
    const TDriveItem& DriveItem(int Index) const;

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    void Notification(TComponent* AComponent) override;
    void FontChanged() override;
    void Click() override;
    virtual void DropDown();
    virtual void CloseUp();

private:
    void UpdateItemHeight();
    void BuildDriveList();
    void ClearDriveItems();
    void AddDrive(const std::string& Root);
    void UpdateDropWidth();
    void ShowTexts(bool Long);
    void DeviceChange(const TMessage& Message);
    void RemoveDrive(char Letter);

    TFolderListBoxEx* folderList_ = nullptr;
    char drive_ = 0;
    std::unique_ptr<TBitmap> localGlyph_;
    std::unique_ptr<TBitmap> networkGlyph_;
    int dropWidth_ = 0;
    // The records the entries point to, owned here.
    std::vector<std::unique_ptr<TDriveItem>> driveItems_;
};
