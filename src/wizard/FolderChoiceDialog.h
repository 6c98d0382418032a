#pragma once

#include <memory>
#include <string>

class TForm;
class TDriveComboBoxEx;
class TFolderListBoxEx;
class TEdit;
class TObject;

// The modal dialog in which the destination page's user picks the parent folder of the
// installation and the program-folder name. Built in code, used once and destroyed.
class FolderChoiceDialog {
public:
    FolderChoiceDialog();
    ~FolderChoiceDialog();
    FolderChoiceDialog(const FolderChoiceDialog&) = delete;
    FolderChoiceDialog& operator=(const FolderChoiceDialog&) = delete;

    // Shows the dialog on Path with FolderName in the name edit. Returns the chosen folder and sets
    // FolderName to the trimmed edited name when the user chooses; "" and FolderName unchanged when
    // the dialog is cancelled or closed.
    std::string Execute(const std::string& Path, std::string& FolderName);

    // The window while the dialog exists (tests drive it).
    TForm* DialogForm() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
