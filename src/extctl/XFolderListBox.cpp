#include "extctl/XFolderListBox.h"

#include <algorithm>

#include "controls/DataModule.h"
#include "controls/FontMetrics.h"
#include "controls/ImageNumbers.h"
#include "extctl/XDriveComboBox.h"
#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"
#include "ui/Edit.h"

// Marks a drive switch in progress for as long as it lives, also when an exception passes.
class TXFolderListBox::TUpdating {
public:
    explicit TUpdating(TXFolderListBox& list) : list_(list), saved_(list.updating_) {
        list_.updating_ = true;
    }
    ~TUpdating() { list_.updating_ = saved_; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    TXFolderListBox& list_;
    bool saved_;
};

namespace {

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The full form of a path, "." and ".." resolved against the process's current folder.
std::string ExpandFileName(const std::string& Path) {
    const std::u16string wide = Cp1251ToUtf16(Path);
    wchar_t full[4096];
    const DWORD n = GetFullPathNameW(reinterpret_cast<const wchar_t*>(wide.c_str()), 4096, full, nullptr);
    if (n == 0 || n >= 4096) return Path;
    return Utf16ToCp1251(std::u16string(reinterpret_cast<const char16_t*>(full), n));
}

// The drive part of a path: "C:" or "\\server\share".
std::string DrivePart(const std::string& Path) {
    return ExtractFileDrive(Path);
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

int CountBackslashes(const std::string& Path) {
    return static_cast<int>(std::count(Path.begin(), Path.end(), '\\'));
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
    os::ListDirectory(parent, entries);
    for (const os::DirEntry& e : entries) {
        if (!e.IsDirectory || e.Hidden || AnsiCompareText(e.Name, name) != 0) continue;
        const std::string fixed = FixPathCase(parent);
        return fixed.empty() ? fixed : fixed + "\\" + e.Name;
    }
    return {};
}

TXFolderListBox::TXFolderListBox(TComponent* AOwner) : TListBox(AOwner) {
    SetWidth(145);
    SetStyle(lbOwnerDrawFixed);
    CreateFolderGlyphs();
    directory_ = os::CurrentFolder();
    UpdateFolderItemHeight();
    TUpdating updating(*this);
    NotifyChange();
}

TXFolderListBox::~TXFolderListBox() = default;

void TXFolderListBox::CreateFolderGlyphs() {
    if (!DM_Misc) return;
    const TImageList& images = DM_Misc->_ImgLs16x16;
    auto paint = [&images](TBitmap& glyph, std::initializer_list<int> layers) {
        glyph.SetSize(images.Width(), images.Height());
        glyph.Canvas().Brush().SetColor(ImageKeyColor);
        glyph.Canvas().FillRect(RECT{0, 0, images.Width(), images.Height()});
        for (int image : layers) images.Draw(glyph.Canvas(), 0, 0, image);
        glyph.SetTransparentColor(ImageKeyColor);
        glyph.SetTransparent(true);
    };
    paint(openGlyph_.Bitmap, {eil16x16_FdOpnB});
    paint(closedGlyph_.Bitmap, {eil16x16_FdClsB});
    paint(currentGlyph_.Bitmap, {eil16x16_FdOpnW, eil16x16_OK});
}

void TXFolderListBox::UpdateFolderItemHeight() {
    int h = GetFontHeight(Font());
    if (h < currentGlyph_.Bitmap.Height() + 1) h = currentGlyph_.Bitmap.Height() + 1;
    SetItemHeight(h);
}

void TXFolderListBox::FontChanged() {
    TListBox::FontChanged();
    UpdateFolderItemHeight();
}

void TXFolderListBox::CreateWnd() {
    TListBox::CreateWnd();
    BuildList();
    SetItemIndex(CountBackslashes(directory_));
}

void TXFolderListBox::BuildList() {
    const bool redraw = HandleAllocated();
    if (redraw) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    Items().Clear();
    os::VolumeInfo volume;
    // A volume that cannot be asked counts as neither keeping nor telling apart case.
    if (!os::VolumeInformation(DrivePart(directory_) + "\\", volume)) volume.Flags = 0;
    casePreserved_ = (volume.Flags & (os::VolumeCaseSensitive | os::VolumeCasePreserved)) != 0;
    caseSensitive_ = (volume.Flags & os::VolumeCaseSensitive) != 0;
    for (const TFolderEntry& e : FolderChain(directory_))
        Items().AddObject(e.Text, e.Kind == EFolderEntry::Current ? &currentGlyph_ : &openGlyph_);
    const int current = Items().Count() - 1;
    for (const std::string& name : ReadSubfolders(directory_)) Items().AddObject(name, &closedGlyph_);
    if (redraw) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        Invalidate();
        SetItemIndex(current);
        UpdateDirEdit();
    }
}

EFolderEntry TXFolderListBox::ItemKind(int Index) {
    return static_cast<const TFolderGlyph*>(Items().Objects(Index))->Kind;
}

std::string TXFolderListBox::DisplayName(const std::string& Name) const {
    return casePreserved_ || caseSensitive_ ? Name : AnsiUpperCase(Name);
}

void TXFolderListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < Items().Count()) {
        const auto* glyph = static_cast<const TFolderGlyph*>(Items().Objects(Index));
        const int indent = FolderEntryIndent(directory_, Index, glyph->Kind);
        int w = 16;
        if (!glyph->Bitmap.Empty()) {
            w = glyph->Bitmap.Width();
            canvas.Draw(Rect.left + indent, (Rect.top + Rect.bottom - glyph->Bitmap.Height()) / 2,
                        glyph->Bitmap);
        }
        canvas.TextOut(Rect.left + indent + w + 4, Rect.top, DisplayName(Items()[Index]));
    }
    if (State & ODS_FOCUS) canvas.DrawFocusRect(Rect);
}

std::string TXFolderListBox::ItemPath(int Index) {
    if (Index < 0 || Index >= Items().Count()) return {};
    if (Index == 0) return DrivePart(directory_) + "\\";
    switch (ItemKind(Index)) {
    case EFolderEntry::Closed:
        return JoinPath(directory_, Items()[Index]);
    case EFolderEntry::Current:
        return directory_;
    case EFolderEntry::Open:
        break;
    }
    return AncestorPath(directory_, Index);
}

void TXFolderListBox::OpenSelected() {
    ChangeDirectory(ItemPath(ItemIndex()));
}

void TXFolderListBox::DblClick() {
    TListBox::DblClick();
    OpenSelected();
}

void TXFolderListBox::KeyPress(char& Key) {
    TListBox::KeyPress(Key);
    if (Key == '\r') OpenSelected();
}

std::string TXFolderListBox::NormalizePath(const std::string& Path) const {
    if (Path.empty()) return {};
    std::string path = CollapseBackslashes(ExpandFileName(Path));
    if (path.back() != '\\') path += '\\';
    return FixPathCase(path);
}

char TXFolderListBox::PathDriveLetter(const std::string& Path) const {
    std::string drive = DrivePart(Path);
    if (drive.empty()) drive = DrivePart(directory_);
    return drive.size() >= 2 && drive[1] == ':' ? drive[0] : '\0';
}

int TXFolderListBox::CompareDirNames(const std::string& A, const std::string& B) const {
    if (caseSensitive_) return AnsiCompareStr(A, B);
    const std::string a = AnsiLowerCase(A), b = AnsiLowerCase(B);
    return a.compare(b);
}

void TXFolderListBox::ChangeDirectory(const std::string& Path) {
    const std::string target = NormalizePath(Path);
    if (target.empty()) return;
    if (CompareDirNames(target, NormalizePath(directory_)) == 0) {
        UpdateDirEdit();
        return;
    }
    const char drive = PathDriveLetter(target);
    if (drive != GetDrive()) {
        TUpdating updating(*this);
        if (driveCombo_)
            driveCombo_->SetDrive(drive);
        else
            SetDrive(drive);
    }
    SetDirectory(target);
}

void TXFolderListBox::SetDirectory(const std::string& Path) {
    std::string candidate = os::FolderExistsNoPrompt(directory_) ? directory_ : os::CurrentFolder();
    if (!Path.empty() && os::FolderExistsNoPrompt(Path)) candidate = Path;
    directory_ = candidate;
    BuildList();
    NotifyChange();
}

void TXFolderListBox::SetDrive(char Letter) {
    if (UpCase(Letter) == UpCase(GetDrive())) return;
    const std::string root = std::string(1, Letter) + ":\\";
    if (Letter != '\0' && os::FolderExistsNoPrompt(root)) directory_ = root;
    if (!updating_) {
        BuildList();
        NotifyChange();
    }
}

void TXFolderListBox::ChangeDrive(char Letter) {
    if (UpCase(Letter) != UpCase(GetDrive())) ChangeDirectory(std::string(1, Letter) + ":\\");
}

char TXFolderListBox::GetDrive() {
    if (directory_.empty()) {
        directory_ = os::CurrentFolder();
        TUpdating updating(*this);
        NotifyChange();
    }
    return directory_.empty() ? '\0' : directory_[0];
}

void TXFolderListBox::NotifyChange() {
    UpdateDirEdit();
    if (OnChange) OnChange(this);
}

void TXFolderListBox::UpdateDirEdit() {
    if (dirEdit_) {
        dirEdit_->SetWidth(Width());
        dirEdit_->SetText(directory_);
    }
    if (OnSelDirChange) OnSelDirChange(this);
}

void TXFolderListBox::SetDirEdit(TEdit* Edit) {
    dirEdit_ = Edit;
    UpdateDirEdit();
}

void TXFolderListBox::Notification(TComponent* AComponent) {
    TListBox::Notification(AComponent);
    if (AComponent == static_cast<TComponent*>(driveCombo_))
        driveCombo_ = nullptr;
    else if (AComponent == dirEdit_)
        dirEdit_ = nullptr;
}
