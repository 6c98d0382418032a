#include "wizard/FolderListBoxEx.h"

#include <utility>

#include "controls/FontMetrics.h"
#include "os/FileSystem.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"
#include "ui/Label.h"
#include "wizard/DriveComboBoxEx.h"

TFolderListBoxEx::TFolderListBoxEx(TComponent* AOwner) : TFolderListBase(AOwner) {
    CurrentGlyph().LoadFromResourceName(GetModuleHandleW(nullptr), "ACURFLDR");
    CurrentGlyph().SetTransparent(true);
    Ready();
}

TFolderListBoxEx::~TFolderListBoxEx() = default;

TDriveComboBoxEx* TFolderListBoxEx::DriveCombo() const {
    // Only a TDriveComboBoxEx links itself to this list.
    return static_cast<TDriveComboBoxEx*>(LinkedCombo());
}

void TFolderListBoxEx::OpenCurrent() {
    SetDirectory(GetItemPath(ItemIndex()));
}

void TFolderListBoxEx::DblClick() {
    TFolderListBase::DblClick();
    OpenCurrent();
}

void TFolderListBoxEx::WndProc(TMessage& Message) {
    TFolderListBase::WndProc(Message);
    // Every typed character opens the entry the list's own search has just selected.
    if (Message.Msg == WM_CHAR && HandleAllocated()) OpenCurrent();
}

int TFolderListBoxEx::CompareFolders(const std::string& A, const std::string& B) const {
    return CaseSensitive() ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

void TFolderListBoxEx::SetDirectory(const std::string& Given) {
    // A folder given with a closing separator (as the destination page keeps its parent folder) is
    // the same folder, shown by its name; a root keeps its separator.
    std::string path = Given;
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    if (path.empty() || CompareFolders(path, Directory()) == 0) return;
    const std::string current = os::CurrentFolder();
    FollowDrive(PathDriveLetter(path, current.empty() ? '\0' : current[0], CurrentDrive()));
    ReadDirectory(path);
}

void TFolderListBoxEx::ShowDirectory() {
    if (pathLabel_) {
        pathLabel_->SetWidth(Width());
        const TFont& font = pathLabel_->Font();
        pathLabel_->SetCaption(MinimizeName(
            Directory(), [&font](const std::string& s) { return GetTextWidth(font, s); }, Width()));
    }
    if (onFolderChange_) onFolderChange_(this);
}

void TFolderListBoxEx::SetPathLabel(TLabel* Label) {
    pathLabel_ = Label;
    // The label may stand on another form: its going must reach this list.
    if (pathLabel_) pathLabel_->FreeNotification(this);
    ShowDirectory();
}

void TFolderListBoxEx::SetOnFolderChange(TNotifyEvent Handler) {
    onFolderChange_ = std::move(Handler);
    if (onFolderChange_) onFolderChange_(this);
}

void TFolderListBoxEx::Notification(TComponent* AComponent) {
    TFolderListBase::Notification(AComponent);
    if (AComponent == pathLabel_) pathLabel_ = nullptr;
}
