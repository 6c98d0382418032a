/*
 * Shows a folder's chain and its sub-folders in one list box and keeps it in step with a linked
 * drive box. directory_ is the state that the rest derives from: BuildList turns it into entries,
 * EntryPath turns an entry back into a path, and NotifyChange announces it. A folder change runs
 * through ReadDirectory, which first follows the drive, then sets directory_, rebuilds and
 * notifies. During that drive step switching_ holds back SetDrive's own rebuild, so the list is
 * not built twice.
 */
#include "controls/FolderListBase.h"

#include "controls/DataModule.h"
#include "controls/DriveComboBase.h"
#include "controls/FontMetrics.h"
#include "controls/core/ImageNumbers.h"
#include "controls/drivefolder/DriveTexts.h"
#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"

// Marks a drive switch in progress for as long as it lives, also when an exception passes.
class TFolderListBase::TDriveSwitch {
public:
    // The earlier value is kept so that switches can nest: when CurrentDrive opens one inside
    // another, its end leaves the outer one still in force.
    explicit TDriveSwitch(TFolderListBase& list) : list_(list), saved_(list.switching_) {
        list_.switching_ = true;
    }
    ~TDriveSwitch() { list_.switching_ = saved_; }
    TDriveSwitch(const TDriveSwitch&) = delete;
    TDriveSwitch& operator=(const TDriveSwitch&) = delete;

private:
    TFolderListBase& list_;
    bool saved_;
};

TFolderListBase::TFolderListBase(TComponent* AOwner) : TListBox(AOwner) {
    SetWidth(145);
    SetStyle(lbOwnerDrawFixed);
    PaintImages(openGlyph_.Bitmap, {eil16x16_FdOpnB});
    PaintImages(closedGlyph_.Bitmap, {eil16x16_FdClsB});
    directory_ = os::CurrentFolder();
}

// Calls the pure virtual ShowDirectory through NotifyChange, so it cannot run from this class's
// own constructor.
void TFolderListBase::Ready() {
    UpdateItemHeight();
    TDriveSwitch switching(*this);
    NotifyChange();
}

void TFolderListBase::PaintImages(TBitmap& Glyph, std::initializer_list<int> Images) {
    // Without the shared images the glyph stays empty, and DrawItem then reserves 16 pixels in its
    // place.
    if (!DM_Misc) return;
    const TImageList& images = DM_Misc->_ImgLs16x16;
    Glyph.SetSize(images.Width(), images.Height());
    // The key colour fills whatever the images leave uncovered, and is then declared transparent
    // so the item's background shows there.
    Glyph.Canvas().Brush().SetColor(ImageKeyColor);
    Glyph.Canvas().FillRect(RECT{0, 0, images.Width(), images.Height()});
    for (int image : Images) images.Draw(Glyph.Canvas(), 0, 0, image);
    Glyph.SetTransparentColor(ImageKeyColor);
    Glyph.SetTransparent(true);
}

void TFolderListBase::UpdateItemHeight() {
    int h = GetFontHeight(Font());
    // Leaves at least one pixel beyond the glyph: with a 16-pixel glyph, a 13-pixel font gives 17
    // and a 20-pixel font stays 20.
    if (h <= currentGlyph_.Bitmap.Height()) h = currentGlyph_.Bitmap.Height() + 1;
    SetItemHeight(h);
}

void TFolderListBase::FontChanged() {
    TListBox::FontChanged();
    UpdateItemHeight();
}

void TFolderListBase::CreateWnd() {
    TListBox::CreateWnd();
    BuildList();
    SetItemIndex(CountBackslashes(directory_));
}

void TFolderListBase::BuildList() {
    const bool redraw = HandleAllocated();
    if (redraw) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    Items().Clear();
    os::VolumeInfo volume;
    // A volume that cannot be asked counts as neither keeping nor telling apart case.
    if (!os::VolumeInformation(ExtractFileDrive(directory_) + "\\", volume)) volume.Flags = 0;
    casePreserved_ = (volume.Flags & (os::VolumeCaseSensitive | os::VolumeCasePreserved)) != 0;
    caseSensitive_ = (volume.Flags & os::VolumeCaseSensitive) != 0;
    // The object slot records the kind of entry by pointing to one of the three member glyphs;
    // EntryKind and DrawItem cast it back, so every entry needs one.
    for (const TFolderEntry& e : FolderChain(directory_))
        Items().AddObject(e.Text, e.Kind == EFolderEntry::Current ? &currentGlyph_ : &openGlyph_);
    // Taken before the sub-folders are added, while the current folder is still the last entry.
    // For C:\A\B the chain is three entries and this is 2.
    const int current = Items().Count() - 1;
    for (const std::string& name : ReadSubfolders(directory_)) Items().AddObject(name, &closedGlyph_);
    if (redraw) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        // Turning redraw back on does not repaint what changed meanwhile, so the list is
        // invalidated as well.
        Invalidate();
        SetItemIndex(current);
        ShowDirectory();
    }
}

EFolderEntry TFolderListBase::EntryKind(int Index) {
    return static_cast<const TFolderGlyph*>(Items().Objects(Index))->Kind;
}

std::string TFolderListBase::ShownCase(const std::string& Text) const {
    return casePreserved_ || caseSensitive_ ? Text : AnsiUpperCase(Text);
}

void TFolderListBase::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    FillItemBackground(canvas, Rect, State, Color(), Font().Color());
    if (Index >= 0 && Index < Items().Count()) {
        const auto* glyph = static_cast<const TFolderGlyph*>(Items().Objects(Index));
        const int indent = FolderEntryIndent(directory_, Index, glyph->Kind);
        // Without a glyph the text keeps the place it has beside one.
        int w = 16;
        if (!glyph->Bitmap.Empty()) {
            w = glyph->Bitmap.Width();
            canvas.Draw(Rect.left + indent, (Rect.top + Rect.bottom - glyph->Bitmap.Height()) / 2,
                        glyph->Bitmap);
        }
        canvas.TextOut(Rect.left + indent + w + 4, Rect.top, ShownCase(Items()[Index]));
    }
    if (State & ODS_FOCUS) canvas.DrawFocusRect(Rect);
}

std::string TFolderListBase::EntryPath(int Index) {
    if (Index < 0 || Index >= Items().Count()) return {};
    // Entry 0 is the root whatever its glyph, so it is answered before the kind is looked at.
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

void TFolderListBase::ReadDirectory(const std::string& Path) {
    // Order of preference: Path, then the folder shown, then the process's folder. The result is a
    // separate copy because FollowDrive may reset directory_ to the drive's root.
    std::string candidate = os::FolderExistsNoPrompt(directory_) ? directory_ : os::CurrentFolder();
    if (!Path.empty() && os::FolderExistsNoPrompt(Path)) candidate = Path;
    // The process's folder, taken when the shown one has gone, may lie on another drive.
    if (candidate.size() > 1 && candidate[1] == ':') FollowDrive(candidate[0]);
    directory_ = candidate;
    BuildList();
    NotifyChange();
}

void TFolderListBase::FollowDrive(char Letter) {
    if (Letter == CurrentDrive()) return;
    TDriveSwitch switching(*this);
    // The box's SetDrive comes back to this list's SetDrive, which under the switch only moves
    // directory_.
    if (driveCombo_)
        driveCombo_->SetDrive(Letter);
    else
        SetDrive(Letter);
}

void TFolderListBase::SetDrive(char Letter) {
    if (UpCase(Letter) == UpCase(CurrentDrive())) return;
    // If the root does not exist, directory_ stays as it was, yet outside a switch the list is
    // still rebuilt and listeners notified.
    if (Letter != '\0' && os::FolderExistsNoPrompt(DriveRoot(Letter))) directory_ = DriveRoot(Letter);
    if (!switching_) {
        BuildList();
        NotifyChange();
    }
}

char TFolderListBase::CurrentDrive() {
    if (directory_.empty()) {
        // Set before the notification, so a listener that leads back here finds a folder and does
        // not start another round.
        directory_ = os::CurrentFolder();
        TDriveSwitch switching(*this);
        NotifyChange();
    }
    return directory_.empty() ? '\0' : directory_[0];
}

void TFolderListBase::NotifyChange() {
    ShowDirectory();
    if (OnChange) OnChange(this);
}

void TFolderListBase::Notification(TComponent* AComponent) {
    TListBox::Notification(AComponent);
    // Once the link is dropped, FollowDrive falls back to this list's own SetDrive.
    if (AComponent == driveCombo_) driveCombo_ = nullptr;
}
