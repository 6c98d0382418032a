/*
 * Checks the operations on whole objects: packing, unpacking, copying, comparing, clearing and
 * merging. An object holds fixed bytes and string handles side by side, while the packed record
 * holds the strings' characters behind 2-byte prefixes. ObjectSize measures the first form and
 * PackedSize the second. Most tests fill an ObjectBuf, pack it, and compare what comes back with
 * the original.
 */
#include <gtest/gtest.h>

#include "DictFixture.h"
#include "rtl/Exception.h"

namespace {

// 10: groups '?' 4, '=' 1. 13: the same with a group of an unknown kind between them.
// 20: every type code, dimensions 0, 1 and 3, and groups of all four kinds.
MemoryDict ObjectsDict() {
    DictStruct other = MakeStruct(13, {{dft_Integer}, {dft_Str8A}});
    // No field stands behind this group, so structure 13 must have the same size and the same
    // packed bytes as 10.
    other.Groups.insert(other.Groups.begin() + 1, DictGroup{'X', 5});
    return MemoryDict({MakeStruct(10, {{dft_Integer}, {dft_Str8A}}), other,
                       MakeStruct(20, {{dft_Str16},
                                       {dft_Char},
                                       {dft_Byte, 3},
                                       {4},
                                       {dft_Word, 0},
                                       {dft_Integer, 1},
                                       {dft_Longint},
                                       {dft_Single},
                                       {dft_Double},
                                       {dft_Date},
                                       {dft_Raw8},
                                       {dft_Raw4},
                                       {dft_Str8A, 3},
                                       {dft_Str8B},
                                       {dft_Str16, 3},
                                       {40}})});
}

TEST(StructDictObjects, TheWorkedRecordOfFourBytesAndOneString) {
    MemoryDict dict = ObjectsDict();
    for (int n : {10, 13}) {
        ASSERT_EQ(dict->ObjectSize(n), 4 + kH) << n;
        ObjectBuf obj(*dict, n);
        obj.Data()[0] = 1;
        obj.Data()[3] = 4;
        obj.SetStr(4, "AB");
        WRec rec;
        // 4 bytes, a 2-byte prefix and 2 characters make 8. The third argument becomes the
        // record's type.
        EXPECT_EQ(dict->PackRec(n, obj.Data(), 7, &rec), 8);
        EXPECT_EQ(rec.type, 7);
        EXPECT_EQ(Bytes(rec), std::string("\x01\x00\x00\x04\x02\x81"
                                          "AB",
                                          8))
            << n;

        ObjectBuf back(*dict, n);
        dict->UnpackRec(n, &rec, back.Data());
        EXPECT_TRUE(dict->ObjectsEqual(n, obj.Data(), back.Data())) << n;

        // EmptyRec replaces the data only; the type set here has to survive it.
        rec.type = 5;
        dict->EmptyRec(n, &rec);
        EXPECT_EQ(rec.type, 5);
        EXPECT_EQ(Bytes(rec), std::string("\0\0\0\0\x00\x81", 6)) << n;
        // back still holds "AB" and nonzero bytes from the first unpacking, so this shows that
        // empty values overwrite old ones.
        dict->UnpackRec(n, &rec, back.Data());
        EXPECT_EQ(back.Str(4), "");
        EXPECT_EQ(std::string(back.Data(), back.Data() + 4), std::string(4, '\0'));
    }
}

TEST(StructDictObjects, EveryTypeRoundTripsAndFieldsAgreeWithGroups) {
    MemoryDict dict = ObjectsDict();
    const int size = dict->ObjectSize(20);
    // Strings: 1 + 3 + 1 + 3 = 8; bytes: 1 + 3 + 2 + 4 + 4 + 4 + 8 + 2 + 8 + 4 = 40.
    ASSERT_EQ(size, 8 * kH + 40);
    ObjectBuf obj(*dict, 20);
    obj.SetStr(0, "first\\");
    // Gives 40 different nonzero bytes, so a lost or swapped one shows in the comparison.
    for (int i = 0; i < 40; ++i) obj.Data()[kH + i] = static_cast<uint8_t>(i * 7 + 1);
    const char* texts[] = {"x", "", "yyy", "single", "", "p", "qq"};
    for (int s = 0; s < 7; ++s) obj.SetStr(kH + 40 + s * kH, texts[s]);

    WRec rec;
    const int len = dict->PackRec(20, obj.Data(), 0, &rec);
    EXPECT_EQ(len, rec.len);
    // 40 fixed bytes, eight prefixes of 2, and the characters of the non-empty strings: 40 + 16 +
    // 19 = 75.
    EXPECT_EQ(len, 40 + 2 * 8 + 6 + 1 + 3 + 6 + 1 + 2);
    EXPECT_EQ(dict->PackedSize(20, obj.Data()), len);

    ObjectBuf back(*dict, 20);
    // Puts a string where another will be unpacked, so that replacing an existing one is covered
    // too.
    back.SetStr(kH + 40, "to be replaced");
    dict->UnpackRec(20, &rec, back.Data());
    EXPECT_TRUE(dict->ObjectsEqual(20, obj.Data(), back.Data()));
    EXPECT_EQ(back.Str(kH + 40 + 3 * kH), "single");

    // The field walk finds what the groups packed.
    int offs[16];
    dict->FieldOffsets(20, rec, offs);
    S_FieldRef ref;
    ref.StructNo = 20;
    ref.Rec = &rec;
    ref.FieldOffs = offs;
    // Fields count from 0 and include the one with code 4, so 12 is the type 33 field of three
    // strings. Its element 2 is texts[2].
    ref.FieldNo = 12;
    ref.ElemNo = 2;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(std::string(ref.Value, ref.Len), "yyy");
    ref.FieldNo = 14;
    ref.ElemNo = 2;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    EXPECT_EQ(std::string(ref.Value, ref.Len), "qq");
    ref.FieldNo = 2;
    ref.ElemNo = 2;
    ASSERT_TRUE(dict->GetFieldValue(&ref));
    // The single char takes the first byte at kH, so the three bytes of field 2 are at kH + 1 to
    // kH + 3.
    EXPECT_EQ(static_cast<uint8_t>(*ref.Value), obj.Data()[kH + 3]);

    ObjectBuf copy(*dict, 20);
    dict->CopyObject(20, obj.Data(), copy.Data());
    EXPECT_TRUE(dict->ObjectsEqual(20, obj.Data(), copy.Data()));
    // Changes the last string without changing its length, so the comparison has to read to the
    // very end of the object.
    copy.SetStr(kH + 40 + 6 * kH, "qr");
    EXPECT_FALSE(dict->ObjectsEqual(20, obj.Data(), copy.Data()));
    // Returns the object's size and leaves it equal to a new one. The buffer's destructor clears
    // it again, so clearing twice must do no harm.
    EXPECT_EQ(dict->ClearObject(20, copy.Data()), size);
    ObjectBuf empty(*dict, 20);
    EXPECT_TRUE(dict->ObjectsEqual(20, empty.Data(), copy.Data()));
}

TEST(StructDictObjects, ShortDataReadAsEmptyStringsAndZeroBytes) {
    MemoryDict dict = ObjectsDict();
    const std::string full("\x01\x02\x03\x04\x02\x81"
                           "AB",
                           8);
    for (int len = 0; len <= 8; ++len) {
        WRec rec;
        // All 8 bytes are put in the buffer whatever len says, so reading past len would bring up
        // real values instead of zeros.
        std::copy(full.begin(), full.end(), rec.data.begin());
        rec.len = static_cast<uint16_t>(len);
        ObjectBuf obj(*dict, 10);
        obj.SetStr(4, "old");
        dict->UnpackRec(10, &rec, obj.Data());
        // A length of 2 gives 1, 2, 0, 0.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(obj.Data()[i], i < len ? i + 1 : 0) << len;
        // At length 7 the "A" is present but the prefix announces two characters; the cut string
        // reads as empty, not as "A".
        EXPECT_EQ(obj.Str(4), len == 8 ? "AB" : "") << len;
    }
}

TEST(StructDictObjects, PackingRaisesBeforeWritingWhatCannotBeStored) {
    MemoryDict dict = ObjectsDict();
    ObjectBuf obj(*dict, 10);
    // One more than the one-byte length can hold. The buffer of 600 has room, so only the prefix
    // can be the reason to raise.
    obj.SetStr(4, std::string(256, 'x'));
    WRec rec(600);
    rec.len = 3;
    rec.type = 2;
    rec.data[0] = 'k';
    EXPECT_THROW(dict->PackRec(10, obj.Data(), 0, &rec), Exception);
    obj.SetStr(4, std::string(255, 'x'));
    // Now the string fits its prefix, but the record needs 4 + 2 + 255 = 261 bytes and the buffer
    // has 100.
    WRec small(100);
    small.len = 3;
    small.data[0] = 'k';
    EXPECT_THROW(dict->PackRec(10, obj.Data(), 0, &small), Exception);
    // Even an empty record of structure 20 takes 40 + 8 * 2 = 56 bytes.
    WRec tiny(50);
    tiny.len = 3;
    tiny.data[0] = 'k';
    EXPECT_THROW(dict->EmptyRec(20, &tiny), Exception);
    // The length and first byte set beforehand show that nothing was written before the exception.
    for (const WRec* r : {&rec, &small, &tiny}) {
        EXPECT_EQ(r->len, 3);
        EXPECT_EQ(r->data[0], 'k');
    }
    EXPECT_EQ(dict->PackRec(10, obj.Data(), 0, &rec), 261);
}

TEST(StructDictObjects, MergeCopiesWhatTheTargetKeptFromTheBase) {
    MemoryDict dict({MakeStruct(30, {{dft_Word, 2}, {dft_Str16, 2}, {dft_Byte}})});
    // Offsets in the object: two words, two handles, then the byte.
    const int s0 = 4, s1 = 4 + kH, b = 4 + 2 * kH;
    ObjectBuf base(*dict, 30), target(*dict, 30), source(*dict, 30);
    for (ObjectBuf* o : {&base, &target}) {
        o->SetStr(s0, "same");
        o->Data()[0] = 1; // word 0 unchanged by the target
        o->Data()[b] = 9;
    }
    base.SetStr(s1, "base");
    target.SetStr(s1, "edited");
    target.Data()[2] = 5; // word 1 changed by the target
    source.SetStr(s0, "theirs");
    source.SetStr(s1, "theirs too");
    source.Data()[0] = 3;
    source.Data()[2] = 6;
    source.Data()[b] = 9;

    // Each element is judged alone. Where target still equals base it takes the value from source,
    // otherwise it keeps its own: word 0 becomes 3 while word 1 stays 5, though both belong to one
    // field.
    EXPECT_TRUE(dict->MergeFields(30, base.Data(), target.Data(), source.Data()));
    EXPECT_EQ(target.Str(s0), "theirs");
    EXPECT_EQ(target.Str(s1), "edited");
    EXPECT_EQ(target.Data()[0], 3);
    EXPECT_EQ(target.Data()[2], 5);
    EXPECT_EQ(target.Data()[b], 9);

    ObjectBuf other(*dict, 30);
    other.SetStr(s0, "x");
    other.SetStr(s1, "y");
    other.Data()[0] = other.Data()[2] = other.Data()[b] = 1;
    // With these values every element of other differs from base, so there is nothing to take from
    // source and the result is false.
    base.Data()[0] = 2;
    base.Data()[2] = base.Data()[b] = 2;
    EXPECT_FALSE(dict->MergeFields(30, base.Data(), other.Data(), source.Data()));
    EXPECT_EQ(other.Str(s0), "x");
}

} // namespace
