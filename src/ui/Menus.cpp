/*
 * Converts shortcuts to and from text, keeps the tree of menu items, and builds system menus from
 * it. A TMenu holds a root item that is not shown itself; Fill walks the tree below it and lists
 * the command items in a vector, whose order gives the menu ids. That vector must stay with the
 * menu it was filled for, as it is the way back from a chosen id to its item. Shortcuts need no
 * system menu: they are looked up in the tree directly.
 */
#include "ui/Menus.h"

#include <algorithm>

#include "os/win32/Wide.h"
#include "rtl/IsDigit.h"
#include "ui/Application.h"

namespace {

struct KeyName {
    unsigned short key;
    const char* name;
};

constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

std::string KeyText(unsigned short key) {
    if (IsDigit(key) || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24) {
        std::string name = std::to_string(key - VK_F1 + 1);
        name.insert(name.begin(), 'F');
        return name;
    }
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

} // namespace

// A key without a name gives an empty text even with modifiers set, so DisplayText then shows the
// caption alone.
std::string ShortCutToText(TShortCut sc) {
    std::string key = KeyText(static_cast<unsigned short>(sc & 0xFF));
    if (key.empty()) return {};
    std::string text;
    if (sc & scShift) text += "Shift+";
    if (sc & scCtrl) text += "Ctrl+";
    if (sc & scAlt) text += "Alt+";
    return text + key;
}

// The modifiers are taken in any order but written back in one: "Ctrl+Shift+S" comes back from
// ShortCutToText as "Shift+Ctrl+S". Case matters, and an unknown or missing key gives 0 even after
// modifiers.
TShortCut TextToShortCut(const std::string& Text) {
    TShortCut mods = 0;
    std::string rest = Text;
    for (;;) {
        if (rest.rfind("Shift+", 0) == 0)
            mods |= scShift, rest.erase(0, 6);
        else if (rest.rfind("Ctrl+", 0) == 0)
            mods |= scCtrl, rest.erase(0, 5);
        else if (rest.rfind("Alt+", 0) == 0)
            mods |= scAlt, rest.erase(0, 4);
        else
            break;
    }
    for (unsigned short k = 1; k < 256; ++k)
        if (KeyText(k) == rest && !rest.empty()) return mods | k;
    return 0;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks both ways, so parent and sub-items may be destroyed in either order; the sub-items are
// not deleted here.
TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    for (TMenuItem* i : items_) i->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    // Leaving the old parent first keeps an item in one list. Index is clamped after that: moving
    // one of three items to 3 under the same parent puts it at 2, the end.
    if (Item->parent_) Item->parent_->Remove(Item);
    items_.insert(items_.begin() + std::clamp(Index, 0, Count()), Item);
    Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
    items_.erase(std::remove(items_.begin(), items_.end(), Item), items_.end());
    Item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(items_.begin(), items_.end(), Item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

std::string TMenuItem::DisplayText() const {
    std::string keys = ShortCutToText(ShortCut);
    return keys.empty() ? Caption : Caption + "\t" + keys;
}

void TMenuItem::Click() {
    if (Enabled && OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc, bool HiddenToo) {
    for (TMenuItem* i : items_) {
        // A hidden item is passed over with its whole subtree.
        if (!i->Visible && !HiddenToo) continue;
        if (i->ShortCut == sc && sc != 0) return i;
        if (TMenuItem* found = i->FindShortCut(sc, HiddenToo)) return found;
    }
    return nullptr;
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(nullptr) {}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

bool TMenu::IsShortCut(TShortCut sc) {
    TMenuItem* item = items_.FindShortCut(sc);
    if (!item) return false;
    // The search ignores Enabled, so a disabled parent is caught here and the item's own state in
    // Click; either way the key is used up.
    for (TMenuItem* p = item->Parent(); p && p != &items_; p = p->Parent())
        if (!p->Enabled) return true;
    item->Click();
    return true;
}

void TMenu::Fill(HMENU menu, TMenuItem* parent, std::vector<TMenuItem*>& commands, bool bar) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible) continue;
        // A menu bar shows no shortcut texts.
        const std::wstring text = os::Wide(bar ? item->Caption : item->DisplayText());
        const wchar_t* wtext = text.c_str();
        UINT flags = (item->Enabled ? MF_ENABLED : MF_GRAYED) | (item->Checked ? MF_CHECKED : 0);
        if (item->Caption == "-") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item->Count() > 0) {
            HMENU sub = CreatePopupMenu();
            Fill(sub, item, commands);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), wtext);
        } else {
            // Pushed before the append, so the first id is 1 and 0 stays free for "nothing
            // chosen". Disabled items are numbered too.
            commands.push_back(item);
            AppendMenuW(menu, flags | MF_STRING, commands.size(), wtext);
        }
    }
}

HMENU TPopupMenu::BuildMenu() {
    std::vector<TMenuItem*> commands;
    HMENU menu = CreatePopupMenu();
    Fill(menu, &items_, commands);
    return menu;
}

void TPopupMenu::Popup(int X, int Y) {
    // Runs before Fill, so the handler can still change the items.
    if (OnPopup) OnPopup(this);
    std::vector<TMenuItem*> commands;
    HMENU menu = CreatePopupMenu();
    Fill(menu, &items_, commands);
    HWND owner = GetActiveWindow();
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, X, Y, 0, owner, nullptr));
    DestroyMenu(menu);
    if (chosen > 0 && chosen <= commands.size()) commands[chosen - 1]->Click();
}

void TMainMenu::FillBar(HMENU bar, std::vector<TMenuItem*>& commands) {
    // Deleting a drop-down entry destroys its drop-down menu too.
    while (GetMenuItemCount(bar) > 0) DeleteMenu(bar, 0, MF_BYPOSITION);
    // Restarts the ids at 1 to match the refilled bar.
    commands.clear();
    Fill(bar, &items_, commands, true);
}
