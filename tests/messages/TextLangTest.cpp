#include <gtest/gtest.h>

#include "messages/TextLang.h"

namespace {

TEST(TextLang, PairsAreUkrainianFirst) {
    const int saved = TextLangIndex;
    static TextPair pair = {"Так", "Да"};
    TextLangIndex = 0;
    EXPECT_STREQ(PickText(pair), "Так");
    TextLangIndex = 1;
    EXPECT_STREQ(PickText(pair), "Да");
    // A stray index reads the Russian text, never outside the pair.
    TextLangIndex = 7;
    EXPECT_STREQ(PickText(pair), "Да");
    TextLangIndex = saved;
}

} // namespace
