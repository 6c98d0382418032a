/*
 * Turns each name into a shortcut value and back to get the platform's spelling, then sorts.
 */
#include "controls/ShortcutNameList.h"

#include "ui/Menus.h"
#include "util/ShortcutNames.h"

std::unique_ptr<TStringList> ShortcutNameList() {
    auto list = std::make_unique<TStringList>();
    for (const std::string& name : ShortcutNameTexts()) list->Add(ShortCutToText(TextToShortCut(name)));
    list->SetSorted(true);
    return list;
}
