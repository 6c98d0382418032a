#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menu/MenuDescriptions.h"
#include "recfile/WRec.h"
#include "rtl/List.h"
#include "ui/Menus.h"

class TWinControl;
class TForm;
class TZTable;

// The Tag of the menus that TMnu::Build makes.
constexpr intptr_t kBuiltMenuTag = 666777;

// Bits of a description's state mask: the grid states in which its item is enabled, and the lock
// that keeps UpdateState away from it.
constexpr int32_t kMnuEditing = 0x80;
constexpr int32_t kMnuLines = 0x100;
constexpr int32_t kMnuState1 = 0x200;
constexpr int32_t kMnuSelect = 0x400;
constexpr int32_t kMnuEditEmpty = 0x800;
constexpr int32_t kMnuEmpty = 0x1000;
constexpr int32_t kMnuLocked = 0x2000;

constexpr int kMnuItemNameLen = 32;

// One built item: its name (the first 32 characters, zero-padded: the sort key), its state mask,
// its items in the main menu and in the popup, its shortcut, and the captions and help contexts of
// its four variants in the language chosen at build time.
struct TMnuEntry {
    char ItemName[kMnuItemNameLen] = {};
    int32_t StateMask = 0;
    TMenuItem* MainItem = nullptr;
    TMenuItem* PopupItem = nullptr;
    TShortCut ShortCut = 0;
    std::string Captions[kMenuVariants];
    std::string HelpContexts[kMenuVariants];
};

// Builds the menus of a window from the menu descriptions of the work file; a click on an item
// sends its shortcut to the grid as a command code. The menus and items belong to their owners (the
// object itself owns the menus it makes without one); they, and the grid through ExtraKeys, use the
// object for the life of the window, which it lives as long as. The object owns its entries.
class TMnu {
public:
    TMnu();
    ~TMnu();
    TMnu(const TMnu&) = delete;
    TMnu& operator=(const TMnu&) = delete;

    TMenu* Menu = nullptr;
    TMainMenu* MainMenu = nullptr;
    TZTable* Grid = nullptr;
    std::string Name;
    // Sorted by item name.
    TList Entries;
    // The second shortcuts handed to the grid.
    std::vector<TShortCut> ExtraKeys;
    int Kind = 0;
    bool RussianCaptions = false;
    TWinControl* Control = nullptr;
    WRec Buffer;
    int ReadPos = 0;
    bool ClearDisabledShortCuts = false;
    std::string LastCaption;

    // Kind 1 a main menu, 0 and 2 a popup, 3 both; the menus are owned by Control. The menu name is
    // Suffix for kind 0, else Prefix + Suffix, with the control's text for an empty Prefix.
    void Build(int AKind, TWinControl* AControl, const std::string& Prefix, bool AClearDisabledShortCuts,
               const std::string& Suffix, TZTable* AGrid);
    // A popup only, owned by the grid (or by nothing without one), named First + Second.
    void BuildPopup(TZTable* AGrid, bool AClearDisabledShortCuts, const std::string& First,
                    const std::string& Second);
    // Reads the descriptions of Name and builds their items. A second description of one item name
    // raises "Повтор пункта меню для формы " + Name.
    void LoadItems();
    void ItemClick(TObject* Sender);

    // Enables the items by the grid's state, and by a mask of states.
    void UpdateState();
    void ApplyState(int32_t Mask);

    void EnableAll(bool Value);
    // What 0 Enabled, otherwise Visible, of every item.
    void SetAll(int What, bool Value);
    void ShowMainItems(bool Value);
    // Names: "ALL" or item names separated by '#'.
    void SetItems(const std::string& Names, int What, bool Value, bool Lock);
    bool GetItemState(const std::string& ItemName, int What);
    bool IsItemActive(const std::string& ItemName);
    // "ALL", or entries "name=N" separated by one character each.
    void SetCaptions(const std::string& List);
    void SetHelpContexts(const std::string& List);
    void SetCaption(const std::string& ItemName, const std::string& Caption);
    void SetShortCut(const std::string& ItemName, const std::string& Text);
    void DeleteItems(const std::string& Names);
    void Trace(const std::string& Title, bool UseMainMenu);

    // Keeps the control's window from drawing its menu bar itself (messages 0x91 and 0x92) until
    // unhooked; unhooking redraws the frame.
    void HookMenuBar();
    void UnhookMenuBar();

    // The entry of an item name, null when there is none.
    TMnuEntry* Find(const std::string& ItemName) const;

private:
    void Clear();
    // The entry's items that exist.
    static std::vector<TMenuItem*> ItemsOf(const TMnuEntry& e);
    // Applies caption or help context N of each entry of List ("ALL": variant 1 of every entry).
    void SetVariants(const std::string& List, bool Captions);
    void AddEntry(std::unique_ptr<TMnuEntry> entry);
    void WarnUnknown(const std::string& ItemName) const;
    // The control's menu bar shows the items anew when it is one of this object's menus.
    void RefreshBar();
    // A menu owned by Owner, or by this object when Owner is null.
    template <class M>
    M* MakeMenu(TComponent* Owner);

    std::vector<std::unique_ptr<TMnuEntry>> owned_;
    std::vector<std::unique_ptr<TMenu>> ownMenus_;
    HWND hooked_ = nullptr;
};

// True when Owner has at least one menu and every menu it has carries the Tag of a built menu.
bool AllMenusBuilt(TComponent* Owner);
// Gives the form's menu items the captions and shortcuts of the descriptions of menu Name (Russian
// or Ukrainian); true when some item of the form has no description. Nothing happens to a form
// whose menus were built.
bool TranslateFormMenu(TForm* Form, const std::string& Name, bool Russian);
