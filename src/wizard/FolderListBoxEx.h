#pragma once

#include <string>

#include "controls/FolderListBase.h"

class TDriveComboBoxEx;
class TLabel;

// The folder browser of the folder-choice dialog: the path of its current folder as an indented
// chain (drive root, ancestors, the folder) followed by the folder's sub-folders, each with a glyph.
// Opening an entry (double click or a typed key) makes that folder current. Keeps the linked drive
// box and the linked label (the folder shortened with "...\" to the list's width) in step.
class TFolderListBoxEx : public TFolderListBase {
public:
    explicit TFolderListBoxEx(TComponent* AOwner);
    ~TFolderListBoxEx() override;

    // Makes Path current, moving to its drive first; a folder that does not exist is never made
    // current.
    void SetDirectory(const std::string& Path);
    void SetPathLabel(TLabel* Label);
    TLabel* PathLabel() const { return pathLabel_; }
    TDriveComboBoxEx* DriveCombo() const;
    // Stores the handler and calls it once at once.
    void SetOnFolderChange(TNotifyEvent Handler);

    // The full path of an entry; "" past the last.
    std::string GetItemPath(int Index) { return EntryPath(Index); }
    using TFolderListBase::EntryKind;
    // The entry text as drawn: upper case on a volume that neither keeps nor tells apart case.
    std::string DisplayCase(const std::string& Text) const { return ShownCase(Text); }
    bool PreserveCase() const { return CasePreserved(); }
    // Opens the selected entry.
    void OpenCurrent();

    void WndProc(TMessage& Message) override;

protected:
    void ShowDirectory() override;
    void Notification(TComponent* AComponent) override;
    void DblClick() override;

private:
    int CompareFolders(const std::string& A, const std::string& B) const;

    TLabel* pathLabel_ = nullptr;
    TNotifyEvent onFolderChange_;
};
