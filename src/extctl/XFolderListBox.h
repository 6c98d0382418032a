#pragma once

#include <string>

#include "controls/FolderListBase.h"

class TEdit;
class TXDriveComboBox;

// An owner-drawn list showing one folder as a small tree: the drive root and every folder down to the
// current one, each indented a step further, then the current folder's subfolders. Opening an item
// (double click or Enter) makes that folder current. Keeps an edit (DirEdit) showing the current path
// and works with a TXDriveComboBox: a drive chosen there moves the list to its root, a folder opened
// here on another drive switches the combo.
class TXFolderListBox : public TFolderListBase {
public:
    explicit TXFolderListBox(TComponent* AOwner);
    ~TXFolderListBox() override;

    // Makes an existing folder current, else keeps the current one (or the process's current folder
    // when that has gone); rebuilds and notifies.
    void SetDirectory(const std::string& Path) { ReadDirectory(Path); }
    // Opens a folder the way the user does: moves the combo first when the folder is on another drive.
    void ChangeDirectory(const std::string& Path);
    void OpenSelected();
    void ChangeDrive(char Letter);
    // The current drive letter; "\" for a network share.
    char GetDrive() { return CurrentDrive(); }
    // The full path of an item; "" past the last.
    std::string ItemPath(int Index) { return EntryPath(Index); }
    EFolderEntry ItemKind(int Index) { return EntryKind(Index); }
    // The name as drawn: upper case on a volume that neither keeps nor tells apart case.
    std::string DisplayName(const std::string& Name) const { return ShownCase(Name); }
    using TFolderListBase::CasePreserved;

    TXDriveComboBox* DriveCombo() const;
    TEdit* DirEdit() const { return dirEdit_; }
    void SetDirEdit(TEdit* Edit);

    TNotifyEvent OnSelDirChange;

protected:
    void ShowDirectory() override;
    void Notification(TComponent* AComponent) override;
    void DblClick() override;
    void KeyPress(char& Key) override;

private:
    std::string NormalizePath(const std::string& Path) const;
    int CompareDirNames(const std::string& A, const std::string& B) const;

    TEdit* dirEdit_ = nullptr;
};

// The path as the disk spells it, without a trailing backslash; a path of fewer than 4 characters
// upper-cased; "" when a folder on the way does not exist or is hidden.
std::string FixPathCase(const std::string& Path);
// Runs of backslashes reduced to one, but for the two a network path begins with.
std::string CollapseBackslashes(const std::string& Path);
