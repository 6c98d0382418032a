/*
 * Checks how a number is looked up in the global answer table: the first used slot holding the
 * number settles the result. A guard object fills the table for a test and resets it on leaving
 * scope, so no slot leaks into the next one.
 */
#include <gtest/gtest.h>

#include "messages/core/RememberedAnswers.h"

namespace {

// Fills the table for one test and empties it after.
class Remembered {
public:
    Remembered(std::initializer_list<RememberedAnswer> slots) {
        for (const RememberedAnswer& s : slots) RememberedAnswers.Slots[RememberedAnswers.Count++] = s;
    }
    ~Remembered() { RememberedAnswers = {}; }
};

} // namespace

TEST(RememberedAnswers, TheFirstSlotOfTheNumberDecides) {
    // 6 is stored as 1 and later as 2; the earlier slot must win.
    Remembered r({{6, 1}, {7, 2}, {8, 0}, {8, 1}, {6, 2}});
    bool yes = false;
    EXPECT_TRUE(FindRememberedAnswer(6, &yes));
    EXPECT_TRUE(yes);
    EXPECT_TRUE(FindRememberedAnswer(7, &yes));
    EXPECT_FALSE(yes) << "any answer but 1 is no";
    EXPECT_FALSE(FindRememberedAnswer(8, &yes)) << "a slot answered 0 stops the scan";
    EXPECT_FALSE(FindRememberedAnswer(9, &yes));
}

TEST(RememberedAnswers, OnlyUsedSlotsCount) {
    Remembered r({{6, 1}});
    // Count stays 1, so this slot is filled but not in use.
    RememberedAnswers.Slots[1] = {7, 1};
    bool yes = false;
    EXPECT_FALSE(FindRememberedAnswer(7, &yes));
    RememberedAnswers.Count = 1000;
    EXPECT_TRUE(FindRememberedAnswer(7, &yes)) << "a count beyond the table reads the ten slots only";
    RememberedAnswers.Count = -3;
    EXPECT_FALSE(FindRememberedAnswer(6, &yes));
}
