/*
 * Checks how a dictionary is loaded and what makes the loader refuse one. In the file, a first
 * record gives the sizes of the descriptor block and the offset table in 8 bytes, and the records
 * after it carry the two blocks in that order. The tests write such a logical file, reopen the
 * compound file and construct a TStructDict from it. A dictionary can also be built over blocks in
 * memory, which it checks but does not own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DictFixture.h"
#include "recfile/BoibFile.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"

namespace {

std::vector<DictStruct> SmallStructs() {
    // The numbers leave gaps: 0 to 2 and 4 to 6 get a place in the offset table but no structure.
    return {MakeStruct(3, {{dft_Integer}, {dft_Str8A}}), MakeStruct(7, {{dft_Str16, 2}, {dft_Double}})};
}

// A compound file of kBoibLogFileCount logical files whose file 1426 is written by fill.
std::string BoibWith(const TempDir& dir, const std::function<void(WFile&)>& fill) {
    const std::string name = dir / "boib.zol";
    CreateCompoundFile(name, kBoibLogFileCount, nullptr);
    auto file = WFile::Create(name);
    file->OpenLogFileWrite(kStructDictLogFile);
    fill(*file);
    file->CloseLogFile(kStructDictLogFile, true);
    // Closed here because the caller opens the file again by the returned name.
    file->Close();
    return name;
}

void Append(WFile& f, const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    f.AppendRec(0, static_cast<uint16_t>(count), bytes.data() + from);
}

// Builds the first record: two 32-bit sizes, low byte first. Sizes(0, 3) gives 0 0 0 0 3 0 0 0.
std::vector<uint8_t> Sizes(uint32_t d, uint32_t t) {
    std::vector<uint8_t> v;
    for (uint32_t x : {d, t})
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    return v;
}

TEST(StructDictLoad, ReadsTheBlocksSplitOverRecords) {
    TempDir dir;
    const DictBlocks blocks = BuildDictBlocks(SmallStructs());
    const std::string name = dir / "boib.zol";
    CreateCompoundFile(name, kBoibLogFileCount, nullptr);
    {
        auto file = WFile::Create(name);
        // The small limit of 7 forces the blocks over several records, which the loader has to
        // join; the offset table alone takes 8 * 2 = 16 bytes.
        WriteDictLogFile(*file, kStructDictLogFile, blocks, 7);
        file->Close();
    }
    auto file = WFile::Create(name);
    // The default constructor takes its file from this global. It is reset straight after, so the
    // checks below show that the dictionary no longer needs it, and no later test finds a stale
    // pointer.
    BoibFile = file.get();
    TStructDict dict;
    BoibFile = nullptr;
    EXPECT_TRUE(dict.OwnsBlocks());
    // The count is the highest number plus one, gaps included.
    EXPECT_EQ(dict.StructCount(), 8);
    EXPECT_EQ(dict.FieldCount(3), 2);
    EXPECT_EQ(dict.FieldType(7, 1), dft_Double);
    EXPECT_EQ(dict.ObjectSize(7), 2 * kH + 8);
    EXPECT_TRUE(dict.IsDefined(7));
    // 0 and 4 lie inside the table but are undefined; -1, 8 and 1000 lie outside it. Both kinds
    // must be refused alike.
    for (int n : {-1, 0, 4, 8, 1000}) {
        EXPECT_FALSE(dict.IsDefined(n)) << n;
        WRec rec;
        EXPECT_THROW(dict.EmptyRec(n, &rec), Exception) << n;
        EXPECT_THROW(dict.ObjectSize(n), Exception) << n;
    }
    file->Close();
}

TEST(StructDictLoad, NoOpenFileAndNoLogicalFileAreErrors) {
    BoibFile = nullptr;
    EXPECT_THROW(TStructDict(), Exception);
    TempDir dir;
    const std::string name = dir / "short.zol";
    // With only 100 logical files, the dictionary's number does not exist in this file.
    CreateCompoundFile(name, 100, nullptr);
    auto file = WFile::Create(name);
    EXPECT_THROW(TStructDict dict(*file), Exception);
    file->Close();
}

// Each damage is refused with a message naming the file.
TEST(StructDictLoad, DamagedDictionariesAreRefused) {
    const DictBlocks good = BuildDictBlocks(SmallStructs());
    const uint32_t d = static_cast<uint32_t>(good.Descr.size()),
                   t = static_cast<uint32_t>(good.Offsets.size());
    // The fields ask for a type 33 string while the groups describe a type 1 string, so the two
    // views of the structure contradict each other.
    DictStruct wrongGroups = MakeStruct(3, {{dft_Integer}, {dft_Str8A}});
    wrongGroups.Groups = {{sgk_Raw, 4}, {sgk_Str16, 1}};
    DictBlocks badOffset = good;
    // An offset takes two bytes, so structure 7 has its entry at 14 and 15. Pointing it at the
    // last 4 bytes of the block leaves too little for its descriptor.
    badOffset.Offsets[14] = static_cast<uint8_t>(d - 4);
    badOffset.Offsets[15] = 0;
    const DictBlocks mismatch = BuildDictBlocks({wrongGroups});
    // Fields and groups agree on 65535 + 2 = 65537 bytes, so this passes the comparison of the two
    // and fails only on length: a record's 16-bit length ends at 65535.
    DictStruct huge{5, {}, {{sgk_Raw, 0xFFFF}, {sgk_Raw, 2}}};
    huge.Fields = {{dft_Byte, 0xFFFF}, {dft_Word}};
    const DictBlocks tooLong = BuildDictBlocks({huge});

    struct Case {
        const char* what;
        std::function<void(WFile&)> fill;
        const char* says;
    };
    const Case cases[] = {
        {"empty", [](WFile&) {}, "нет ни одной записи"},
        {"short first record", [](WFile& f) { Append(f, Sizes(0, 0), 0, 6); }, "короче 8 байт"},
        {"early end",
         [&](WFile& f) {
             // The sizes promise an offset table that is never written.
             Append(f, Sizes(d, t), 0, 8);
             Append(f, good.Descr, 0, d);
         },
         "кончается раньше"},
        {"record reaching past its block",
         [&](WFile& f) {
             // The block is announced one byte shorter than the record that follows, so that
             // record runs over its end.
             Append(f, Sizes(d - 1, t), 0, 8);
             Append(f, good.Descr, 0, d);
             Append(f, good.Offsets, 0, t);
         },
         "за пределы блока"},
        {"odd offset table", [&](WFile& f) { Append(f, Sizes(0, 3), 0, 8); }, "нечётный"},
        {"descriptor beyond the block",
         [&](WFile& f) {
             Append(f, Sizes(d, t), 0, 8);
             Append(f, badOffset.Descr, 0, d);
             Append(f, badOffset.Offsets, 0, t);
         },
         "структура 7 выходит"},
        {"fields and groups disagree", [&](WFile& f) { AppendDictRecords(f, mismatch, 100); },
         "структура 3: поля не совпадают"},
        {"empty record longer than a record", [&](WFile& f) { AppendDictRecords(f, tooLong, 100); },
         "структура 5 длиннее записи"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = BoibWith(dir, c.fill);
        auto file = WFile::Create(name);
        // Returns the exception so that its fields can be checked outside the handler. If nothing
        // is thrown, the stand-by exception with HelpContext -1 fails the checks below.
        const Exception e = [&] {
            try {
                TStructDict dict(*file);
            } catch (const Exception& e) {
                return e;
            }
            return Exception("not refused", -1);
        }();
        EXPECT_EQ(e.HelpContext, 0) << c.what;
        EXPECT_NE(e.Message.find(name), std::string::npos) << c.what << ": " << e.Message;
        EXPECT_NE(e.Message.find(c.says), std::string::npos) << c.what << ": " << e.Message;
        file->Close();
    }
}

TEST(StructDictLoad, BlocksInMemoryAreCheckedToo) {
    const DictBlocks good = BuildDictBlocks(SmallStructs());
    TStructDict dict(good.Descr.data(), static_cast<int>(good.Descr.size()), good.Offsets.data(),
                     static_cast<int>(good.Offsets.size()));
    // The blocks still belong to good, which therefore has to outlive the dictionary.
    EXPECT_FALSE(dict.OwnsBlocks());
    EXPECT_EQ(dict.FieldCount(7), 2);
    // One byte less in the descriptor block cuts off the end of a descriptor.
    EXPECT_THROW(TStructDict(good.Descr.data(), static_cast<int>(good.Descr.size()) - 1, good.Offsets.data(),
                             static_cast<int>(good.Offsets.size())),
                 Exception);
    // No blocks at all is valid and gives a dictionary without structures.
    TStructDict none(nullptr, 0, nullptr, 0);
    EXPECT_EQ(none.StructCount(), 0);
}

} // namespace
