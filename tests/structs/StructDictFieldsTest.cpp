/*
 * Exercises access to single fields inside a packed record. FieldOffsets first finds where each
 * field starts; an S_FieldRef then names structure, field and element, and GetFieldValue or
 * SetFieldValue works on the record through it. Strings may change length in place, which moves
 * the bytes behind them. A reference that finds nothing gives false, while a value that cannot be
 * stored raises, and both leave the record as it was.
 */
#include <gtest/gtest.h>

#include "DictFixture.h"
#include "recfile/Records.h"
#include "rtl/Exception.h"

namespace {

// Structure 11: one field of dimension 3 of type 33; structure 12: a type 1 string, a word of
// dimension 2 and a double.
MemoryDict FieldsDict() {
    return MemoryDict(
        {MakeStruct(11, {{dft_Str8A, 3}}), MakeStruct(12, {{dft_Str16}, {dft_Word, 2}, {dft_Double}})});
}

// Three strings "a", "" and "bcd", each behind a length byte and the byte 0x81, make 3 + 2 + 5 =
// 10 bytes. The literal is split because a hex escape would otherwise swallow the letters a and b
// that follow. The length is passed because of the zero byte inside.
const std::string kThree = std::string("\x01\x81"
                                       "a"
                                       "\x00\x81"
                                       "\x03\x81"
                                       "bcd",
                                       10);

TEST(StructDictFields, DimensionThreeOfType33GrowsInPlace) {
    MemoryDict dict = FieldsDict();
    WRec rec = Rec(0, kThree);
    int offs[1];
    dict->FieldOffsets(11, rec, offs);
    // The offset points past the 2-byte prefix, at the first element's characters.
    EXPECT_EQ(offs[0], 2);
    EXPECT_EQ(rec.data[offs[0]], 'a');

    S_FieldRef ref;
    ref.StructNo = 11;
    ref.Rec = &rec;
    ref.FieldOffs = offs;
    // Only the field's start is in offs; later elements are reached by stepping over the strings
    // before them. Element 2 has its prefix at 5 and its characters at 7.
    ref.ElemNo = 2;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(ref.Type, dft_Str8A);
    EXPECT_EQ(ref.Len, 3);
    EXPECT_EQ(std::string(ref.Value, ref.Len), "bcd");

    ref.ElemNo = 1;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    // An empty string is found, yet its Value is null, so a true result alone does not allow
    // reading through Value.
    EXPECT_EQ(ref.Value, nullptr);
    EXPECT_EQ(ref.Len, 0);

    ref.NewValue = "xy";
    ref.NewLen = 2;
    ASSERT_TRUE(dict->SetFieldValue(&ref));
    // The element grew from 0 to 2 bytes, so "bcd" and its prefix moved up by 2 and the record
    // went from 10 to 12 bytes.
    EXPECT_EQ(Bytes(rec), std::string("\x01\x81"
                                      "a"
                                      "\x02\x81"
                                      "xy"
                                      "\x03\x81"
                                      "bcd",
                                      12));
}

TEST(StructDictFields, FixedFieldsAndTheirElements) {
    MemoryDict dict = FieldsDict();
    const double amount = 2.5;
    // The type 1 string has a plain 16-bit length, low byte first. The words are 7 and 0x0109 =
    // 265.
    std::string bytes("\x04\x00"
                      "a\\b/"
                      "\x07\x00\x09\x01",
                      10);
    bytes.append(reinterpret_cast<const char*>(&amount), sizeof amount);
    WRec rec = Rec(0, bytes);
    int offs[3];
    dict->FieldOffsets(12, rec, offs);
    // The string's 4 characters start at 2, so the words start at 6 and the double at 6 + 2 * 2 =
    // 10.
    EXPECT_EQ(offs[0], 2);
    EXPECT_EQ(offs[1], 6);
    EXPECT_EQ(offs[2], 10);

    S_FieldRef ref;
    ref.StructNo = 12;
    ref.Rec = &rec;
    ref.FieldOffs = offs;
    std::string text;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(dict->ValueToText(ref.Type, ref.Value, &text, 0, ref.Len), "a/b/");

    ref.FieldNo = 1;
    ref.ElemNo = 1;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(ref.Len, 2);
    EXPECT_EQ(dict->ValueToText(ref.Type, ref.Value, &text, 0, ref.Len), "265");
    // Above 32767, so it reads back as 40000 only if the word is taken as unsigned.
    const uint16_t w = 40000;
    ref.NewValue = &w;
    ASSERT_TRUE(dict->SetFieldValue(&ref));
    // NewLen was not set for this call; for a fixed-size type the call fills in the size itself.
    EXPECT_EQ(ref.NewLen, 2);
    EXPECT_EQ(rec.len, 18);
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(dict->ValueToText(ref.Type, ref.Value, &text, 0, ref.Len), "40000");

    ref.FieldNo = 2;
    ref.ElemNo = 0;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(dict->ValueToText(ref.Type, ref.Value, &text, -2, ref.Len), "2,5");
}

// Each reference that names no element: false, the record unchanged.
TEST(StructDictFields, ReferencesOutsideTheFieldsOrTheDataAreNotFound) {
    MemoryDict dict = FieldsDict();
    struct Case {
        const char* what;
        int structNo, fieldNo, elemNo;
        std::string data;
    };
    // The cut records fail at different points. Eight bytes of kThree leave one character of the
    // three announced, and six leave half a prefix. The ten-byte record has its double at 6, with
    // 4 of 8 bytes present.
    const Case cases[] = {
        {"field index = F", 11, 1, 0, kThree},
        {"negative field", 11, -1, 0, kThree},
        {"element index = dimension", 11, 0, 3, kThree},
        {"element of dimension 0 beyond 0", 12, 2, 1, std::string(18, '\0')},
        {"string cut short", 11, 0, 2, kThree.substr(0, 8)},
        {"prefix missing", 11, 0, 2, kThree.substr(0, 6)},
        {"fixed value cut short", 12, 2, 0, std::string("\x00\x00", 2) + std::string(8, '\0')},
        {"empty record", 12, 1, 0, ""},
    };
    for (const Case& c : cases) {
        WRec rec = Rec(0, c.data);
        int offs[3];
        dict->FieldOffsets(c.structNo, rec, offs);
        S_FieldRef ref;
        ref.StructNo = c.structNo;
        ref.Rec = &rec;
        ref.FieldOffs = offs;
        ref.FieldNo = c.fieldNo;
        ref.ElemNo = c.elemNo;
        // A usable new value, so that a false from SetFieldValue comes from the reference and not
        // from the value.
        ref.NewValue = "zz";
        ref.NewLen = 2;
        EXPECT_FALSE(dict->GetFieldValue(&ref)) << c.what;
        EXPECT_FALSE(dict->SetFieldValue(&ref)) << c.what;
        EXPECT_EQ(Bytes(rec), c.data) << c.what;
    }
    EXPECT_FALSE(dict->GetFieldValue(nullptr));
}

TEST(StructDictFields, GrowingBeyondThePrefixOrTheBufferRaisesBeforeWriting) {
    MemoryDict dict = FieldsDict();
    WRec rec = Rec(0, kThree);
    // The record takes 10 bytes, which leaves room to grow by 2.
    rec.data.resize(12);
    int offs[1];
    dict->FieldOffsets(11, rec, offs);
    S_FieldRef ref;
    ref.StructNo = 11;
    ref.Rec = &rec;
    ref.FieldOffs = offs;
    const std::string big(300, 'x');
    ref.NewValue = big.data();
    // 256 does not fit the one-byte length, 4 would need 10 - 1 + 4 = 13 bytes in a buffer of 12,
    // and -1 is no length.
    for (int newLen : {256, 4, -1}) {
        ref.NewLen = newLen;
        EXPECT_THROW(dict->SetFieldValue(&ref), Exception) << newLen;
        EXPECT_EQ(Bytes(rec), kThree) << newLen;
    }
    ref.NewLen = 2;
    EXPECT_TRUE(dict->SetFieldValue(&ref));
    // Replacing the one character "a" by two takes the record from 10 to 11 bytes.
    EXPECT_EQ(rec.len, 11);
}

} // namespace
