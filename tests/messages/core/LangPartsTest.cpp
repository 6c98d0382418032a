/*
 * Checks the functions that pick one language out of a text whose Russian part follows \x04 or ^
 * and whose Ukrainian part follows \x05 or &. Language 0 selects Ukrainian and 1 Russian. The
 * helpers turn pointers, counts and packed results into values that can be compared. A final test
 * covers lookup in a table closed by an end key.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/core/KeyTable.h"
#include "messages/core/LangParts.h"

namespace {

struct PartCase {
    int Lang;
    std::string Text;
    std::string Expected;
};

// Not for an empty text: FindLangPart then sets the pointer to null, which the test below checks
// directly.
std::string Part(int lang, const std::string& text, bool alt = false) {
    const char* part = nullptr;
    const int n = FindLangPart(lang, text.c_str(), static_cast<int>(text.size()), alt, &part);
    EXPECT_NE(nullptr, part);
    return std::string(part, static_cast<size_t>(n));
}

std::string Filtered(int lang, const std::string& src, int len, bool marked) {
    // The filler exposes a missing terminator: "aru" written without its NUL would read back as
    // "arubage", 7 characters against a count of 3.
    char out[64] = "garbage";
    const int n = marked ? FilterLangTextMarked(lang, out, src.c_str(), len)
                         : FilterLangText(lang, out, src.c_str(), len);
    EXPECT_EQ(std::string(out).size(), static_cast<size_t>(n)) << "the count and the terminator agree";
    return out;
}

std::pair<int, int> Span(int lang, const std::string& text, bool marked) {
    // All bits start set, so an expected (0, 0) shows that the function wrote an empty span.
    S_DW32 out(0xFFFFFFFF);
    if (marked)
        LangPartSpanMarked(lang, text.c_str(), 0, &out);
    else
        LangPartSpanAlt(lang, text.c_str(), 0, &out);
    return {out.GetLo(), out.GetHi()};
}

} // namespace

TEST(FindLangPart, CutsThePartOfEachLanguage) {
    // The parts may come in either order, and each ends at the other marker or at the end of the
    // text. Text in front of the first marker is dropped when a part is cut, but a text with no
    // marker comes back whole, as it does for languages 2 and 9.
    const PartCase cases[] = {
        {0, "\x04ru\x05uk", "uk"},
        {1, "\x04ru\x05uk", "ru"},
        {2, "\x04ru\x05uk", "\x04ru\x05uk"},
        {9, "\x04ru\x05uk", "\x04ru\x05uk"},
        {0, "\x05uk\x04ru", "uk"},
        {1, "\x05uk\x04ru", "ru"},
        {0, "plain", "plain"},
        {1, "plain", "plain"},
        // A text with only the Russian marker has no Ukrainian part, and the reverse.
        {0, "\x04ru", ""},
        {1, "\x04ru", "ru"},
        {1, "\x05uk", ""},
        {0, "\x05uk", "uk"},
        // The Ukrainian marker right after the Russian one: an empty Russian part.
        {1, "\x04\x05uk", ""},
        {0, "\x05\x04ru", ""},
        {0, "common\x04ru\x05uk", "uk"},
    };
    for (const PartCase& c : cases) EXPECT_EQ(c.Expected, Part(c.Lang, c.Text)) << c.Lang << " " << c.Text;
    EXPECT_EQ("uk", Part(0, "^ru&uk", true));
    EXPECT_EQ("^ru&uk", Part(0, "^ru&uk", false));

    const char* part = "x";
    EXPECT_EQ(0, FindLangPart(0, "", 0, false, &part));
    EXPECT_EQ(nullptr, part);
    EXPECT_EQ(2, FindLangPart(1, "\x04ru\x05uk", 0, false, &part)) << "length 0: up to the NUL";
    EXPECT_EQ(std::string("ru"), std::string(part, 2));
    // Len bounds the search for markers.
    EXPECT_EQ(3, FindLangPart(0, "abc\x05uk", 3, false, &part));
}

TEST(LangPartText, GivesThePartOrNothing) {
    std::string out = "old";
    LangPartText(0, "\x04ru\x05uk", 0, out);
    EXPECT_EQ("uk", out);
    LangPartText(0, "\x04ru", 0, out);
    EXPECT_EQ("", out);
}

TEST(FilterLangText, KeepsTheCommonTextAndThePartsOfOneLanguage) {
    struct Case {
        int Lang;
        std::string Src;
        // Zero reads up to the NUL and a positive length bounds the read. With a negative one, a
        // text that opens with the wanted language's own marker gives nothing; one that opens with
        // the other marker loses that marker and keeps its part as common text.
        int Len;
        std::string Expected;
    };
    // In "a^ru^b&uk&c" the second ^ closes the Russian part, so b is common text, and the second &
    // does the same for c. Russian therefore keeps a, ru, b and c.
    const Case cases[] = {
        {1, "a^ru&uk", 0, "aru"},
        {0, "a^ru&uk", 0, "auk"},
        // The opening marker met again closes its part.
        {1, "a^ru^b&uk&c", 0, "arubc"},
        {0, "a^ru^b&uk&c", 0, "abukc"},
        {1, "plain", 0, "plain"},
        {1, "a^ru&uk", 3, "ar"},
        // A negative length tests the first character.
        {1, "^ru&uk", -6, ""},
        {0, "&uk^ru", -6, ""},
        {0, "^ru&uk", -6, "ruuk"},
        {1, "&uk^ru", -6, "ukru"},
        {1, "x^ru&uk", -7, "xru"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, Filtered(c.Lang, c.Src, c.Len, false)) << c.Src << " " << c.Lang;
    EXPECT_EQ("aru", Filtered(1, "a\x04ru\x05uk", 0, true));
    // The marked variant knows only \x04 and \x05, so ^ and & pass through as plain characters.
    EXPECT_EQ("a^ru&uk", Filtered(1, "a^ru&uk", 0, true));
    EXPECT_EQ(0, FilterLangText(1, nullptr, "x", 0));
}

TEST(LangPartSpan, FindsThePartByItsMarker) {
    EXPECT_EQ(std::make_pair(1, 2), Span(1, "^ru&uk", false))
        << "a part at the start runs to the other marker";
    EXPECT_EQ(std::make_pair(4, 2), Span(0, "^ru&uk", false)) << "a later part runs to the end";
    EXPECT_EQ(std::make_pair(1, 2), Span(0, "&uk^ru", false));
    // The pair is start and length. This part does not open the text, so it runs to the end, over
    // the other marker: "ru&uk" is 5 characters from offset 3.
    EXPECT_EQ(std::make_pair(3, 5), Span(1, "ab^ru&uk", false));
    EXPECT_EQ(std::make_pair(0, 0), Span(0, "plain", false));
    EXPECT_EQ(std::make_pair(0, 0), Span(0, "^ru only", false));
    EXPECT_EQ(std::make_pair(0, 0), Span(2, "^ru&uk", false));
    EXPECT_EQ(std::make_pair(1, 2), Span(1, "\x04ru\x05uk", true));

    // The low half carries the text length and the next two bytes the Russian and Ukrainian
    // markers. Length 3 covers "^ru" and leaves out the & at offset 3.
    S_DW32 markers;
    markers.SetLo(3);
    markers.SetB2('^');
    markers.SetB3('&');
    S_DW32 out;
    LangPartSpan(0, "^ru&uk", markers, &out);
    EXPECT_EQ(0u, out.Value()) << "the Ukrainian marker lies past the given length";
}

TEST(MarkerTexts, AreTheTwoMarkerBytes) {
    EXPECT_EQ("\x04", RusMarkerText);
    EXPECT_EQ("\x05", UkrMarkerText);
    EXPECT_EQ(std::string("\x04\x05^&", 4), std::string(LangMarkers, 4));
}

TEST(KeyTable, FindsTheEntryBeforeTheEndKey) {
    const KeyEntry table[] = {{1, 10, 100}, {2, 20, 200}, {-1, 0, 0}, {3, 30, 300}};
    EXPECT_EQ(20, LookupKeyValue(table, 2, -1, 0));
    EXPECT_EQ(200, LookupKeyValue(table, 2, -1, 1));
    // An entry has two values, at indexes 0 and 1; for index 5 the result is the entry's own
    // address as an integer.
    EXPECT_EQ(reinterpret_cast<intptr_t>(&table[1]), LookupKeyValue(table, 2, -1, 5));
    EXPECT_EQ(0, LookupKeyValue(table, 3, -1, 0)) << "behind the end key";
    EXPECT_EQ(&table[0], FindKeyEntry(table, 1, -1));
    EXPECT_EQ(nullptr, FindKeyEntry(table, 7, -1));
}
