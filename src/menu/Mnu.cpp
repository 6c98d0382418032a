/*
 * Turns the descriptions of one menu name into menu items and keeps an entry for each, through
 * which later calls reach the items by name. LoadItems puts the entries into Entries, a sorted
 * list of plain pointers, while owned_ holds the same entries and frees them, so the two must
 * change together. Calls that alter items go from a name through Find and ItemsOf to the items,
 * and end with RefreshBar. A click goes the other way: the item's shortcut becomes a key code and
 * reaches the grid as a command. Build or BuildPopup has to run first.
 */
#include "menu/Mnu.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "controls/core/Keys.h"
#include "grid/win/ZTable.h"
#include "recfile/Settings.h"
#include "recfile/TraceLog.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/IsDigit.h"
#include "rtl/UserPrompt.h"
#include "ui/Form.h"
#include "util/NumberText.h"
#include "util/SortedLists.h"

namespace {

// Windows identifies a subclass by its procedure and this id together, so setting and removing it
// must use the same pair.
constexpr UINT_PTR kMenuBarSubclass = 0x4D4E55; // "MNU"
// Messages by which the window would draw its menu bar itself.
constexpr UINT kMsgDrawMenuBar = 0x91;
constexpr UINT kMsgDrawMenuBarItem = 0x92;
// The menu bar lies in the window's frame, hence RDW_FRAME, which works only together with
// RDW_INVALIDATE. The child windows are left alone.
constexpr UINT kRedrawFrame = RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN | RDW_FRAME;

// The sort key of an item name: its first 32 characters, zero-padded.
struct NameKey {
    // A longer name is cut, so names that differ only after the 32nd character count as one item.
    // A name of exactly 32 characters fills the array and leaves no terminating zero, which is why
    // EntryName measures with strnlen.
    explicit NameKey(const std::string& name) {
        std::memcpy(Bytes, name.data(), std::min(name.size(), sizeof Bytes));
    }
    char Bytes[kMnuItemNameLen] = {};
};

// The entry's sort key lies at its start.
int KeyOffset() {
    // The list functions are given this offset to find the key inside an entry. Measuring it on a
    // real object keeps it right if a field is ever put before ItemName.
    static const TMnuEntry probe;
    return static_cast<int>(reinterpret_cast<const char*>(probe.ItemName) -
                            reinterpret_cast<const char*>(&probe));
}

// "A#B" gives "A" and "B". An empty text gives one empty name, and a trailing '#' adds an empty
// name at the end.
std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> result;
    size_t start = 0;
    for (;;) {
        const size_t end = names.find('#', start);
        // For the last name end is npos; the count is then far too large and substr cuts it to the
        // rest of the text.
        result.push_back(names.substr(start, end - start));
        if (end == std::string::npos) return result;
        start = end + 1;
    }
}

std::string EntryName(const TMnuEntry& e) {
    return std::string(e.ItemName, strnlen(e.ItemName, sizeof e.ItemName));
}

LRESULT CALLBACK MenuBarWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // Returning 0 without DefSubclassProc ends the message here, so the window's own drawing of
    // the bar never runs.
    if (msg == kMsgDrawMenuBar || msg == kMsgDrawMenuBarItem) return 0;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace

TMnu::TMnu() : RussianCaptions(CfgData.MsgLang() != 0) {}

TMnu::~TMnu() {
    // The window may have been destroyed before this object, and then there is nothing left to
    // remove.
    if (hooked_ && IsWindow(hooked_)) RemoveWindowSubclass(hooked_, MenuBarWndProc, kMenuBarSubclass);
}

void TMnu::Clear() {
    // The list lets go of its pointers before owned_ frees the entries they point to.
    Entries.Clear();
    owned_.clear();
    ExtraKeys.clear();
}

template <class M>
M* TMnu::MakeMenu(TComponent* Owner) {
    if (Owner) return new M(Owner);
    auto menu = std::make_unique<M>(nullptr);
    M* made = menu.get();
    ownMenus_.push_back(std::move(menu));
    return made;
}

void TMnu::Build(int AKind, TWinControl* AControl, const std::string& Prefix, bool AClearDisabledShortCuts,
                 const std::string& Suffix, TZTable* AGrid) {
    Kind = AKind;
    Control = AControl;
    Grid = AGrid;
    ClearDisabledShortCuts = AClearDisabledShortCuts;
    // Kind 1 puts the main menu into Menu and leaves MainMenu as it was; the other kinds have a
    // popup in Menu, and kind 3 adds a main menu with the same items.
    if (Kind == 1)
        Menu = MakeMenu<TMainMenu>(Control);
    else
        Menu = MakeMenu<TPopupMenu>(Control);
    // AllMenusBuilt and TranslateFormMenu know a built menu by this tag; without it the form's
    // items could be translated a second time.
    Menu->Tag = kBuiltMenuTag;
    if (Kind == 3) {
        MainMenu = MakeMenu<TMainMenu>(Control);
        MainMenu->Tag = kBuiltMenuTag;
    }
    if (Kind == 0)
        Name = Suffix;
    else
        Name = (Prefix.empty() && Control ? Control->Text() : Prefix) + Suffix;
    // The menus and the name must be ready by now: the items are created in the menus, and the
    // descriptions are chosen by the name.
    LoadItems();
    if (Kind != 1 && Grid) Grid->PopupMenu = static_cast<TPopupMenu*>(Menu);
}

// Control is not set here. On a fresh object it is null, so RefreshBar and HookMenuBar do nothing
// for such a popup.
void TMnu::BuildPopup(TZTable* AGrid, bool AClearDisabledShortCuts, const std::string& First,
                      const std::string& Second) {
    Kind = 2;
    Grid = AGrid;
    ClearDisabledShortCuts = AClearDisabledShortCuts;
    Menu = MakeMenu<TPopupMenu>(Grid);
    Name = First + Second;
    LoadItems();
    if (Grid) Grid->PopupMenu = static_cast<TPopupMenu*>(Menu);
}

void TMnu::LoadItems() {
    Clear();
    const std::vector<TMenuDescription> descriptions = ReadMenuDescriptions(Name, Buffer, ReadPos);
    const bool russian = CfgData.MsgLang() != 0;
    std::set<std::string> secondShortCuts;
    std::set<std::string> shortCuts;
    TMenuItem* top = nullptr;
    TMenuItem* mainTop = nullptr;
    for (const TMenuDescription& d : descriptions) {
        // A sub-item before any top item, and levels other than 0 and 1, have no place in the menu:
        // their entries have no items.
        TMenuItem* item = nullptr;
        TMenuItem* mainItem = nullptr;
        // The order of the descriptions makes the tree: a level 1 item goes under the latest level
        // 0 item before it. For kind 3 mainTop is set whenever top is, so it needs no check of its
        // own.
        if (d.Level == 0) {
            item = new TMenuItem(Menu);
            Menu->Items()->Add(item);
            top = item;
            if (Kind == 3) {
                mainItem = new TMenuItem(MainMenu);
                MainMenu->Items()->Add(mainItem);
                mainTop = mainItem;
            }
        } else if (d.Level == 1 && top) {
            item = new TMenuItem(top);
            top->Add(item);
            if (Kind == 3) {
                mainItem = new TMenuItem(mainTop);
                mainTop->Add(mainItem);
            }
        }
        std::string shortCut = d.ShortCut;
        std::string shortCut2 = d.ShortCut2;
        // The second shortcut is overwritten too. "Esc" then lands in both sets below and is
        // dropped from the extra keys at the end.
        if (shortCut == "Escape") shortCut = shortCut2 = "Esc";

        auto entry = std::make_unique<TMnuEntry>();
        const NameKey key(d.ItemName);
        std::memcpy(entry->ItemName, key.Bytes, sizeof key.Bytes);
        entry->StateMask = d.StateMask;
        // Kind 1 has only the main menu, built in Menu.
        if (Kind == 1) {
            entry->MainItem = item;
        } else {
            entry->PopupItem = item;
            entry->MainItem = mainItem;
        }
        entry->ShortCut = TextToShortCut(shortCut);
        for (int v = 0; v < kMenuVariants; ++v) {
            entry->Captions[v] = russian ? d.CaptionsRus[v] : d.CaptionsUkr[v];
            entry->HelpContexts[v] = d.HelpContexts[v];
        }
        bool found = false;
        InsertSorted(&Entries, entry->ItemName, entry.get(), &found, KeyOffset(), -kMnuItemNameLen);
        if (found) RaiseErrorByNumber("Повтор пункта меню для формы " + Name, 0);
        for (TMenuItem* i : {item, mainItem}) {
            if (!i) continue;
            i->Caption = entry->Captions[0];
            // The handler holds a plain pointer to this object, so no item may be clicked after
            // the object is gone.
            i->OnClick = [this](TObject* Sender) { ItemClick(Sender); };
            i->ShortCut = TextToShortCut(shortCut);
            // The item's Tag carries the second shortcut, as ShortCut has room for one.
            i->Tag = static_cast<intptr_t>(TextToShortCut(shortCut2));
            i->HelpContext = StrToIntSimple(entry->HelpContexts[0]);
        }
        // Moving the pointer does not move the entry, so the address already stored in Entries
        // stays good.
        owned_.push_back(std::move(entry));
        if (!shortCut2.empty()) {
            secondShortCuts.insert(shortCut2);
            shortCuts.insert(shortCut);
        }
    }
    // A key that is a first shortcut of one of the collected items is not handed over as an extra
    // one. With "F2" and "Ctrl+E" on one item and "Ctrl+E" and "F5" on another, the second
    // shortcuts are "Ctrl+E" and "F5", and only "F5" remains.
    for (const std::string& s : shortCuts) secondShortCuts.erase(s);
    for (const std::string& s : secondShortCuts) ExtraKeys.push_back(TextToShortCut(s));
    if (Grid) {
        // The grid gets a pointer into ExtraKeys, not a copy made here, and a length in bytes, not
        // in keys. Code that changes the vector later must hand both over again, since its data
        // may move.
        Grid->ShortCutList = reinterpret_cast<const int32_t*>(ExtraKeys.data());
        Grid->ShortCutListBytes = static_cast<int>(ExtraKeys.size() * sizeof(TShortCut));
    }
}

void TMnu::ItemClick(TObject* Sender) {
    auto* item = static_cast<TMenuItem*>(Sender);
    const TShortCut sc = item->ShortCut;
    const TShiftState shift =
        ((sc & scAlt) ? ssAlt : 0u) | ((sc & scCtrl) ? ssCtrl : 0u) | ((sc & scShift) ? ssShift : 0u);
    // The low byte of a shortcut is the key and the flags above it are the modifiers: Ctrl+F5
    // gives key 0x74 with ssCtrl.
    const int code = KeyWithShift(static_cast<uint16_t>(sc & 0xFF), shift);
    if (code == 0 || !item->Enabled || !item->Visible) return;
    // The caption is noted before the grid is asked, so a click that a busy grid drops still
    // changes it.
    LastCaption = item->Caption;
    if (!Grid || Grid->Busy()) return;
    TBusyGuard busy(*Grid);
    Grid->TabCommand(code);
}

void TMnu::UpdateState() {
    if (!Grid) return;
    int32_t mask;
    // The first test that holds decides, so just one state bit is passed on. Editing outranks a
    // selection, and a selection outranks the two state values: while editing with StateValue1 at
    // 0 the mask is kMnuEditEmpty, whatever Select says.
    if (Grid->bEditState)
        mask = Grid->StateValue1 != 0 ? kMnuEditing : kMnuEditEmpty;
    else if (Grid->Select())
        mask = kMnuSelect;
    else if (Grid->StateValue1 != 0)
        mask = kMnuState1;
    else
        mask = Grid->StateValue2 == 0 ? kMnuEmpty : kMnuLines;
    ApplyState(mask);
}

void TMnu::ApplyState(int32_t Mask) {
    for (int i = 0; i < Entries.Count(); ++i) {
        const auto& e = *static_cast<TMnuEntry*>(Entries[i]);
        if (e.StateMask & kMnuLocked) continue;
        const std::vector<TMenuItem*> items = ItemsOf(e);
        // An entry whose items are all hidden is left as it is, and so is one without items, for
        // which none_of is true.
        if (std::none_of(items.begin(), items.end(), [](TMenuItem* m) { return m->Visible; })) continue;
        // One common bit is enough. A StateMask of 0x180 (kMnuEditing and kMnuLines) is enabled
        // for Mask 0x100 and disabled for 0x400.
        const bool enabled = (e.StateMask & Mask) != 0;
        for (TMenuItem* m : items) {
            m->Enabled = enabled;
            // The shortcut comes back from the entry, because the item may have lost its own when
            // it was disabled. A disabled popup item that keeps its shortcut makes
            // TZTable::WndProc hold that key back from the grid.
            if (enabled)
                m->ShortCut = e.ShortCut;
            else if (ClearDisabledShortCuts)
                m->ShortCut = 0;
        }
    }
    RefreshBar();
}

std::vector<TMenuItem*> TMnu::ItemsOf(const TMnuEntry& e) {
    std::vector<TMenuItem*> items;
    if (e.MainItem) items.push_back(e.MainItem);
    if (e.PopupItem) items.push_back(e.PopupItem);
    return items;
}

// The name is cut and padded just as the stored keys were, so a longer name still finds its entry.
// The pointer is good until the entry is deleted or the items are loaded again.
TMnuEntry* TMnu::Find(const std::string& ItemName) const {
    const NameKey key(ItemName);
    bool found = false;
    const int i = FindInSortedList(&Entries, key.Bytes, -kMnuItemNameLen, &found, nullptr, KeyOffset());
    return found ? static_cast<TMnuEntry*>(Entries[i]) : nullptr;
}

void TMnu::RefreshBar() {
    auto* form = dynamic_cast<TCustomForm*>(Control);
    // The form's menu is tested for null first: MainMenu is null for most kinds, and a form
    // without a menu would otherwise match it.
    if (form && form->Menu() && (form->Menu() == MainMenu || form->Menu() == Menu)) form->UpdateMenuBar();
}

void TMnu::WarnUnknown(const std::string& ItemName) const {
    CurrentUserPrompt().ShowWarningByNumber("Не найден пункт меню " + ItemName, 99);
}

void TMnu::EnableAll(bool Value) {
    SetAll(0, Value);
}

// Locked entries are changed too, and shortcuts stay as they are, unlike in SetItems with names.
void TMnu::SetAll(int What, bool Value) {
    for (int i = 0; i < Entries.Count(); ++i)
        for (TMenuItem* m : ItemsOf(*static_cast<TMnuEntry*>(Entries[i]))) {
            if (What == 0)
                m->Enabled = Value;
            else
                m->Visible = Value;
        }
    RefreshBar();
}

void TMnu::ShowMainItems(bool Value) {
    // Kind 1 has no MainMenu, yet its entries do have main items, which live in Menu. Popup items
    // are not touched.
    if (!MainMenu && Kind != 1) return;
    for (int i = 0; i < Entries.Count(); ++i)
        if (TMenuItem* m = static_cast<TMnuEntry*>(Entries[i])->MainItem) m->Visible = Value;
    RefreshBar();
}

// With "ALL" the Lock argument has no effect. Unknown names are passed over silently, while
// GetItemState warns about them.
void TMnu::SetItems(const std::string& Names, int What, bool Value, bool Lock) {
    if (Names == "ALL") {
        SetAll(What, Value);
        return;
    }
    for (const std::string& name : SplitNames(Names)) {
        TMnuEntry* e = Find(name);
        if (!e) continue;
        // The lock stops ApplyState only; calls that name the item still change it. Nothing here
        // takes the bit off again short of loading the items anew.
        if (Lock) e->StateMask |= kMnuLocked;
        for (TMenuItem* m : ItemsOf(*e)) {
            if (What == 0) {
                if (Value)
                    m->ShortCut = e->ShortCut;
                else if (ClearDisabledShortCuts)
                    m->ShortCut = 0;
                m->Enabled = Value;
            } else {
                m->Visible = Value;
            }
        }
    }
    RefreshBar();
}

bool TMnu::GetItemState(const std::string& ItemName, int What) {
    const TMnuEntry* e = Find(ItemName);
    if (!e) {
        WarnUnknown(ItemName);
        return false;
    }
    // The main item speaks for both. After ShowMainItems the popup item may differ from it in
    // visibility.
    const TMenuItem* m = e->MainItem ? e->MainItem : e->PopupItem;
    if (!m) return false;
    return What == 0 ? m->Enabled : m->Visible;
}

bool TMnu::IsItemActive(const std::string& ItemName) {
    const TMnuEntry* e = Find(ItemName);
    if (!e) {
        WarnUnknown(ItemName);
        return false;
    }
    const TMenuItem* m = e->MainItem ? e->MainItem : e->PopupItem;
    return m && m->Visible && m->Enabled;
}

void TMnu::SetVariants(const std::string& List, bool Captions) {
    auto apply = [Captions](TMnuEntry& e, int n) {
        for (TMenuItem* m : ItemsOf(e)) {
            if (Captions)
                m->Caption = e.Captions[n];
            else
                m->HelpContext = StrToIntSimple(e.HelpContexts[n]);
        }
    };
    if (List == "ALL") {
        for (int i = 0; i < Entries.Count(); ++i) apply(*static_cast<TMnuEntry*>(Entries[i]), 0);
        return;
    }
    // For "Open=2,Save=1" the first round takes "Open" and 2, applies index 1 and goes on at
    // position 7, past the comma. The separator may be any character but a digit. A rest without
    // '=' ends the work, and a number outside 1 to 4 leaves the items alone.
    size_t pos = 0;
    while (pos < List.size()) {
        const size_t eq = List.find('=', pos);
        if (eq == std::string::npos) return;
        const std::string name = List.substr(pos, eq - pos);
        size_t end = eq + 1;
        while (end < List.size() && IsDigit(List[end])) ++end;
        const int n = StrToIntSimple(List.substr(eq + 1, end - eq - 1));
        pos = end + 1;
        TMnuEntry* e = Find(name);
        if (!e) {
            WarnUnknown(name);
            continue;
        }
        if (n >= 1 && n <= kMenuVariants) apply(*e, n - 1);
    }
}

void TMnu::SetCaptions(const std::string& List) {
    SetVariants(List, true);
    RefreshBar();
}

void TMnu::SetHelpContexts(const std::string& List) {
    SetVariants(List, false);
    RefreshBar();
}

void TMnu::SetCaption(const std::string& ItemName, const std::string& Caption) {
    TMnuEntry* e = Find(ItemName);
    if (!e) return;
    // The new text replaces variant 1, so choosing that variant later brings it back and not the
    // caption read from the file.
    e->Captions[0] = Caption;
    for (TMenuItem* m : ItemsOf(*e)) m->Caption = Caption;
    RefreshBar();
}

void TMnu::SetShortCut(const std::string& ItemName, const std::string& Text) {
    TMnuEntry* e = Find(ItemName);
    if (!e) return;
    // The entry is changed along with the items, or the next ApplyState or SetItems that enables
    // them would restore the old shortcut.
    e->ShortCut = TextToShortCut(Text);
    for (TMenuItem* m : ItemsOf(*e)) {
        m->ShortCut = e->ShortCut;
        m->Tag = static_cast<intptr_t>(e->ShortCut);
    }
    RefreshBar();
}

void TMnu::DeleteItems(const std::string& Names) {
    // Each name is looked up afresh, so a name given twice is simply not found the second time.
    for (const std::string& name : SplitNames(Names)) {
        TMnuEntry* e = Find(name);
        if (!e) continue;
        for (TMenuItem* m : ItemsOf(*e)) {
            // The sub-items of a deleted top item die with it: their entries let go of them.
            std::vector<TMenuItem*> dying{m};
            // The vector grows while it is walked, until all levels below the item are in it;
            // indexes stay valid when it reallocates, iterators would not.
            for (size_t k = 0; k < dying.size(); ++k)
                for (int c = 0; c < dying[k]->Count(); ++c) dying.push_back(dying[k]->Items(c));
            for (int i = 0; i < Entries.Count(); ++i) {
                auto* other = static_cast<TMnuEntry*>(Entries[i]);
                if (other == e) continue;
                for (TMenuItem* d : dying) {
                    // The entry itself stays and can still be found by name, but without this
                    // item.
                    if (other->MainItem == d) other->MainItem = nullptr;
                    if (other->PopupItem == d) other->PopupItem = nullptr;
                }
            }
            delete m;
        }
        // The pointer leaves the list first, because erasing it from owned_ frees the entry.
        Entries.Delete(Entries.IndexOf(e));
        owned_.erase(std::find_if(owned_.begin(), owned_.end(), [e](const auto& p) { return p.get() == e; }));
    }
    RefreshBar();
}

void TMnu::Trace(const std::string& Title, bool UseMainMenu) {
    TraceWriteLine("-----" + Title);
    for (int i = 0; i < Entries.Count(); ++i) {
        const auto& e = *static_cast<TMnuEntry*>(Entries[i]);
        // Entries without an item in the chosen menu are skipped, so for kind 1 the popup side
        // prints the title alone.
        const TMenuItem* m = UseMainMenu ? e.MainItem : e.PopupItem;
        if (!m) continue;
        TraceWriteLine(EntryName(e) + e.Captions[0] + " ENB=" + (m->Enabled ? "1" : "0") +
                       " VIS=" + (m->Visible ? "1" : "0"));
    }
}

void TMnu::HookMenuBar() {
    if (!Control || hooked_) return;
    // The handle is kept so that unhooking addresses the very window that was hooked. It also
    // marks the hook as set, and a second call does nothing.
    hooked_ = Control->Handle();
    SetWindowSubclass(hooked_, MenuBarWndProc, kMenuBarSubclass, 0);
}

void TMnu::UnhookMenuBar() {
    if (!hooked_) return;
    // The hook goes before the redraw, otherwise the drawing messages would still be swallowed.
    RemoveWindowSubclass(hooked_, MenuBarWndProc, kMenuBarSubclass);
    RedrawWindow(hooked_, nullptr, nullptr, kRedrawFrame);
    hooked_ = nullptr;
}
