/*
 * Checks catalogue lookup and record parsing against hand-built records, both well formed and cut
 * short. The lookup tests read through BoibFile, which a CatalogueFile sets for its own lifetime.
 * The parsing test fills a WRec in memory and needs no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueFixture.h"
#include "messages/core/Catalogue.h"
#include "recfile/BoibFile.h"

namespace {

std::string Loaded(int msgNo, int logFile = kMsgCatalogueLogFile) {
    // Starts non-empty, so a lookup that finds nothing matches "" only if it clears the output.
    std::string out = "left over";
    LoadCatalogueText(msgNo, logFile, out);
    return out;
}

std::string U16(uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

} // namespace

TEST(Catalogue, FindsTheFirstRecordOfANumberInItsLogicalFile) {
    // 2001 is stored twice with different texts, which shows that the first record wins.
    CatalogueFile boib(
        {
            CatalogueData(3, 2001, "\x04Заменить?\x05Замінити?", "друга"),
            CatalogueData(0, 2001, "later record of the same number"),
            CatalogueData(0, 619, "Файл $ пошкоджено"),
            // Its text's count reaches past the record.
            std::string("\x00", 1) + U16(777) + U16(40) + "short",
            // Too short to hold a number.
            std::string("\x00\x09", 2),
            CatalogueData(0, 0xFFFF, "last number"),
        },
        {CatalogueData(0, 7, "Зачекайте...")});

    EXPECT_EQ("\x04Заменить?\x05Замінити?", Loaded(2001));
    EXPECT_EQ("Файл $ пошкоджено", Loaded(619));
    EXPECT_EQ("", Loaded(777)) << "a malformed record has no text";
    EXPECT_EQ("", Loaded(9));
    EXPECT_EQ("last number", Loaded(0xFFFF));
    // 0x10000 + 619 keeps 619 in its low 16 bits, so a number cut to uint16_t would wrongly match
    // that record.
    EXPECT_EQ("", Loaded(0x10000 + 619)) << "no record carries a number above 65535";
    EXPECT_EQ("", Loaded(-1));
    EXPECT_EQ("", Loaded(7)) << "status texts are another logical file";
    EXPECT_EQ("Зачекайте...", Loaded(7, kStatusTextsLogFile));

    WRec rec;
    ASSERT_TRUE(FindCatalogueRecord(kMsgCatalogueLogFile, &rec, 2001));
    std::string text, text2;
    uint8_t kind = 0;
    // The second text is passed ahead of the kind and the first text; swapping the two strings
    // would still compile.
    ParseCatalogueRecord(&rec, text2, kind, text);
    EXPECT_EQ(3, kind);
    EXPECT_EQ("\x04Заменить?\x05Замінити?", text);
    EXPECT_EQ("друга", text2);
    EXPECT_FALSE(FindCatalogueRecord(kMsgCatalogueLogFile, &rec, 1));
}

TEST(Catalogue, ParsingStaysWithinTheRecord) {
    struct Case {
        std::string Data;
        uint8_t Kind;
        std::string Text, Text2;
    };
    // The kind takes one byte and the number two, so the first count starts at offset 3. The
    // four-byte record ends halfway through that count and yields only its kind.
    const Case cases[] = {
        {CatalogueData(5, 1, "t", "u"), 5, "t", "u"},
        {"", 0, "", ""},
        {"\x07", 7, "", ""},
        {std::string("\x07\x01\x00\x02", 4), 7, "", ""},
        // The first text whole, the second's count past the end.
        {std::string("\x01\x01\x00", 3) + U16(2) + "ab" + U16(9) + "cd", 1, "ab", ""},
        // The first count past the end: neither text is read.
        {std::string("\x01\x01\x00", 3) + U16(0xFFFF) + "ab", 1, "", ""},
    };
    for (const Case& c : cases) {
        WRec rec;
        // Only len marks where the record ends. In the case with a count of 9, a parser that
        // ignored it would return "cd" and seven of the Z bytes filled in below.
        rec.len = static_cast<uint16_t>(c.Data.size());
        std::copy(c.Data.begin(), c.Data.end(), rec.data.begin());
        // Bytes behind the record's length must never be read as its own.
        std::fill(rec.data.begin() + rec.len, rec.data.begin() + rec.len + 16, 'Z');
        std::string text = "x", text2 = "y";
        uint8_t kind = 99;
        ParseCatalogueRecord(&rec, text2, kind, text);
        EXPECT_EQ(c.Kind, kind);
        EXPECT_EQ(c.Text, text);
        EXPECT_EQ(c.Text2, text2);
    }
}

TEST(Catalogue, WithBoibFileClosedThereIsNoText) {
    ASSERT_EQ(nullptr, BoibFile);
    WRec rec;
    EXPECT_FALSE(FindCatalogueRecord(kMsgCatalogueLogFile, &rec, 2001));
    EXPECT_EQ("", Loaded(2001));

    // Closed but still named: no text either, and no access to the closed file.
    CatalogueFile boib({CatalogueData(0, 2001, "Замінити?")});
    ASSERT_EQ("Замінити?", Loaded(2001));
    // The object is closed but not destroyed, so BoibFile stays non-null and a null check alone
    // would not catch this state.
    BoibFile->Close();
    EXPECT_FALSE(FindCatalogueRecord(kMsgCatalogueLogFile, &rec, 2001));
    EXPECT_EQ("", Loaded(2001));
}
