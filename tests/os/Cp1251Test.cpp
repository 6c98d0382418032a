#include <gtest/gtest.h>

#include "os/Cp1251.h"

TEST(Cp1251, EveryByteRoundTripsThroughUtf16AndUtf8) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    bool lossless = false;
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all), &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1251, UkrainianLettersMapToTheirCodePoints) {
    // Ґ ґ Є є І і Ї ї and the Cyrillic block edges.
    struct Case {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {{0xA5, 0x0490}, {0xB4, 0x0491}, {0xAA, 0x0404}, {0xBA, 0x0454}, {0xB2, 0x0406},
                 {0xB3, 0x0456}, {0xAF, 0x0407}, {0xBF, 0x0457}, {0xC0, 0x0410}, {0xFF, 0x044F},
                 {0xA8, 0x0401}, {0xB9, 0x2116}, {0x88, 0x20AC}, {0x41, 0x0041}};
    for (const Case& c : cases) EXPECT_EQ(Cp1251CharToUtf16(c.byte), c.unicode) << int(c.byte);
    // The source is UTF-8 and the program's narrow literals are cp1251.
    EXPECT_EQ(std::string("Ї"), std::string("\xAF"));
}

TEST(Cp1251, CharactersOutsideTheCodePageAreReplacedAndReported) {
    bool lossless = true;
    EXPECT_EQ(Utf16ToCp1251(u"a\u4E2Db", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("\xE4\xB8\xAD", &lossless), "?");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("\xD0", &lossless), "?"); // cut short
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf16ToCp1251(u"\U0001F600", &lossless), "?"); // one character for a surrogate pair
}
