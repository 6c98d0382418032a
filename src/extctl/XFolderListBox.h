#pragma once

#include <string>
#include <vector>

#include "controls/FolderChain.h"
#include "ui/Bitmap.h"
#include "ui/ListControls.h"

class TEdit;
class TXDriveComboBox;

// An owner-drawn list showing one folder as a small tree: the drive root and every folder down to the
// current one, each indented a step further, then the current folder's subfolders. Opening an item
// (double click or Enter) makes that folder current. Keeps an edit (DirEdit) showing the current path
// and works with a TXDriveComboBox: a drive chosen there moves the list to its root, a folder opened
// here on another drive switches the combo.
class TXFolderListBox : public TListBox {
public:
    explicit TXFolderListBox(TComponent* AOwner);
    ~TXFolderListBox() override;

    // The current folder's full path (no trailing backslash but for a drive root).
    const std::string& Directory() const { return directory_; }
    // Makes an existing folder current, else keeps the current one (or the process's current folder
    // when that has gone); rebuilds and notifies.
    void SetDirectory(const std::string& Path);
    // Opens a folder the way the user does: moves the combo first when the folder is on another drive.
    void ChangeDirectory(const std::string& Path);
    void OpenSelected();
    // Moves to the root of the drive; called by the linked combo.
    void SetDrive(char Letter);
    void ChangeDrive(char Letter);
    // The current drive letter; "\" for a network share.
    char GetDrive();
    // The full path of an item; "" past the last.
    std::string ItemPath(int Index);
    EFolderEntry ItemKind(int Index);
    // The name as drawn: upper case on a volume that neither keeps nor tells apart case.
    std::string DisplayName(const std::string& Name) const;

    TXDriveComboBox* DriveCombo() const { return driveCombo_; }
    TEdit* DirEdit() const { return dirEdit_; }
    void SetDirEdit(TEdit* Edit);
    bool CasePreserved() const { return casePreserved_; }
    bool CaseSensitive() const { return caseSensitive_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelDirChange;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    void Notification(TComponent* AComponent) override;
    void FontChanged() override;
    void DblClick() override;
    void KeyPress(char& Key) override;

private:
    friend class TXDriveComboBox;

    // The glyph of a kind of item; the items' object slots point to one of these.
    struct TFolderGlyph : TObject {
        explicit TFolderGlyph(EFolderEntry K) : Kind(K) {}
        EFolderEntry Kind;
        TBitmap Bitmap;
    };

    void CreateFolderGlyphs();
    void UpdateFolderItemHeight();
    void BuildList();
    void NotifyChange();
    void UpdateDirEdit();
    std::string NormalizePath(const std::string& Path) const;
    char PathDriveLetter(const std::string& Path) const;
    int CompareDirNames(const std::string& A, const std::string& B) const;
    // While set, a drive change leaves the rebuild to the folder change in progress.
    class TUpdating;

    TXDriveComboBox* driveCombo_ = nullptr;
    TEdit* dirEdit_ = nullptr;
    bool updating_ = false;
    bool casePreserved_ = false;
    bool caseSensitive_ = false;
    TFolderGlyph closedGlyph_{EFolderEntry::Closed};
    TFolderGlyph openGlyph_{EFolderEntry::Open};
    TFolderGlyph currentGlyph_{EFolderEntry::Current};
    std::string directory_;
};

// The path as the disk spells it, without a trailing backslash; a path of fewer than 4 characters
// upper-cased; "" when a folder on the way does not exist or is hidden.
std::string FixPathCase(const std::string& Path);
int CountBackslashes(const std::string& Path);
// Runs of backslashes reduced to one, but for the two a network path begins with.
std::string CollapseBackslashes(const std::string& Path);
