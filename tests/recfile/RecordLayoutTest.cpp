/*
 * Fixes the on-disk layout of record files by comparing whole files with hex dumps, then reading
 * the same bytes back through WFile. One file is compound, with a header and a table of logical
 * files; the others are simple streams of records closed by an end record. Dump and reader must
 * agree, so a layout change on either side fails here.
 */
#include <gtest/gtest.h>

#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"

namespace {

// Bytes are taken as unsigned char, since a negative value would index outside digits.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The end offset 0x28 is 40: 8 bytes of header, two table entries of 8 (start and length) and two
// end records of 8, at 24 and 32.
constexpr const char* kCompound2 = "28 00 00 00 02 00 00 00 "
                                   "18 00 00 00 08 00 00 00 20 00 00 00 08 00 00 00 "
                                   "00 FF FF FF FF 01 00 40 00 FF FF FF FF 01 00 40";
// Type, link, length 2 and "ab" make 9 bytes; the 8-byte end record brings the file to 17.
constexpr const char* kSimpleType5 = "05 FF FF FF FF 02 00 61 62 00 FF FF FF FF 01 00 40";

TEST(RecordLayout, ANewCompoundFileWithTwoLogicalFilesIs40Bytes) {
    RawRecordWriter w = RawRecordWriter::NewCompound(2);
    EXPECT_EQ(Hex(w.Bytes()), kCompound2);

    TempDir dir;
    w.Save(dir / "two.zol");
    auto f = WFile::CreateReadOnly(dir / "two.zol");
    EXPECT_EQ(f->EndOffset(), 40);
    EXPECT_EQ(f->LogFileCount(), 2);
    EXPECT_EQ(f->TopLogFile(), 0);
    WRec rec;
    for (int n = 0; n < 2; ++n) {
        int pos = -1;
        EXPECT_EQ(f->OpenLogFileAt(n, pos), 8);
        EXPECT_EQ(pos, 24 + 8 * n);
        EXPECT_FALSE(f->ReadRec(rec));
        EXPECT_EQ(f->LastRecPos(), pos);
    }
}

TEST(RecordLayout, ASimpleFileWithOneRecordOfType5Is17Bytes) {
    RawRecordWriter w;
    w.Record(5, NextFollows, "ab");
    w.End();
    EXPECT_EQ(Hex(w.Bytes()), kSimpleType5);

    TempDir dir;
    {
        SFile f(dir / "s.zol", 6);
        // The link is not set here, so its default has to come out as FF FF FF FF.
        WRec rec;
        rec.type = 5;
        rec.len = 2;
        rec.data[0] = 'a';
        rec.data[1] = 'b';
        EXPECT_EQ(f.WriteRec(rec), 9);
        // WriteRec adds no end record, so it is written by hand, with an explicit length because
        // the bytes contain zeros.
        f.Write("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8);
        f.Close();
    }
    EXPECT_EQ(Hex(ReadBytes(dir / "s.zol")), kSimpleType5);

    auto f = WFile::CreateMode(dir / "s.zol", 1);
    WRec rec;
    ASSERT_TRUE(f->ReadRec(rec));
    EXPECT_EQ(rec.type, 5);
    EXPECT_EQ(rec.link, NextFollows);
    EXPECT_EQ(std::string(rec.data.data(), rec.len), "ab");
    EXPECT_FALSE(f->ReadRec(rec));
    // Reaching the end still moves LastRecPos, to the end record at 9.
    EXPECT_EQ(f->LastRecPos(), 9);
}

TEST(RecordLayout, ClosingANewSimpleFileWritesTheEndRecord) {
    TempDir dir;
    auto f = WFile::CreateMode(dir / "empty.zol", 6);
    f->Close();
    EXPECT_EQ(Hex(ReadBytes(dir / "empty.zol")), "00 FF FF FF FF 01 00 40");
}

} // namespace
