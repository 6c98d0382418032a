/*
 * Builds the shortcut texts in a fixed, unsorted order, keeping the seven forms of one function
 * key together: F2 with all its modifiers comes before F3.
 */
#include "util/ShortcutNames.h"

std::vector<std::string> ShortcutNameTexts() {
    std::vector<std::string> names = {"Esc", "Del", "Alt+Ctrl+Esc", "Enter", "Ins"};
    for (char f = '2'; f <= '9'; ++f) {
        const std::string key = std::string("F") + f;
        for (const char* mods : {"", "Alt+", "Ctrl+", "Shift+", "Alt+Ctrl+", "Alt+Shift+", "Ctrl+Shift+"})
            names.push_back(mods + key);
    }
    names.push_back("Ctrl+Shift+X");
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("Shift+") + c);
    for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("Shift+") + c);
    return names;
}
