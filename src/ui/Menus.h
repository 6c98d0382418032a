#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/Component.h"

// "Ctrl+Shift+S", "F2", "Del"; empty for 0.
std::string ShortCutToText(TShortCut ShortCut);
TShortCut TextToShortCut(const std::string& Text);

// A menu entry: a caption (shown with its shortcut's text), an optional shortcut, sub-items.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    std::string Caption;
    TShortCut ShortCut = 0;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    int HelpContext = 0;
    TNotifyEvent OnClick;

    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    TMenuItem* Parent() const { return parent_; }
    int IndexOf(const TMenuItem* Item) const;
    // The text the menu shows: the caption, a tab and the shortcut's text.
    std::string DisplayText() const;
    virtual void Click();
    // The visible item with this shortcut, searching the sub-items too (and the hidden ones with
    // HiddenToo); null when none.
    TMenuItem* FindShortCut(TShortCut sc, bool HiddenToo = false);

private:
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

// A menu of items: the base of the context menu and the main menu.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);

    TMenuItem* Items() { return &items_; }
    // Runs the item with this shortcut. A disabled item's shortcut is used up without effect.
    bool IsShortCut(TShortCut sc);

protected:
    // Appends the visible items under parent to menu, a menu bar when bar is set; the command items
    // are numbered from 1 by their place in commands.
    void Fill(HMENU menu, TMenuItem* parent, std::vector<TMenuItem*>& commands, bool bar = false);
    TMenuItem items_;
};

// A context menu: OnPopup runs before it opens; its items' shortcuts work while the control that
// carries it (or a child of that control) has the focus.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);

    TNotifyEvent OnPopup;
    bool AutoPopup = true;

    // Shows the menu at a screen point; the chosen item's OnClick runs after it closes.
    void Popup(int X, int Y);
    // The menu as it would be shown (for drawing or inspection); the caller destroys it.
    HMENU BuildMenu();
};

// A form's menu bar: its top items with their drop-down items.
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner);

    // Puts the visible items into bar in place of what it held; commands receives the command items,
    // numbered from 1 by their place in it.
    void FillBar(HMENU bar, std::vector<TMenuItem*>& commands);
};
