#include <gtest/gtest.h>

#include "util/UkrCase.h"

TEST(UpperCaseUkr, WithAndWithoutTheLatinMapping) {
    struct Case {
        std::string Text;
        bool Latin;
        std::string Upper;
    } cases[] = {
        {"PAKET", true, "\xD0\xC0\xCA\xC5\xD2"}, // the Latin letters become Cyrillic РАКЕТ
        {"PAKET", false, "PAKET"},
        {"paket", true, "\xD0\xC0\xCA\xC5\xD2"},
        {"\xBF", true, "\xAF"}, // ї -> Ї
        {"\xBF", false, "\xAF"},
        {"\xB4", true, "\xC3"},   // ґ -> Ґ -> Г
        {"\xB4", false, "\xA5"},  // ґ -> Ґ
        {"\xB3\xB2", true, "II"}, // і and І -> Latin I
        {"\xB3\xB2", false, "I\xB2"},
        {"\xBA\xB8\xA8", false, "\xAA\xB8\xA8"}, // є -> Є; ё and Ё stay
        {"\xE0\xFF z", false, "\xC0\xDF Z"},     // а я -> А Я
        {"DFGQ", true, "DFGQ"},                  // no Cyrillic look-alike
    };
    for (const Case& c : cases) {
        std::string t = c.Text;
        UpperCaseUkr(&t, c.Latin);
        EXPECT_EQ(t, c.Upper) << c.Text << " " << c.Latin;
    }
}

TEST(UpperCaseUkrBuf, LeavesTheCapitalGheWithTheMapping) {
    char buf[] = "\xB4\xA5x";
    UpperCaseUkrBuf(buf, 3, true);
    EXPECT_EQ(std::string(buf), "\xA5\xA5\xD5");
    char part[] = "ab";
    UpperCaseUkrBuf(part, 1, false);
    EXPECT_EQ(std::string(part), "Ab");
}

TEST(LowerCaseUkr, UkrainianCapitalsAndTheLatinI) {
    std::string t = "\xA5\xAA\xAF\xB2\xB3I\xC0\xDFQ";
    LowerCaseUkr(&t);
    EXPECT_EQ(t, "\xB4\xBA\xBFiii\xE0\xFFq");
}
