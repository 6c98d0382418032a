/*
 * Builds the file in a scratch folder and reads it back through the library's reader, so that the
 * two are checked against each other. CheckBoibFile() first queries the dictionary, then walks
 * logical file 1443 in record order: two leading records, four cells and nothing after them.
 * ReadCell() decodes one cell and checks the remaining length ahead of each field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BoibBuilder.h"
#include "recfile/BoibFile.h"
#include "recfile/RecordCursor.h"
#include "recfile/WFile.h"
#include "structs/ScreenStructMap.h"
#include "structs/StructDict.h"
#include "support/TempDir.h"

namespace {

// One cell of a screen description, read as the grid reads it, within the record's length.
struct CellRead {
    double Edges[4];
    std::string Font, Caption;
};

bool ReadCell(const WRec& rec, CellRead* cell) {
    const char* p = rec.data.data();
    const char* end = p + rec.len;
    // Checks the two length bytes, low byte first, and then the text they announce, before
    // FetchCountedStr() moves p on.
    const auto counted = [&](std::string* s) {
        if (end - p < 2) return false;
        const uint16_t n = static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8;
        if (end - p < 2 + n) return false;
        FetchCountedStr(&p, s);
        return true;
    };
    std::string dropped;
    // The 38 bytes are four doubles of 8 and the 6 bytes skipped below.
    if (!counted(&dropped) || end - p < 38) return false;
    for (double& e : cell->Edges) e = FetchDouble(&p);
    p += 6; // borders, alignments
    if (!counted(&cell->Font) || end - p < 9) return false;
    p += 9; // size, unused byte, styles
    // The cell must end exactly where its record does; bytes left over make it fail.
    return counted(&cell->Caption) && p == end;
}

// The file that the demo package carries: the dictionary loads, and screen 1443 is a description
// of one record kind with two columns and a two-cell header.
void CheckBoibFile(const std::string& name) {
    auto file = WFile::Create(name);
    EXPECT_EQ(file->LogFileCount(), kBoibLogFileCount);
    TStructDict dict(*file);
    for (int screen = kBoibFirstScreen; screen <= kBoibLastScreen; ++screen)
        for (int type = -1; type <= 12; ++type) {
            // Pairs of screen and type without a structure give -1 and are passed over.
            const int n = GetScreenStructNo(screen, type);
            if (n != -1) {
                EXPECT_TRUE(dict.IsDefined(n)) << n;
            }
        }
    EXPECT_EQ(dict.ObjectSize(132), static_cast<int>(sizeof(char*)));

    EXPECT_GT(file->OpenLogFile(1443), 8);
    WRec rec;
    ASSERT_TRUE(file->ReadRec(rec));
    const char* p = rec.data.data();
    ASSERT_EQ(rec.len, 8);
    EXPECT_EQ(FetchU32(&p), 1u);
    ASSERT_EQ(FetchU32(&p), 4u);
    ASSERT_TRUE(file->ReadRec(rec));
    p = rec.data.data() + 4;
    ASSERT_EQ(FetchU32(&p), 2u);
    // Two columns of 11 bytes after 8 leading bytes make 30.
    EXPECT_EQ(rec.len, 8 + 2 * 11);
    // The two bytes at 4 within the first column's entry must lead just past the header of
    // structure 132's description.
    const uint16_t descOfs = static_cast<uint8_t>(p[4]) | static_cast<uint8_t>(p[5]) << 8;
    EXPECT_EQ(descOfs, dict.DescrOffset(132) + kDescrHeaderSize);
    const char* captions[] = {"", "Ознаки Налаштування", "", ""};
    for (const char* caption : captions) {
        ASSERT_TRUE(file->ReadRec(rec));
        CellRead cell;
        ASSERT_TRUE(ReadCell(rec, &cell));
        EXPECT_EQ(cell.Caption, caption);
        EXPECT_EQ(cell.Font, "Arial");
        EXPECT_LT(cell.Edges[0], cell.Edges[2]);
        EXPECT_LT(cell.Edges[1], cell.Edges[3]);
    }
    EXPECT_FALSE(file->ReadRec(rec));

    for (int n : {kMsgCatalogueLogFile, kStatusTextsLogFile}) EXPECT_GT(file->OpenLogFile(n), 8) << n;
    file->Close();
}

TEST(BoibFile, MadeWithEveryPart) {
    TempDir dir;
    MakeBoibFile(dir / "boib.zol");
    CheckBoibFile(dir / "boib.zol");
}

} // namespace
