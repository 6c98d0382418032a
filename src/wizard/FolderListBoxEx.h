#pragma once

#include <memory>
#include <string>

#include "ui/Bitmap.h"
#include "ui/ListControls.h"
#include "controls/FolderChain.h"

class TDriveComboBoxEx;
class TLabel;

// The folder browser of the folder-choice dialog: the path of its current folder as an indented
// chain (drive root, ancestors, the folder) followed by the folder's sub-folders, each with a glyph.
// Opening an entry (double click or a typed key) makes that folder current. Keeps the linked drive
// box and the linked label (the folder shortened with "...\" to the list's width) in step.
class TFolderListBoxEx : public TListBox {
public:
    explicit TFolderListBoxEx(TComponent* AOwner);
    ~TFolderListBoxEx() override;

    // The current folder: a full path such as C:\ or C:\A\B.
    const std::string& Directory() const { return directory_; }
    // Makes Path current, moving to its drive first; a folder that does not exist is never made
    // current.
    void SetDirectory(const std::string& Path);
    // Moves to the root of the drive; called by the linked drive box.
    void SetDrive(char Letter);
    void SetPathLabel(TLabel* Label);
    TLabel* PathLabel() const { return pathLabel_; }
    TDriveComboBoxEx* DriveCombo() const { return driveCombo_; }
    // Stores the handler and calls it once at once.
    void SetOnFolderChange(TNotifyEvent Handler);

    // The full path of an entry; "" past the last.
    std::string GetItemPath(int Index);
    EFolderEntry EntryKind(int Index);
    // The entry text as drawn: upper case on a volume that neither keeps nor tells apart case.
    std::string DisplayCase(const std::string& Text) const;
    bool PreserveCase() const { return preserveCase_; }
    bool CaseSensitive() const { return caseSensitive_; }
    // Opens the selected entry.
    void OpenCurrent();

    // Raised after every folder change.
    TNotifyEvent OnChange;

    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    void Notification(TComponent* AComponent) override;
    void FontChanged() override;
    void DblClick() override;

private:
    friend class TDriveComboBoxEx;

    // The glyph of a kind of entry; the entries' object slots point to one of these.
    struct TFolderGlyph : TObject {
        explicit TFolderGlyph(EFolderEntry K) : Kind(K) {}
        EFolderEntry Kind;
        TBitmap Bitmap;
    };

    void UpdateItemHeight();
    void BuildList();
    void FolderChanged();
    void UpdatePathLabel();
    void ReadDirectory(const std::string& Path);
    char DriveLetter();
    int CompareFolders(const std::string& A, const std::string& B) const;
    void CopyImage(TBitmap& Glyph, int Image);
    // While set, a drive change leaves the rebuild to the folder change in progress.
    class TInSetDirectory;

    TDriveComboBoxEx* driveCombo_ = nullptr;
    TLabel* pathLabel_ = nullptr;
    bool inSetDirectory_ = false;
    bool preserveCase_ = false;
    bool caseSensitive_ = false;
    TFolderGlyph closedGlyph_{EFolderEntry::Closed};
    TFolderGlyph openGlyph_{EFolderEntry::Open};
    TFolderGlyph currentGlyph_{EFolderEntry::Current};
    std::string directory_;
    TNotifyEvent onFolderChange_;
};
