/*
 * Checks the functions that append values to a record. Each stores at the cursor, adds the stored
 * size to the record's length and returns the advanced cursor, so chained calls build a record
 * that the cursor readers take apart in the same order. A value that does not fit raises an
 * Exception and leaves the record as it was.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/RecordCursor.h"
#include "recfile/RecordPut.h"

namespace {

std::string Data(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}

TEST(RecordPut, ValuesAreStoredLittleEndianAndReadBackByTheCursorReaders) {
    WRec rec;
    char* p = rec.data.data();
    p = PutU8(&rec, p, 0xAB);
    p = PutU16(&rec, p, 0x1234);
    p = PutU32(&rec, p, 0xDEADBEEF);
    p = PutI32(&rec, p, -2);
    p = PutDouble(&rec, p, 3.141592653589793);
    p = PutCountedStr(&rec, p, "\xCF\xE5");
    p = PutCountedStr(&rec, p, "");
    EXPECT_EQ(p, rec.data.data() + rec.len);
    // The 25 bytes are 1+2+4+4+8, then 2+2 for the two-letter string and 2 for the empty one,
    // which still stores its count.
    EXPECT_EQ(Data(rec), std::string("\xAB\x34\x12\xEF\xBE\xAD\xDE\xFE\xFF\xFF\xFF"
                                     "\x18\x2D\x44\x54\xFB\x21\x09\x40"
                                     "\x02\x00\xCF\xE5\x00\x00",
                                     25));

    const char* c = rec.data.data();
    EXPECT_EQ(FetchU8(&c), 0xAB);
    EXPECT_EQ(FetchU16(&c), 0x1234);
    EXPECT_EQ(FetchU32(&c), 0xDEADBEEF);
    EXPECT_EQ(FetchI32(&c), -2);
    EXPECT_EQ(FetchDouble(&c), 3.141592653589793);
    std::string s;
    FetchCountedStr(&c, &s);
    EXPECT_EQ(s, "\xCF\xE5");
    FetchCountedStr(&c, &s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(c, p);
}

TEST(RecordPut, TheLengthGrowsByTheBytesStoredWhereverTheCursorIs) {
    WRec rec;
    rec.len = 10;
    char* p = PutU32(&rec, rec.data.data() + 2, 0x01020304);
    // The bytes land at 2 to 5, inside the first 10, yet the length becomes 14: it counts bytes
    // put, not the furthest position reached.
    EXPECT_EQ(rec.len, 14);
    EXPECT_EQ(p, rec.data.data() + 6);
}

TEST(RecordPut, ValuesBeyondTheBufferOrTheLengthFieldAreRefused) {
    WRec small(5);
    small.data.assign(5, 'x');
    char* p = small.data.data();
    // Offset 2 plus 4 bytes is 6, one more than the buffer of 5.
    EXPECT_EQ(Raised([&] { PutU32(&small, p + 2, 1); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { PutDouble(&small, p, 1.0); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { PutCountedStr(&small, p, "abcd"); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { PutU8(&small, p + 5, 1); }).HelpContext, 0);
    // A cursor into another record's buffer is refused too.
    WRec other(5);
    EXPECT_EQ(Raised([&] { PutU8(&small, other.data.data(), 1); }).HelpContext, 0);
    // The refused puts changed neither the length nor a single byte.
    EXPECT_EQ(Data(small), "");
    EXPECT_EQ(std::string(small.data.data(), 5), "xxxxx");
    // Offset 1 plus 4 bytes is exactly 5, so this one fits.
    EXPECT_EQ(PutU32(&small, p + 1, 0x41414141), p + 5);
    EXPECT_EQ(small.len, 4);

    // The buffer has room to spare here, so the refusals come from the 16-bit limit: 65534+2
    // passes 65535, while 65534+1 just reaches it.
    WRec big(70000);
    EXPECT_EQ(Raised([&] { PutCountedStr(&big, big.data.data(), std::string(65536, 'a')); }).HelpContext, 0);
    big.len = 65534;
    EXPECT_EQ(Raised([&] { PutU16(&big, big.data.data() + 65534, 1); }).HelpContext, 0);
    EXPECT_EQ(big.len, 65534);
    PutU8(&big, big.data.data() + 65534, 1);
    EXPECT_EQ(big.len, 65535);
}

} // namespace
