/*
 * Builds a small normative base in a temporary folder, makes the name index Std8 from it, and
 * checks both the stored layout and the searches. Records give composed names, names give text
 * keys, and the sorted entries are cut into blocks, with one top entry for the start of each
 * block. Equal keys form runs that can cross blocks, and the larger bases here are shaped to make
 * that happen. A search needs the base written, the index built and the open base files registered
 * before a name is asked for.
 */
#include <gtest/gtest.h>

#include "NsiBase.h"
#include "nsi/NameIndex.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/NormBase.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "util/Checksums.h"
#include "util/Version.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

uint32_t KeyOf(const std::string& name) {
    return TextKey(name.c_str(), static_cast<int>(name.size()));
}

// Four numbers n whose names "Н" + n share one text key: a run of equal keys.
std::vector<uint32_t> CollidingNumbers() {
    // The numbers have five digits throughout, so the names are equally long and differ in digits
    // alone. The first key to gather four numbers ends the loop, which leaves them in ascending
    // order.
    std::map<uint32_t, std::vector<uint32_t>> byKey;
    for (uint32_t n = 10000; n < 100000; ++n) {
        std::vector<uint32_t>& same = byKey[KeyOf("Н" + std::to_string(n))];
        same.push_back(n);
        if (same.size() == 4) return same;
    }
    ADD_FAILURE() << "no four names share a key";
    return {};
}

class NameIndex : public ::testing::Test {
protected:
    NameIndex() { AddAlias("CBD", dir.Path()); }
    ~NameIndex() override {
        // Takes the global pointers away while first and second still own the files; members are
        // destroyed after this body.
        SetNormBase(nullptr, nullptr);
        FreeAliasLists();
    }

    // Writes "CBD#std1".
    void MakeBase(const std::vector<std::vector<NsiRecord>>& files) {
        offsets = WriteNsiBase(dict.Dict(), dir / "std1", files);
        records = files;
    }
    // Opens the base twice, shared, as the programs' normative base.
    void SetBase() {
        first = WFile::CreateAccess(dir / "std1", 2);
        second = WFile::CreateAccess(dir / "std1", 2);
        SetNormBase(first.get(), second.get());
    }

    // Members are destroyed in reverse order, so the open files go before the folder that holds
    // them. Keep dir first.
    TempDir dir;
    GlobalDict dict;
    std::vector<std::vector<NsiRecord>> records;
    std::vector<std::vector<int>> offsets;
    std::unique_ptr<WFile> first, second;
};

// 1278 names below the run, the run of four, 1279 above: 2561 entries whose run of equal keys
// crosses the boundary of the first two blocks.
std::vector<std::vector<NsiRecord>> BlockBase(const std::vector<uint32_t>& run) {
    std::vector<std::vector<NsiRecord>> files(3);
    // The А names alternate between two files and the Я names go round three, so the order in the
    // base is not the key order and the build has to sort.
    for (uint32_t i = 1; i <= 1278; ++i) files[i % 2].push_back({"А", "", i});
    for (uint32_t n : run) files[2].push_back({"Н", "", n});
    for (uint32_t i = 1; i <= 1279; ++i) files[i % 3].push_back({" Я ", " плита ", i});
    // Type 1 keeps this record out of the index, so the count stays 1278 + 4 + 1279 = 2561.
    files[2].push_back({"Я", "не в індексі", 1, 0, 1});
    return files;
}

TEST_F(NameIndex, BuildWritesBlocksAndTopEntries) {
    const std::vector<uint32_t> run = CollidingNumbers();
    MakeBase(BlockBase(run));
    TCrFndNameNsi index;
    index.BuildIndexFile(false, false);
    EXPECT_EQ(index.FileName(), "CBD#Std8");

    const std::vector<NameEntry>& entries = index.BaseEntries();
    ASSERT_EQ(entries.size(), 2561u);
    const uint32_t runKey = KeyOf("Н" + std::to_string(run[0]));
    // The А names take places 0 to 1277, so the run sits at 1278 to 1281. Two of its entries close
    // the first block and two open the second.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[1278 + i].Key(), runKey) << i;
        EXPECT_EQ(entries[1278 + i].Seq(), i);
        EXPECT_EQ(entries[1278 + i].Run(), i == 0 ? enr_First : enr_Later);
    }
    EXPECT_NE(entries[1277].Key(), runKey);
    EXPECT_NE(entries[1282].Key(), runKey);
    // The order is checked on the stored bytes, not on the values that Key() returns.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
        return std::memcmp(a.Bytes, b.Bytes, kNameKeySize) < 0;
    }));

    auto file = WFile::CreateReadOnly(dir / "Std8");
    ASSERT_EQ(file->LogFileCount(), 4);
    WRec rec;
    file->OpenLogFile(0);
    ASSERT_TRUE(file->ReadRec(rec));
    EXPECT_EQ(std::string(rec.data.data(), rec.len), RunningVersionText());
    std::vector<int> blockLens;
    file->OpenLogFile(2);
    while (file->ReadRec(rec)) blockLens.push_back(rec.len);
    // An entry takes 11 bytes, so a full block holds 14080 / 11 = 1280 of them and the 2561st is
    // left alone in a third block.
    EXPECT_EQ(blockLens, (std::vector<int>{14080, 14080, 11}));
    file->OpenLogFile(1);
    ASSERT_TRUE(file->ReadRec(rec));
    ASSERT_EQ(rec.len, 33);
    NameEntry top[3];
    std::memcpy(top, rec.data.data(), sizeof top);
    EXPECT_FALSE(file->ReadRec(rec));
    // A record has 7 bytes in front of its data, so the second block starts at 14080 + 7 = 14087,
    // counted from the start of logical file 2.
    const uint32_t positions[] = {0, 14087, 2 * 14087};
    const int firsts[] = {0, 1280, 2560};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(top[b].Pos(), positions[b]) << b;
        // A top entry has Seq 0 even where the entry it stands for comes later in a run: entry
        // 1280 has Seq 2.
        EXPECT_EQ(top[b].Seq(), 0) << b;
        EXPECT_EQ(top[b].Key(), entries[firsts[b]].Key()) << b;
        EXPECT_EQ(top[b].Run(), entries[firsts[b]].Run()) << b;
    }
    EXPECT_EQ(top[1].Run(), enr_Later) << "the second block begins inside the run";
    EXPECT_EQ(file->OpenLogFile(3), 8) << "logical file 3 stays empty";

    std::vector<os::DirEntry> files;
    ASSERT_TRUE(os::ListDirectory(dir.Path(), files));
    // The two are std1 and Std8.
    EXPECT_EQ(files.size(), 2u) << "no work file is left beside the index";
}

TEST_F(NameIndex, EveryNameIsFound) {
    MakeBase(BlockBase(CollidingNumbers()));
    TCrFndNameNsi builder;
    builder.BuildIndexFile(false, false);
    SetBase();
    TCrFndNameNsi index;
    EXPECT_EQ(index.FileName(), "Base#Std8");
    // The default name uses the alias Base, which the fixture does not add; the index lies under
    // CBD.
    index.SetFileName("CBD#Std8");
    index.Open();
    ASSERT_EQ(index.TopEntries().size(), 3u);
    EXPECT_EQ(index.BaseEntries().size(), 2561u);

    int found = 0;
    for (size_t n = 0; n < records.size(); ++n)
        for (size_t k = 0; k < records[n].size(); ++k) {
            const NsiRecord& r = records[n][k];
            const std::string name = ComposeName(r.Flags, r.Text3, r.Text4, r.Number);
            // The one record of type 1 must be missed and the other 2561 found.
            ASSERT_EQ(index.FindName(name), r.Type == 0) << name;
            if (r.Type != 0) continue;
            ++found;
            EXPECT_EQ(index.Record().Number(), r.Number) << name;
            EXPECT_EQ(index.Record().Text(2), r.Text3) << name;
            EXPECT_EQ(index.Record().Text(1), "not a part") << name;
            ASSERT_NE(index.Current(), nullptr);
            // Pos is an offset in the whole of std1, not within a logical file, which is the form
            // WriteNsiBase returns.
            EXPECT_EQ(index.Current()->Pos(), static_cast<uint32_t>(offsets[n][k])) << name;
        }
    EXPECT_EQ(found, 2561);

    EXPECT_FALSE(index.FindName("\x01"
                                "А1"))
        << "a key below the first block";
    EXPECT_FALSE(index.FindName("Я0")) << "a key past the last";
    EXPECT_FALSE(index.FindName("а1")) << "the name is compared as given";
    // A failed search leaves no current entry behind, although earlier searches had set one.
    EXPECT_EQ(index.Current(), nullptr);
}

TEST_F(NameIndex, ComposedNames) {
    // The first record's texts are trimmed, upper-cased and joined, then 12 is appended. The bit
    // 0x400 of the third leaves no mark in its name.
    MakeBase({{{" Kapkac ", "m200 ", 12, 0x800}, {"С1-", "", 2}, {"Бетон", "", 7, 0x400}}});
    TCrFndNameNsi index;
    index.BuildIndexFile(false, false);
    SetBase();
    index.Open();
    EXPECT_TRUE(index.FindName("\x01КАРКАСМ20012")) << "look-alikes become Cyrillic, bit 0x800 the byte 1";
    EXPECT_FALSE(index.FindName("КАРКАСМ20012"));
    EXPECT_TRUE(index.FindName("БЕТОН7"));

    EXPECT_FALSE(index.FindName("c1-2"));
    EXPECT_TRUE(index.FindCode("c1-2")) << "the code's canonical form is searched";
    EXPECT_EQ(index.Record().Number(), 2u);
    EXPECT_TRUE(index.FindCodeOrName("БЕТОН7"));
    EXPECT_TRUE(index.FindCodeOrName("c1-2"));

    int how = -1;
    EXPECT_TRUE(index.Find("БЕТОН7", &how));
    // A hit on the full name overwrites the -1 with 0.
    EXPECT_EQ(how, 0);
    EXPECT_FALSE(index.Find("БЕТОН", &how)) << "the text search keys by the name, number and all";
}

TEST_F(NameIndex, ARunLongerThanABlockIsFound) {
    // 3841 equal names fill three blocks and one more entry: the search for the name lands on a top
    // entry two blocks after the one where the run begins.
    MakeBase({std::vector<NsiRecord>(3841, {"А", "", 1}), {{"Б", "", 2}}});
    TCrFndNameNsi builder;
    builder.BuildIndexFile(false, false);
    SetBase();
    TCrFndNameNsi index;
    index.SetFileName("CBD#Std8");
    index.Open();
    // 3842 entries make blocks of 1280, 1280, 1280 and 2. The last block opens with the 3841st А1,
    // so the four top entries share one key.
    ASSERT_EQ(index.TopEntries().size(), 4u);
    ASSERT_TRUE(index.FindName("А1"));
    // Seq 0 proves that the search went back to the start of the run instead of stopping at the
    // block it landed on.
    EXPECT_EQ(index.Current()->Seq(), 0);
    EXPECT_TRUE(index.FindName("Б2"));
    EXPECT_FALSE(index.FindName("А2"));
}

TEST(NameRuns, EqualKeysNumberedAfterSorting) {
    std::vector<NameEntry> entries(5);
    const uint32_t keys[] = {5, 3, 5, 9, 5};
    for (int i = 0; i < 5; ++i) {
        entries[i].SetKey(keys[i]);
        entries[i].SetPos(100 + i);
    }
    SortAndMarkRuns(entries);
    const uint32_t sortedKeys[] = {3, 5, 5, 5, 9};
    const int seqs[] = {0, 0, 1, 2, 0};
    // 0 marks a key that stands alone, 1 the first of several equal keys and 2 those after it. Seq
    // counts from 0 within a run, so the three entries with key 5 get 0, 1 and 2.
    const int runs[] = {0, 1, 2, 2, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].Key(), sortedKeys[i]) << i;
        EXPECT_EQ(entries[i].Seq(), seqs[i]) << i;
        EXPECT_EQ(entries[i].Run(), runs[i]) << i;
    }
}

TEST(NameRuns, NamesOfPackedData) {
    struct Case {
        std::string data;
        std::string name;
    };
    // A text is packed as a two-byte length, low byte first, followed by its characters.
    auto counted = [](const std::string& t) { return std::string{char(t.size()), 0} + t; };
    // The flags come first with the low byte leading, so 0x08 in byte 1 means 0x800, and the
    // number begins at byte 33. Texts follow after 38 bytes; the name uses the third and fourth.
    std::string head(38, '\0');
    head[1] = 0x08; // flags 0x800
    head[33] = 42;
    // Data that ends early still gives a name: a fourth text with half a length counts as empty, a
    // number cut to one byte reads as 7, and no data at all gives 0.
    const Case cases[] = {
        {head + counted("a") + counted("b") + counted(" ax ") + counted("e "), "\x01"
                                                                               "АХЕ42"},
        {head + counted("a") + counted("b") + counted("c") + "\x09", "\x01"
                                                                     "С42"},
        {std::string(33, '\0') + "\x07", "7"},
        {"", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposedNameOfData(c.data.data(), static_cast<int>(c.data.size())), c.name) << c.name;
}

TEST_F(NameIndex, MissingBaseOrDictionaryRaises) {
    MakeBase({{{"А", "", 1}}});
    TCrFndNameNsi index;
    index.BuildIndexFile(false, false);
    // Hands the caught exception out so that its text can be checked. If nothing is thrown, the
    // "none" result fails the message check below.
    const Exception e = [&] {
        try {
            index.FindName("А1");
        } catch (const Exception& e) {
            return e;
        }
        return Exception("none", -1);
    }();
    EXPECT_NE(e.Message.find("Нормативная база не открыта"), std::string::npos) << e.Message;
    EXPECT_THROW(index.Rebuild(), Exception);

    SetBase();
    // The base is open by now, so the missing dictionary alone has to raise. ~GlobalDict sets the
    // same null, so nothing needs restoring.
    StructDict = nullptr;
    EXPECT_THROW(index.FindName("А1"), Exception);
}

TEST_F(NameIndex, FailedBuildKeepsTheOldIndex) {
    // No std1 has been written yet, so the first build must fail and leave these bytes untouched.
    WriteBytes(dir / "Std8", "the old index");
    TCrFndNameNsi index;
    try {
        index.BuildIndexFile(false, false);
        ADD_FAILURE() << "a missing base file is an error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("std1"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(ReadBytes(dir / "Std8"), "the old index");

    MakeBase({{{"А", "", 1}}});
    index.BuildIndexFile(false, false);
    EXPECT_NE(ReadBytes(dir / "Std8"), "the old index") << "a complete index replaces it";
    std::vector<os::DirEntry> files;
    ASSERT_TRUE(os::ListDirectory(dir.Path(), files));
    EXPECT_EQ(files.size(), 2u);
}

} // namespace
