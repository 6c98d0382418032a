/*
 * Pins the length of the shortcut name list and the positions of chosen names, so a reordering of
 * those shows up here.
 */
#include <gtest/gtest.h>

#include "util/ShortcutNames.h"

TEST(ShortcutNames, NinetyEightTextsInTheirOrder) {
    const std::vector<std::string> names = ShortcutNameTexts();
    ASSERT_EQ(names.size(), 98u);
    EXPECT_EQ(names[0], "Esc");
    EXPECT_EQ(names[2], "Alt+Ctrl+Esc");
    EXPECT_EQ(names[4], "Ins");
    EXPECT_EQ((std::vector<std::string>(names.begin() + 5, names.begin() + 12)),
              (std::vector<std::string>{"F2", "Alt+F2", "Ctrl+F2", "Shift+F2", "Alt+Ctrl+F2", "Alt+Shift+F2",
                                        "Ctrl+Shift+F2"}));
    // At seven forms a key, F2 to F9 take indexes 5 to 60: 5 + 8 * 7 - 1 = 60.
    EXPECT_EQ(names[60], "Ctrl+Shift+F9");
    EXPECT_EQ(names[61], "Ctrl+Shift+X");
    EXPECT_EQ(names[62], "Shift+0");
    EXPECT_EQ(names[72], "Shift+A");
    EXPECT_EQ(names[97], "Shift+Z");
}
