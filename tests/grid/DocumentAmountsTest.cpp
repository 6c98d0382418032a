/*
 * Checks the sum of a document's amounts: which flag bits and kinds let a record count, and what
 * an empty logical file or a missing dictionary gives. Each test starts with a fresh dictionary
 * and compound file; Write packs its lines through the dictionary into logical file 2 and closes
 * it before the sum is taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoibBuilder.h"
#include "grid/DocumentAmounts.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "structs/BoibClasses.h"
#include "structs/StructDict.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

// The dictionary of a generated "boib.zol" as the program's, and a document whose logical file 2
// holds records of structure 1454.
class DocumentAmounts : public ::testing::Test {
protected:
    void SetUp() override {
        MakeBoibFile(dir / "boib.zol");
        auto boib = WFile::CreateReadOnly(dir / "boib.zol");
        dict = std::make_unique<TStructDict>(*boib);
        // The global only borrows the dictionary the fixture owns, so TearDown clears it before
        // the fixture frees the object.
        StructDict = dict.get();
        CreateCompoundFile(dir / "doc.zol", 3, nullptr);
        file = WFile::Create(dir / "doc.zol");
    }
    void TearDown() override { StructDict = nullptr; }

    struct Line {
        uint32_t flags;
        uint16_t kind;
        double amount;
    };
    void Write(std::initializer_list<Line> lines) {
        file->OpenLogFileWrite(2);
        WRec rec;
        for (const Line& l : lines) {
            Boib1454 item;
            item.SetFlags(l.flags);
            item.SetKind(l.kind);
            item.SetAmount(l.amount);
            StrAssign(&item.Str1[0], "позиція");
            dict->PackRec(1454, &item, 0, &rec);
            file->WriteRec(rec);
        }
        file->CloseLogFile(2, true);
    }

    TempDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<TStructDict> dict;
    std::unique_ptr<WFile> file;
};

} // namespace

TEST_F(DocumentAmounts, OnlyCountedRecordsAreSummed) {
    Write({
        {0x7000, 1, 10.5},       // counted
        {0x7080, 1, 100},        // bit 0x80 excludes
        {0x3000, 1, 1000},       // 0x4000 missing
        {0x6000, 1, 10000},      // 0x1000 missing
        {0x5000, 1, 100000},     // 0x2000 missing
        {0x7000, 145, 1000000},  // kind 145 never counts
        {0xFFFF7F7F, 146, 0.25}, // other bits do not matter
    });
    // 10.5 + 0.25. The excluded amounts are distinct powers of ten, so a wrong total names the
    // record let in: 110.75 would mean the one with bit 0x80.
    EXPECT_DOUBLE_EQ(10.75, SumDocumentAmounts(file.get(), 2));
}

TEST_F(DocumentAmounts, AnEmptyLogicalFileSumsToZeroAndAMissingDictionaryRaises) {
    EXPECT_EQ(0.0, SumDocumentAmounts(file.get(), 1));
    StructDict = nullptr;
    // The dictionary is required even where there is no record to unpack: the same logical file
    // has just summed to zero.
    EXPECT_THROW(SumDocumentAmounts(file.get(), 1), Exception);
}
