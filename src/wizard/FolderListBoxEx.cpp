#include "wizard/FolderListBoxEx.h"

#include <algorithm>
#include <vector>

#include "controls/DataModule.h"
#include "controls/FontMetrics.h"
#include "controls/ImageNumbers.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"
#include "ui/Label.h"
#include "wizard/DriveComboBoxEx.h"

// Marks a folder change in progress for as long as it lives, also when an exception passes.
class TFolderListBoxEx::TInSetDirectory {
public:
    explicit TInSetDirectory(TFolderListBoxEx& list) : list_(list), saved_(list.inSetDirectory_) {
        list_.inSetDirectory_ = true;
    }
    ~TInSetDirectory() { list_.inSetDirectory_ = saved_; }
    TInSetDirectory(const TInSetDirectory&) = delete;
    TInSetDirectory& operator=(const TInSetDirectory&) = delete;

private:
    TFolderListBoxEx& list_;
    bool saved_;
};

namespace {

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

TFolderListBoxEx::TFolderListBoxEx(TComponent* AOwner) : TListBox(AOwner) {
    SetWidth(145);
    SetStyle(lbOwnerDrawFixed);
    CopyImage(openGlyph_.Bitmap, eil16x16_FdOpnB);
    CopyImage(closedGlyph_.Bitmap, eil16x16_FdClsB);
    currentGlyph_.Bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), "ACURFLDR");
    currentGlyph_.Bitmap.SetTransparent(true);
    directory_ = os::CurrentFolder();
    UpdateItemHeight();
    TInSetDirectory changing(*this);
    FolderChanged();
}

TFolderListBoxEx::~TFolderListBoxEx() = default;

void TFolderListBoxEx::CopyImage(TBitmap& Glyph, int Image) {
    if (!DM_Misc) return;
    const TImageList& images = DM_Misc->_ImgLs16x16;
    Glyph.SetSize(images.Width(), images.Height());
    Glyph.Canvas().Brush().SetColor(ImageKeyColor);
    Glyph.Canvas().FillRect(RECT{0, 0, images.Width(), images.Height()});
    images.Draw(Glyph.Canvas(), 0, 0, Image);
    Glyph.SetTransparentColor(ImageKeyColor);
    Glyph.SetTransparent(true);
}

void TFolderListBoxEx::UpdateItemHeight() {
    int h = GetFontHeight(Font());
    if (h <= currentGlyph_.Bitmap.Height()) h = currentGlyph_.Bitmap.Height() + 1;
    SetItemHeight(h);
}

void TFolderListBoxEx::FontChanged() {
    TListBox::FontChanged();
    UpdateItemHeight();
}

void TFolderListBoxEx::CreateWnd() {
    TListBox::CreateWnd();
    BuildList();
    SetItemIndex(static_cast<int>(std::count(directory_.begin(), directory_.end(), '\\')));
}

void TFolderListBoxEx::BuildList() {
    const bool redraw = HandleAllocated();
    if (redraw) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    Items().Clear();
    os::VolumeInfo volume;
    // A volume that cannot be asked counts as neither keeping nor telling apart case.
    if (!os::VolumeInformation(ExtractFileDrive(directory_) + "\\", volume)) volume.Flags = 0;
    preserveCase_ = (volume.Flags & (os::VolumeCaseSensitive | os::VolumeCasePreserved)) != 0;
    caseSensitive_ = (volume.Flags & os::VolumeCaseSensitive) != 0;
    for (const TFolderEntry& e : FolderChain(directory_))
        Items().AddObject(e.Text, e.Kind == EFolderEntry::Current ? &currentGlyph_ : &openGlyph_);
    const int current = Items().Count() - 1;
    for (const std::string& name : ReadSubfolders(directory_)) Items().AddObject(name, &closedGlyph_);
    if (redraw) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        Invalidate();
        SetItemIndex(current);
        UpdatePathLabel();
    }
}

EFolderEntry TFolderListBoxEx::EntryKind(int Index) {
    return static_cast<const TFolderGlyph*>(Items().Objects(Index))->Kind;
}

std::string TFolderListBoxEx::DisplayCase(const std::string& Text) const {
    return preserveCase_ || caseSensitive_ ? Text : AnsiUpperCase(Text);
}

void TFolderListBoxEx::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < Items().Count()) {
        const auto* glyph = static_cast<const TFolderGlyph*>(Items().Objects(Index));
        const int indent = FolderEntryIndent(directory_, Index, glyph->Kind);
        int textX = Rect.left + indent + 20;
        if (!glyph->Bitmap.Empty()) {
            const int h = glyph->Bitmap.Height();
            canvas.Draw(Rect.left + indent, (Rect.top + Rect.bottom - h) / 2, glyph->Bitmap);
            textX = Rect.left + indent + glyph->Bitmap.Width() + 4;
        }
        canvas.TextOut(textX, Rect.top, DisplayCase(Items()[Index]));
    }
    if (State & ODS_FOCUS) canvas.DrawFocusRect(Rect);
}

std::string TFolderListBoxEx::GetItemPath(int Index) {
    if (Index < 0 || Index >= Items().Count()) return {};
    if (Index == 0) return ExtractFileDrive(directory_) + "\\";
    switch (EntryKind(Index)) {
    case EFolderEntry::Closed:
        return JoinPath(directory_, Items()[Index]);
    case EFolderEntry::Current:
        return directory_;
    case EFolderEntry::Open:
        break;
    }
    return AncestorPath(directory_, Index);
}

void TFolderListBoxEx::OpenCurrent() {
    SetDirectory(GetItemPath(ItemIndex()));
}

void TFolderListBoxEx::DblClick() {
    TListBox::DblClick();
    OpenCurrent();
}

void TFolderListBoxEx::WndProc(TMessage& Message) {
    TListBox::WndProc(Message);
    // Every typed character opens the entry the list's own search has just selected.
    if (Message.Msg == WM_CHAR && HandleAllocated()) OpenCurrent();
}

int TFolderListBoxEx::CompareFolders(const std::string& A, const std::string& B) const {
    return caseSensitive_ ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

void TFolderListBoxEx::SetDirectory(const std::string& Given) {
    // A folder given with a closing separator (as the destination page keeps its parent folder) is
    // the same folder, shown by its name; a root keeps its separator.
    std::string path = Given;
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    if (path.empty() || CompareFolders(path, directory_) == 0) return;
    const std::string current = os::CurrentFolder();
    const char letter = PathDriveLetter(path, current.empty() ? '\0' : current[0], DriveLetter());
    if (letter != DriveLetter()) {
        TInSetDirectory changing(*this);
        if (driveCombo_)
            driveCombo_->SetDrive(letter);
        else
            SetDrive(letter);
    }
    ReadDirectory(path);
}

void TFolderListBoxEx::ReadDirectory(const std::string& Path) {
    std::string target = os::FolderExistsNoPrompt(directory_) ? directory_ : os::CurrentFolder();
    if (os::FolderExistsNoPrompt(Path)) target = Path;
    directory_ = target;
    BuildList();
    FolderChanged();
}

char TFolderListBoxEx::DriveLetter() {
    if (directory_.empty()) {
        directory_ = os::CurrentFolder();
        TInSetDirectory changing(*this);
        FolderChanged();
    }
    return directory_.empty() ? '\0' : directory_[0];
}

void TFolderListBoxEx::SetDrive(char Letter) {
    if (UpCase(Letter) == UpCase(DriveLetter())) return;
    const std::string root = std::string(1, Letter) + ":\\";
    if (Letter != '\0' && os::FolderExistsNoPrompt(root)) directory_ = root;
    if (!inSetDirectory_) {
        BuildList();
        FolderChanged();
    }
}

void TFolderListBoxEx::FolderChanged() {
    UpdatePathLabel();
    if (OnChange) OnChange(this);
}

void TFolderListBoxEx::UpdatePathLabel() {
    if (pathLabel_) {
        pathLabel_->SetWidth(Width());
        const TFont& font = pathLabel_->Font();
        pathLabel_->SetCaption(MinimizeName(
            directory_, [&font](const std::string& s) { return GetTextWidth(font, s); }, Width()));
    }
    if (onFolderChange_) onFolderChange_(this);
}

void TFolderListBoxEx::SetPathLabel(TLabel* Label) {
    pathLabel_ = Label;
    UpdatePathLabel();
}

void TFolderListBoxEx::SetOnFolderChange(TNotifyEvent Handler) {
    onFolderChange_ = std::move(Handler);
    if (onFolderChange_) onFolderChange_(this);
}

void TFolderListBoxEx::Notification(TComponent* AComponent) {
    TListBox::Notification(AComponent);
    if (AComponent == driveCombo_)
        driveCombo_ = nullptr;
    else if (AComponent == pathLabel_)
        pathLabel_ = nullptr;
}
