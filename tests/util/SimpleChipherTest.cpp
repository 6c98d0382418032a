/*
 * Seals a text behind a header and checks it against a plain text, with a fixed salt where the
 * result must repeat.
 */
#include <gtest/gtest.h>

#include "util/SimpleChipher.h"

TEST(SimpleChipher, CheckValue) {
    EXPECT_EQ(TSimpleChipher001::CheckValue(""), 0u);
    // 'a' = 97: 97 - rotl(97, 13).
    EXPECT_EQ(TSimpleChipher001::CheckValue("a"), 97u - (97u << 13));
}

TEST(SimpleChipher, SealedTextChecksAndAnotherDoesNot) {
    TSimpleChipher001 c;
    const std::string text = "Ліцензія \xFF 2026";
    const std::string sealed = c.SealWithSalt(text, 0x5A17C0DE);
    ASSERT_EQ(sealed.size(), text.size() + TSimpleChipher001::HeaderSize);
    // Bytes 8 to 11 hold the text length, 15, low byte first.
    EXPECT_EQ(sealed.substr(8, 4), std::string("\x0F\0\0\0", 4));
    EXPECT_NE(sealed.substr(12), text);
    EXPECT_EQ(c.SealWithSalt(text, 0x5A17C0DE), sealed);
    EXPECT_NE(c.SealWithSalt(text, 0x5A17C0DF), sealed);
    EXPECT_TRUE(c.Check(sealed, text));
    EXPECT_FALSE(c.Check(sealed, "Ліцензія \xFF 2027"));
    // Eleven bytes end inside the length field, so there is no full header to check.
    EXPECT_FALSE(c.Check(sealed.substr(0, 11), text));
    // Check is given no salt, so what it needs must be in the sealed text.
    EXPECT_TRUE(c.Check(c.Seal(text), text));
}
