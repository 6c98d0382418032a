/*
 * Pins the rules for editing a grid cell: the editor's kind and mode for a value or field type,
 * the mode left after a hook, the Latin letter of a Cyrillic key, and the handling of typed text.
 * Tables of inputs and expected results drive most of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid/EditChoice.h"
#include "structs/StructDict.h"

namespace {

TEST(GridEditChoice, EditorByValueTypeAndByFieldType) {
    struct Case {
        TypeField Type;
        bool CanMinus;
        int Kind, Mode;
    };
    const Case values[] = {{ASTRING, true, 1, 0}, {ADOUBLE, false, 0, 2}, {ACDOUBLE, true, 0, 3},
                           {AFLOAT, true, 0, 3},  {Empty, false, 0, 0},   {NEmpty, true, 0, 0},
                           {ADATE, true, 0, 1},   {AInt, true, 0, 1}};
    // In these rows decimals give mode 3 where a minus is allowed and 2 where it is not, while the
    // date and the integer stay at 1 even with a minus.
    for (const Case& c : values) {
        TEditorChoice e = EditorForValueType(c.Type, c.CanMinus);
        EXPECT_EQ(e.Kind, c.Kind) << c.Type;
        EXPECT_EQ(e.Mode, c.Mode) << c.Type;
    }
    struct Field {
        uint8_t Type;
        bool CanMinus;
        int Kind, Mode;
    };
    // A single-precision field takes digits only here, where the value dialog takes decimals.
    const Field fields[] = {{dft_Str16, false, 1, 0}, {dft_Double, false, 0, 2}, {dft_Str8B, true, 0, 3},
                            {dft_Single, true, 0, 1}, {dft_Date, true, 0, 1},    {dft_Str8A, false, 0, 1}};
    for (const Field& f : fields) {
        TEditorChoice e = EditorForFieldType(f.Type, f.CanMinus);
        EXPECT_EQ(e.Kind, f.Kind) << int{f.Type};
        EXPECT_EQ(e.Mode, f.Mode) << int{f.Type};
    }
}

TEST(GridEditChoice, TheHooksModeRule) {
    struct Case {
        int Kind, Mode, KindAfter, ModeAfter;
    };
    const Case cases[] = {{1, 99, 0, 0}, {1, 1, 0, 1}, {1, 2, 0, 2},
                          {1, 4, 1, 4},  {1, 3, 1, 3}, {0, 0, 0, 0}};
    // Modes 3 and 4 keep kind 1; modes 1 and 2 keep their number but drop the kind to 0, and 99
    // falls back to 0 in both.
    for (const Case& c : cases) {
        TEditorChoice e{static_cast<int8_t>(c.Kind), static_cast<int8_t>(c.Mode)};
        ApplyHookMode(e);
        EXPECT_EQ(e.Kind, c.KindAfter) << c.Mode;
        EXPECT_EQ(e.Mode, c.ModeAfter) << c.Mode;
    }
}

TEST(GridEditChoice, CyrillicKeysGiveTheLatinLettersOfTheirKeys) {
    const std::string cyr = "ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ";
    const std::string lower = "фисвуапршолдьтщзйкыегмцчня";
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The strings pair up by char index, which needs a one-byte Cyrillic character set: in UTF-8
    // each letter takes two bytes and the pairs would slip.
    for (size_t i = 0; i < latin.size(); ++i) {
        EXPECT_EQ(CyrKeyToLatin(cyr[i]), latin[i]) << i;
        EXPECT_EQ(CyrKeyToLatin(lower[i]), latin[i]) << i;
    }
    // The S key carries Ы in the Russian layout and І in the Ukrainian one.
    EXPECT_EQ(CyrKeyToLatin('І'), 'S');
    EXPECT_EQ(CyrKeyToLatin('і'), 'S');
    for (char c : std::string("бБжЖхХъЪэЭюЮ1a.Ё"))
        EXPECT_EQ(CyrKeyToLatin(c), c) << "no letter of its own on the key";
}

TEST(GridEditChoice, TextRules) {
    std::string out;
    FilterControlChars(std::string("a\tb\r\nc\x01") + "ї", &out);
    // The last letter must stay: its byte is negative where char is signed, so a bare comparison
    // with a space would drop it.
    EXPECT_EQ(out, "abcї");
    EXPECT_EQ(AcceptedResult("12", "12"), 1);
    EXPECT_EQ(AcceptedResult("12,5", "12"), 2);
    EXPECT_TRUE(EndsWithDecimalSeparator("12,"));
    EXPECT_FALSE(EndsWithDecimalSeparator("12,5"));
    EXPECT_FALSE(EndsWithDecimalSeparator(""));
}

} // namespace
