/*
 * Checks how SFile::ReadRec walks a stream of records: which ones it returns, what ends the stream
 * and what raises an error. Each test lays out raw bytes, saves them and reads from the start
 * until ReadRec returns false or throws. Live records are returned in file order, while deleted
 * ones are passed over by their link or, with NextFollows, by their length.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/SFile.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"

namespace {

std::string Data(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}

// Every record ReadRec yields from the start of the bytes, as "type:data" items.
std::vector<std::string> ReadAll(const RawRecordWriter& w) {
    // The directory is declared first so that the file object is destroyed before it.
    TempDir dir;
    w.Save(dir / "r.zol");
    SFile f(dir / "r.zol", 1);
    WRec rec;
    std::vector<std::string> got;
    while (f.ReadRec(rec)) got.push_back(std::to_string(rec.type) + ":" + Data(rec));
    return got;
}

// Reads on until ReadRec throws; a stream that ends normally makes Raised report a test failure.
Exception ReadError(const RawRecordWriter& w) {
    TempDir dir;
    w.Save(dir / "e.zol");
    SFile f(dir / "e.zol", 1);
    WRec rec;
    return Raised([&] {
        while (f.ReadRec(rec)) {
        }
    });
}

using Items = std::vector<std::string>;

TEST(SFileReadRec, FollowsTheStreamRules) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "a");
    uint32_t skip = w.Deleted(0, "dead"); // linked below
    w.Record(2, NextFollows, "never");
    uint32_t target = w.Record(3, NextFollows, "b");
    w.SetLink(skip, static_cast<int32_t>(target));
    w.Deleted(NextFollows, "gone");
    w.Deleted(NextFollows, "@"); // a deleted "@" does not end the stream
    w.Record(4, 9999, "c");      // the link of a live record is not followed here
    w.Record(7, NextFollows, "@");
    w.Record(5, NextFollows, "after");
    // The deleted "dead" links past "never" to "b", the other deleted records are stepped over,
    // and the live "@" ends the stream whatever its type, so "after" is not reached.
    EXPECT_EQ(ReadAll(w), (Items{"1:a", "3:b", "4:c"}));
}

TEST(SFileReadRec, AStreamCutShortEndsAtTheEndOfTheFile) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "abc");
    w.Record(1, NextFollows, "defg");
    RawRecordWriter inData = w;
    // The records take 7+3 and 7+4 bytes, 21 in all; this cut at 19 falls in the second one's
    // data, the next, at 13, in its header.
    inData.CutTo(w.Size() - 2);
    EXPECT_EQ(ReadAll(inData), (Items{"1:abc"}));
    RawRecordWriter inHeader = w;
    inHeader.CutTo(10 + 3);
    EXPECT_EQ(ReadAll(inHeader), (Items{"1:abc"}));
    RawRecordWriter deletedBeyond;
    // The claimed 500 bytes run past the end of the file, which ends the stream quietly, unlike a
    // link past the end, which raises 10.
    deletedBeyond.RecordWithLength(static_cast<int8_t>(0x80), NextFollows, 500, "x");
    EXPECT_EQ(ReadAll(deletedBeyond), Items{});
}

TEST(SFileReadRec, LengthZeroAndOverLongRecordsAreErrors) {
    RawRecordWriter zero;
    zero.Record(1, NextFollows, "ab");
    zero.Record(1, NextFollows, "");
    Exception e9 = ReadError(zero);
    EXPECT_EQ(e9.HelpContext, 9);
    // The message ends with the record's position in hex: the first record takes 7+2 bytes, so the
    // empty one starts at 9.
    EXPECT_EQ(e9.Message.substr(e9.Message.find('|')), "|( 00000009");

    RawRecordWriter longer;
    // One byte over the limit of 20000 is an error even in a deleted record, whose data would not
    // be returned.
    longer.RecordWithLength(static_cast<int8_t>(0x80), NextFollows, 20001, "");
    Exception e11 = ReadError(longer);
    EXPECT_EQ(e11.HelpContext, 11);
    EXPECT_EQ(e11.Message.substr(e11.Message.find('|')), "|( 20001)|20000|00000000");
}

TEST(SFileReadRec, ARecordLongerThanTheBufferIsRefusedNotOverrun) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "abcdef");
    TempDir dir;
    w.Save(dir / "small.zol");
    SFile f(dir / "small.zol", 1);
    // With a buffer of 4 the reported limit is 4 instead of 20000.
    WRec rec(4);
    Exception e = Raised([&] { f.ReadRec(rec); });
    EXPECT_EQ(e.HelpContext, 11);
    EXPECT_EQ(e.Message.substr(e.Message.find('|')), "|( 6)|4|00000000");
}

TEST(SFileReadRec, BadLinksOfDeletedRecordsRaise10) {
    RawRecordWriter cycle;
    uint32_t a = cycle.Deleted(0, "a");
    uint32_t b = cycle.Deleted(static_cast<int32_t>(a), "b");
    // The link to b can only be set once b has been written and its position is known.
    cycle.SetLink(a, static_cast<int32_t>(b));
    cycle.End();
    Exception e = ReadError(cycle);
    EXPECT_EQ(e.HelpContext, 10);

    // A live record, then a deleted one linking back to it: each call returns a record, but the
    // stream never ends.
    RawRecordWriter acrossCalls;
    // No single call loops here, so the cycle can only be noticed by something remembered from one
    // call to the next.
    acrossCalls.Record(1, NextFollows, "live");
    acrossCalls.Deleted(0, "back");
    acrossCalls.End();
    EXPECT_EQ(ReadError(acrossCalls).HelpContext, 10);

    RawRecordWriter beyond;
    beyond.Deleted(1000, "x");
    beyond.End();
    EXPECT_EQ(ReadError(beyond).HelpContext, 10);
}

} // namespace
