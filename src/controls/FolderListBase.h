#pragma once

#include <initializer_list>
#include <string>

#include "controls/drivefolder/FolderChain.h"
#include "ui/Bitmap.h"
#include "ui/ListControls.h"

class TDriveComboBase;

// What the folder lists (the folder-choice dialog's and the library's) share: an owner-drawn list
// of the current folder's chain (drive root, ancestors, the folder itself), each entry indented a
// step further, then the folder's sub-folders, each with the glyph of its kind; re-reading a folder,
// moving to a drive's root, and a drive box linked both ways. How a folder is opened, and what
// shows the current path, is each list's own.
class TFolderListBase : public TListBox {
public:
    // The current folder's full path (no closing "\" but for a drive root).
    const std::string& Directory() const { return directory_; }
    // Moves to the root of the drive, when it exists; called by the linked drive box.
    void SetDrive(char Letter);
    bool CaseSensitive() const { return caseSensitive_; }

    // Raised after every folder change.
    TNotifyEvent OnChange;

protected:
    explicit TFolderListBase(TComponent* AOwner);

    // The derived constructor's last step, once CurrentGlyph is drawn: sizes the items and announces
    // the first folder.
    void Ready();
    // Draws images of the shared 16 x 16 list, one over the other, onto a transparent glyph.
    static void PaintImages(TBitmap& Glyph, std::initializer_list<int> Images);
    TBitmap& CurrentGlyph() { return currentGlyph_.Bitmap; }
    TDriveComboBase* LinkedCombo() const { return driveCombo_; }

    // Makes Path current when it is an existing folder; else keeps the current folder, or takes the
    // process's when that has gone. Rebuilds and notifies.
    void ReadDirectory(const std::string& Path);
    // Moves to the drive of a folder about to be opened, through the linked box when there is one;
    // the folder change that follows does the rebuild.
    void FollowDrive(char Letter);
    // The current drive letter; "\" for a network share.
    char CurrentDrive();
    // The full path of an entry; "" past the last.
    std::string EntryPath(int Index);
    EFolderEntry EntryKind(int Index);
    // The text as drawn: upper case on a volume that neither keeps nor tells apart case.
    std::string ShownCase(const std::string& Text) const;
    bool CasePreserved() const { return casePreserved_; }

    void BuildList();
    // Brings what shows the current path up to date; BuildList calls it when the window exists.
    virtual void ShowDirectory() = 0;
    // ShowDirectory, then OnChange.
    void NotifyChange();

    void CreateWnd() override;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    void Notification(TComponent* AComponent) override;
    void FontChanged() override;

private:
    friend class TDriveComboBase;

    // The glyph of a kind of entry; the entries' object slots point to one of these.
    struct TFolderGlyph : TObject {
        explicit TFolderGlyph(EFolderEntry K) : Kind(K) {}
        EFolderEntry Kind;
        TBitmap Bitmap;
    };
    // While set, a drive change leaves the rebuild to the folder change in progress.
    class TDriveSwitch;

    void UpdateItemHeight();

    TDriveComboBase* driveCombo_ = nullptr;
    bool switching_ = false;
    bool casePreserved_ = false;
    bool caseSensitive_ = false;
    TFolderGlyph closedGlyph_{EFolderEntry::Closed};
    TFolderGlyph openGlyph_{EFolderEntry::Open};
    TFolderGlyph currentGlyph_{EFolderEntry::Current};
    std::string directory_;
};
