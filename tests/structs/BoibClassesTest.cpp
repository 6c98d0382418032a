/*
 * Checks the record classes against a dictionary built from BoibStructures(): their sizes, the
 * structure numbers in use, and whether values set through a class come back unchanged. Data goes
 * from an object through PackRec into a WRec, then either through FieldOffsets and GetFieldValue
 * to text, or through UnpackRec into a second object. The tests share one dictionary, so none may
 * rely on another having run first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string_view>

#include "BoibDictionary.h"
#include "BoibLayouts.h"
#include "DictFixture.h"
#include "structs/BoibClasses.h"
#include "structs/ScreenStructMap.h"

namespace {

MemoryDict& Generated() {
    static MemoryDict dict(BoibStructures());
    return dict;
}

TEST(BoibClasses, EveryClassIsTheObjectFormOfItsStructure) {
    TStructDict& dict = *Generated();
    std::set<int> numbers;
    for (const BoibLayout& l : BoibLayouts) {
        EXPECT_EQ(dict.ObjectSize(l.No), l.Size) << l.No;
        numbers.insert(l.No);
    }
    // The set drops repeats, so this counts distinct structure numbers, not rows of the table.
    EXPECT_EQ(numbers.size(), 259u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 1460);
}

// What the layout table says of itself.
TEST(BoibClasses, TellingRowsOfTheLayoutTable) {
    int withoutStrings = 0, startingWithString = 0, mostStrings = 0, mostStringsNo = 0;
    for (const BoibLayout& l : BoibLayouts) {
        const std::string_view runs = l.Runs;
        int strings = 0;
        // Each run is a number, then B or S, then one separating character, which is why p moves
        // to end + 2. In a text like "4B 2S" the first turn stops at index 1, the second starts at
        // 3 and adds 2 strings. After the last run p passes the end and the loop stops. A run must
        // end in B or S, because runs[end] is read without a test for npos.
        for (size_t p = 0; p < runs.size();) {
            const size_t end = runs.find_first_of("BS", p);
            if (runs[end] == 'S') strings += std::stoi(std::string(runs.substr(p, end - p)));
            p = end + 2;
        }
        withoutStrings += strings == 0;
        startingWithString += runs.find_first_of("BS") == runs.find('S');
        // The strict comparison keeps the first row when several have equally many strings.
        if (strings > mostStrings) mostStrings = strings, mostStringsNo = l.No;
    }
    EXPECT_EQ(withoutStrings, 11);
    EXPECT_EQ(startingWithString, 43);
    EXPECT_EQ(mostStringsNo, 152);
    // The sum holds only if the compiler adds no padding around the string handle.
    EXPECT_EQ(sizeof(Boib101), 19 + sizeof(StrHandle));
    EXPECT_EQ(sizeof(Boib127), 3772u);
}

TEST(BoibClasses, EveryStructureOfTheScreensIsDefined) {
    TStructDict& dict = *Generated();
    for (int screen = 86; screen <= 1447; ++screen)
        for (int type = -1; type <= 12; ++type) {
            const int n = GetScreenStructNo(screen, type);
            if (n != -1) {
                EXPECT_TRUE(dict.IsDefined(n)) << screen << " " << type << " " << n;
            }
        }
}

TEST(BoibClasses, ANewRecordPacksIntoZerosAndEmptyStrings) {
    TStructDict& dict = *Generated();
    Boib100 name;
    WRec rec;
    // The 38 fixed bytes are followed by ten empty strings, each still costing its 2-byte length:
    // 58 in all.
    EXPECT_EQ(dict.PackRec(100, &name, 0, &rec), 38 + 10 * 2);
    EXPECT_EQ(Bytes(rec), std::string(58, '\0'));

    Boib181 pending;
    pending.SetText(0, "Будова 1");
    pending.SetSaveState(3);
    // The 8 needs one byte per character in the literal; in UTF-8 the six Cyrillic letters alone
    // would take 12. The save state is the last fixed byte, at 77, and the text's length follows
    // at 78, low byte first.
    EXPECT_EQ(dict.PackRec(181, &pending, 0, &rec), 78 + 2 + 8);
    EXPECT_EQ(rec.type, 0);
    EXPECT_EQ(Bytes(rec).substr(76), std::string("\0\x03\x08\x00", 4) + "Будова 1");
}

// Unpacking fills the strings; the destructors release them (the sanitizers' leak check).
TEST(BoibClasses, TypedFieldsAgreeWithTheDictionaryAndUnpackedStringsAreReleased) {
    TStructDict& dict = *Generated();
    WRec rec;
    {
        Boib1454 doc;
        doc.SetFlags(0x7080);
        doc.SetKind(145);
        doc.SetAmount(1234.5);
        for (int s = 0; s < 19; ++s) StrAssign(&doc.Str1[s], "рядок " + std::to_string(s));
        dict.PackRec(1454, &doc, 0, &rec);
    }
    // FieldOffsets writes one entry per field, so the array must have at least as many entries as
    // the structure has fields.
    int offs[64];
    dict.FieldOffsets(1454, rec, offs);
    S_FieldRef ref;
    ref.StructNo = 1454;
    ref.Rec = &rec;
    ref.FieldOffs = offs;
    std::string text;
    const char* expected[] = {"28800", "145", "1234,5"};
    for (int k = 0; k < 3; ++k) {
        ref.FieldNo = k;
        ASSERT_TRUE(dict.GetFieldValue(&ref));
        // With -2 decimals trailing zeros are dropped, giving "1234,5" and not "1234,50". The
        // first value is 0x7080 = 28800.
        EXPECT_EQ(dict.ValueToText(ref.Type, ref.Value, &text, -2, ref.Len), expected[k]) << k;
    }
    Boib1454 back;
    dict.UnpackRec(1454, &rec, &back);
    EXPECT_EQ(back.Flags(), 0x7080u);
    EXPECT_EQ(back.Kind(), 145);
    EXPECT_EQ(back.Amount(), 1234.5);
    EXPECT_EQ(StrView(&back.Str1[18]), "рядок 18");
    dict.UnpackRec(1454, &rec, &back); // strings assigned again, the old ones released

    Boib899 menu;
    menu.SetStateMask(-1);
    menu.SetMenuName("Головне");
    menu.SetLevel(2);
    menu.SetItemName("mSave");
    menu.SetHelp4("h4");
    dict.PackRec(899, &menu, 0, &rec);
    Boib899 menuBack;
    dict.UnpackRec(899, &rec, &menuBack);
    EXPECT_EQ(menuBack.StateMask(), -1);
    EXPECT_EQ(menuBack.MenuName(), "Головне");
    EXPECT_EQ(menuBack.Level(), 2);
    EXPECT_EQ(menuBack.ItemName(), "mSave");
    EXPECT_EQ(menuBack.Help4(), "h4");

    Boib100 name;
    name.SetFlags(0x800);
    name.SetNumber(77);
    name.SetText(3, "Розділ");
    dict.PackRec(100, &name, 0, &rec);
    // The record now holds another structure, so the old offsets are void. ref still points at rec
    // and offs, and only its numbers need changing.
    dict.FieldOffsets(100, rec, offs);
    ref.StructNo = 100;
    ref.FieldNo = 4;
    ASSERT_TRUE(dict.GetFieldValue(&ref));
    EXPECT_EQ(dict.ValueToText(ref.Type, ref.Value, &text, 0, ref.Len), "77");
    Boib100 nameBack;
    dict.UnpackRec(100, &rec, &nameBack);
    EXPECT_EQ(nameBack.Flags(), 0x800u);
    EXPECT_EQ(nameBack.Text(3), "Розділ");
    EXPECT_TRUE(dict.ObjectsEqual(100, &name, &nameBack));
}

} // namespace
