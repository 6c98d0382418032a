#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/ListControls.h"

class TFolderListBase;

// What every entry of a drive box carries in its object slot.
struct TDriveEntry : TObject {
    std::string LongText;  // shown in the dropped-down list
    std::string ShortText; // shown in the closed box; also the entry's first string
};

// What the drive boxes (the folder-choice dialog's and the library's) share: an owner-drawn
// drop-down list of drives, each entry a glyph and a text, whose records the box owns; a dropped
// list as wide as its longest text that opens leftwards, flush with the box; a folder list linked
// both ways. Which drives are listed and how a drive is chosen is each box's own.
class TDriveComboBase : public TComboBox {
public:
    // The selected drive letter; 0 when none.
    char Drive() const { return drive_; }
    // Selects a drive and moves the linked folder list to its root.
    virtual void SetDrive(char Letter) = 0;

protected:
    enum class EGlyphs { Required, Optional };
    // Loads the glyphs from the bitmap resources named (an Optional one that is missing stays empty);
    // the first sets the item height and the room beside the texts.
    TDriveComboBase(TComponent* AOwner, std::initializer_list<const char*> GlyphNames, EGlyphs Need);
    // A plain drop-down in a window of another program: no owner, the system's style, GlyphCount empty
    // glyphs and no drive.
    TDriveComboBase(HWND ParentWindow, size_t GlyphCount);
    ~TDriveComboBase() override;

    // Links the folder list both ways; null unlinks.
    void LinkFolderList(TFolderListBase* List);
    TFolderListBase* LinkedList() const { return folderList_; }
    const TBitmap& Glyph(int Index) const { return *glyphs_.at(static_cast<size_t>(Index)); }
    const TDriveEntry& Entry(int Index) const { return *entries_.at(static_cast<size_t>(Index)); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    // The drive letter of an entry, from its record: the string the entry shows may be its long text.
    char EntryDrive(int Index) const { return Entry(Index).ShortText[0]; }
    // Width of the dropped list; 0 when it is as wide as the box.
    int DropWidth() const { return dropWidth_; }

    // Clears the entries and adds every listed drive through AddListedDrive.
    void BuildDriveList();
    virtual void AddListedDrive(const std::string& Root) = 0;
    void ClearDriveItems();
    // Inserts an entry at At; the same drive stays selected when it lands before the selection.
    void InsertEntry(int At, std::unique_ptr<TDriveEntry> Item);
    // Removes an entry; the same drive stays selected when it went from before the selection.
    void RemoveEntry(int Index);
    // The first entry whose short text is the drive's letter (either case) and a colon; -1 when none.
    int EntryOfDrive(char Drive);
    void UpdateDropWidth();
    // The drive letter a volume-change broadcast names; 0 for any other device or event.
    static char ChangedVolume(const TMessage& Message);

    // The glyph and the text of an entry as drawn.
    virtual const TBitmap& EntryGlyph(int Index) const = 0;
    virtual std::string EntryText(int Index, TOwnerDrawState State) = 0;
    void DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) override;
    virtual void DropDown();
    virtual void CloseUp();
    void Click() override;
    // The change of a choice is SetDrive's, made only when the drive changes.
    void Select() override;
    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;
    void Notification(TComponent* AComponent) override;
    void FontChanged() override;

    char drive_ = 0;
    // The room a missing glyph leaves before the text.
    int blankGlyphWidth_ = 0;

private:
    void UpdateItemHeight();

    TFolderListBase* folderList_ = nullptr;
    std::vector<std::unique_ptr<TBitmap>> glyphs_;
    int dropWidth_ = 0;
    // The records the entries point to, owned here in the entries' order.
    std::vector<std::unique_ptr<TDriveEntry>> entries_;
};
