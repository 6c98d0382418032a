/*
 * Checks case mapping and ordering of Cyrillic and Latin text in code page 1251, for both the
 * case-insensitive and the case-sensitive comparison.
 */
#include <gtest/gtest.h>

#include "rtl/AnsiCompare.h"

namespace {

// Reduces a result to -1, 0 or 1, since the tests rely on the sign and not on the magnitude.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(AnsiCompare, CaseMappingCoversCp1251Letters) {
    EXPECT_EQ(AnsiUpperCase("ґанок їжак єнот іній ёж ў abc 1,.«»№"), "ҐАНОК ЇЖАК ЄНОТ ІНІЙ ЁЖ Ў ABC 1,.«»№");
    EXPECT_EQ(AnsiLowerCase("ҐАНОК ЇЖАК ЄНОТ ІНІЙ ЁЖ Ў ABC Ђ"), "ґанок їжак єнот іній ёж ў abc ђ");
    // FF and DF are я and Я in code page 1251; FF is also the highest byte value, an edge for any
    // lookup by character.
    EXPECT_EQ(AnsiUpperCase("яя\xFF"), "ЯЯ\xDF");
    // UpCase knows only the Latin letters.
    const std::string lower = "az{`я1", upper = "AZ{`я1";
    for (size_t i = 0; i < lower.size(); ++i) EXPECT_EQ(upper[i], UpCase(lower[i])) << i;
}

TEST(AnsiCompare, LettersSortInAlphabeticalOrder) {
    struct Case {
        const char* a;
        const char* b;
        int text; // AnsiCompareText
        int str;  // AnsiCompareStr
    };
    const Case cases[] = {
        {"Абрикос", "їжак", -1, -1}, {"г", "ґ", -1, -1},    {"ґ", "д", -1, -1},    {"є", "ж", -1, -1},
        {"и", "і", -1, -1},          {"і", "ї", -1, -1},    {"ї", "й", -1, -1},    {"е", "ё", -1, -1},
        {"Z", "а", -1, -1},          {"1", "a", -1, -1},    {"abc", "ABC", 0, -1}, {"Файл", "файл", 0, 1},
        {"a", "B", -1, -1},          {"ab", "abc", -1, -1}, {"", "", 0, 0},        {"я", "Я", 0, -1},
    };
    // Swapping the operands must flip the sign, otherwise sorting would depend on the order of
    // input. "abc" and "ABC" tie as text, yet lower case comes first in the strict comparison.
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.text) << c.b << " / " << c.a;
        EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(AnsiCompareStr(c.b, c.a)), -c.str) << c.b << " / " << c.a;
    }
}

} // namespace
