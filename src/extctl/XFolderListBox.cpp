#include "extctl/XFolderListBox.h"

#include <vector>

#include "controls/core/ImageNumbers.h"
#include "extctl/XDriveComboBox.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"
#include "ui/Edit.h"

namespace {

// The full form of a path, "." and ".." resolved against the process's current folder.
std::string ExpandFileName(const std::string& Path) {
    wchar_t full[4096];
    const DWORD n = GetFullPathNameW(os::Wide(Path).c_str(), 4096, full, nullptr);
    if (n == 0 || n >= 4096) return Path;
    return os::Narrow(full, n);
}

} // namespace

std::string CollapseBackslashes(const std::string& Path) {
    std::string path;
    // A network path keeps the two backslashes it begins with.
    const size_t keep = Path.compare(0, 2, "\\\\") == 0 ? 2 : 1;
    for (size_t i = 0; i < Path.size(); ++i)
        if (i < keep || Path[i] != '\\' || path.back() != '\\') path += Path[i];
    return path;
}

std::string FixPathCase(const std::string& Path) {
    if (Path.size() < 4) return AnsiUpperCase(Path);
    std::string path = Path;
    if (path.back() == '\\') path.pop_back();
    // A share's root (\\server\share) stands as it was given.
    if (path == ExtractFileDrive(path)) return path;
    const size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos) return {};
    const std::string parent = path.substr(0, cut);
    const std::string name = path.substr(cut + 1);
    std::vector<os::DirEntry> entries;
    // A parent that cannot be read (wholly) is searched in what was read of it.
    static_cast<void>(os::ListDirectory(parent, entries));
    for (const os::DirEntry& e : entries) {
        if (!e.IsDirectory || e.Hidden || AnsiCompareText(e.Name, name) != 0) continue;
        const std::string fixed = FixPathCase(parent);
        return fixed.empty() ? fixed : fixed + "\\" + e.Name;
    }
    return {};
}

TXFolderListBox::TXFolderListBox(TComponent* AOwner) : TFolderListBase(AOwner) {
    PaintImages(CurrentGlyph(), {eil16x16_FdOpnW, eil16x16_OK});
    Ready();
}

TXFolderListBox::~TXFolderListBox() = default;

TXDriveComboBox* TXFolderListBox::DriveCombo() const {
    // Only a TXDriveComboBox links itself to this list.
    return static_cast<TXDriveComboBox*>(LinkedCombo());
}

void TXFolderListBox::OpenSelected() {
    ChangeDirectory(ItemPath(ItemIndex()));
}

void TXFolderListBox::DblClick() {
    TFolderListBase::DblClick();
    OpenSelected();
}

void TXFolderListBox::KeyPress(char& Key) {
    TFolderListBase::KeyPress(Key);
    if (Key == '\r') OpenSelected();
}

std::string TXFolderListBox::NormalizePath(const std::string& Path) const {
    if (Path.empty()) return {};
    std::string path = CollapseBackslashes(ExpandFileName(Path));
    if (path.back() != '\\') path += '\\';
    return FixPathCase(path);
}

int TXFolderListBox::CompareDirNames(const std::string& A, const std::string& B) const {
    if (CaseSensitive()) return AnsiCompareStr(A, B);
    const std::string a = AnsiLowerCase(A), b = AnsiLowerCase(B);
    return a.compare(b);
}

void TXFolderListBox::ChangeDirectory(const std::string& Path) {
    const std::string target = NormalizePath(Path);
    if (target.empty()) return;
    if (CompareDirNames(target, NormalizePath(Directory())) == 0) {
        ShowDirectory();
        return;
    }
    // The target's drive, or the current folder's when it names none; none on a network share.
    FollowDrive(PathDriveLetter(target, '\0', PathDriveLetter(Directory(), '\0', '\0')));
    ReadDirectory(target);
}

void TXFolderListBox::ChangeDrive(char Letter) {
    if (UpCase(Letter) != UpCase(GetDrive())) ChangeDirectory(std::string(1, Letter) + ":\\");
}

void TXFolderListBox::ShowDirectory() {
    if (dirEdit_) {
        dirEdit_->SetWidth(Width());
        dirEdit_->SetText(Directory());
    }
    if (OnSelDirChange) OnSelDirChange(this);
}

void TXFolderListBox::SetDirEdit(TEdit* Edit) {
    dirEdit_ = Edit;
    // The edit may stand on another form: its going must reach this list.
    if (dirEdit_) dirEdit_->FreeNotification(this);
    ShowDirectory();
}

void TXFolderListBox::Notification(TComponent* AComponent) {
    TFolderListBase::Notification(AComponent);
    if (AComponent == dirEdit_) dirEdit_ = nullptr;
}
