/*
 * Checks how record streams are read by laying out raw bytes, opening them and comparing the
 * records that come back. A test builds its bytes with RawRecordWriter, hands them to Simple or
 * Compound, and then reads through the fixture's one open WFile with Rest, LogFile or direct
 * calls. A record takes a 7-byte header plus its data, and an end record takes 8 bytes, so the
 * offsets in the expectations can be worked out by hand. Forward links are patched in with SetLink
 * once the target is written, because its offset is not known before that.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/WFile.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"

namespace {

// Takes exactly rec.len bytes: the buffer can be longer than the record, and Rest reuses one
// buffer for a whole stream.
std::string Data(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}

using Items = std::vector<std::string>;

// Opens raw bytes as a record file: a simple one, or a compound one read through logical file n.
class WFileRead : public ::testing::Test {
protected:
    // The file of the previous call is closed before Save writes the same path again, so a
    // reference returned earlier is dead after the next call.
    WFile& Simple(const RawRecordWriter& w) {
        file.reset();
        w.Save(dir / "s.zol");
        file = WFile::CreateMode(dir / "s.zol", 1);
        return *file;
    }
    WFile& Compound(const RawRecordWriter& w) {
        file.reset();
        w.Save(dir / "c.zol");
        file = WFile::CreateReadOnly(dir / "c.zol");
        return *file;
    }
    // The data of every record the stream yields from where it stands.
    Items Rest() {
        Items got;
        WRec rec;
        while (file->ReadRec(rec)) got.push_back(Data(rec));
        return got;
    }
    // Opening positions the stream at the start of logical file n, so a second call for the same n
    // reads it from its beginning again.
    Items LogFile(int n) {
        file->OpenLogFile(n);
        return Rest();
    }

    // Declared before the file: members are destroyed in reverse order, so the file is closed
    // before its directory object goes.
    TempDir dir;
    std::unique_ptr<WFile> file;
};

// A lies at 0, B at 8, C at 16 and the end record at 24. A's link leads straight to 16, so B is
// never returned although it is live.
TEST_F(WFileRead, LinksOfLiveRecordsAreFollowed) {
    RawRecordWriter w;
    uint32_t a = w.Record(1, 0, "A");
    w.Record(1, NextFollows, "B");
    uint32_t c = w.Record(1, NextFollows, "C");
    w.End();
    w.SetLink(a, static_cast<int32_t>(c));
    Simple(w);
    EXPECT_EQ(Rest(), (Items{"A", "C"}));
    EXPECT_EQ(file->LastRecPos(), static_cast<int>(c + 8)); // on the end record
}

// A deleted "@" does not end the stream, while a live one of type 0x7F does, so "after" must not
// appear.
TEST_F(WFileRead, TheEndIsTheFirstLiveAtRecordWhateverItsType) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "a");
    w.Deleted(NextFollows, "@");
    w.Record(0x33, NextFollows, "b");
    w.Record(0x7F, NextFollows, "@");
    w.Record(1, NextFollows, "after");
    Simple(w);
    EXPECT_EQ(Rest(), (Items{"a", "b"}));
}

// The first link leads to another deleted record, whose own link has to be followed as well to
// reach "live". The later deleted record has no link and is stepped over by its length.
TEST_F(WFileRead, DeletedRecordsAreSkippedOrFollowed) {
    RawRecordWriter w;
    uint32_t first = w.Deleted(0, "moved");
    w.Deleted(NextFollows, "gone");
    uint32_t second = w.Deleted(0, "moved again");
    uint32_t live = w.Record(2, NextFollows, "live");
    w.Deleted(NextFollows, "gone");
    w.Record(2, NextFollows, "next");
    w.End();
    w.SetLink(first, static_cast<int32_t>(second)); // a chain of links
    w.SetLink(second, static_cast<int32_t>(live));
    Simple(w);
    EXPECT_EQ(Rest(), (Items{"live", "next"}));
}

TEST_F(WFileRead, LengthZeroAndOverLongRecordsAreSteppedOver) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "");
    w.Record(1, NextFollows, "a");
    // 20001 bytes is one more than the longest record returned and 20000 is exactly that length,
    // so a limit shifted by one either way fails here.
    w.Record(1, NextFollows, std::string(20001, 'x'));
    w.Record(1, NextFollows, std::string(20000, 'y'));
    w.End();
    Simple(w);
    Items got = Rest();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "a");
    EXPECT_EQ(got[1], std::string(20000, 'y'));
}

// A read that finds no record leaves an empty buffer, not the length of a record it stepped over on
// the way: a caller that looks at the buffer anyway never reads past it.
TEST_F(WFileRead, AReadThatFindsNoRecordLeavesNoLengthBehind) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "a");
    w.Record(1, NextFollows, std::string(24832, 'x'));
    Simple(w);
    WRec rec;
    ASSERT_TRUE(file->ReadRec(rec));
    EXPECT_FALSE(file->ReadRec(rec)) << "the over-long record is stepped over to the physical end";
    EXPECT_EQ(0, rec.len);
    RawRecordWriter cut;
    cut.Record(1, NextFollows, "abcdef");
    // Leaves the 7-byte header and two of the six data bytes.
    cut.CutTo(9);
    Simple(cut);
    EXPECT_FALSE(file->ReadRec(rec)) << "the data is cut short";
    EXPECT_EQ(0, rec.len);
}

TEST_F(WFileRead, AStreamCutShortEndsAtThePhysicalEnd) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "abc");
    w.Record(1, NextFollows, "defg");
    w.End();
    // "abc" fills bytes 0 to 9, "defg" 10 to 20, and the end record starts at 21. A cut at 26 or
    // 21 loses part or all of the end record, yet both records still come back. Cuts at 14 and 12
    // fall inside the second header, and 10 removes it whole.
    for (uint32_t cut : {26u, 21u, 14u, 12u, 10u}) {
        RawRecordWriter shorter = w;
        shorter.CutTo(cut);
        Simple(shorter);
        EXPECT_EQ(Rest(), (cut >= 21 ? Items{"abc", "defg"} : Items{"abc"})) << cut;
        WRec rec;
        EXPECT_FALSE(file->ReadRec(rec)) << "and stays ended";
    }
    RawRecordWriter overLongAtTheEnd;
    overLongAtTheEnd.Record(1, NextFollows, "a");
    // The header claims 60000 bytes but three follow. Stepping over the record leads past the
    // physical end, which has to end the stream rather than raise.
    overLongAtTheEnd.RecordWithLength(1, NextFollows, 60000, "xyz");
    Simple(overLongAtTheEnd);
    EXPECT_EQ(Rest(), Items{"a"});
}

TEST_F(WFileRead, LogicalFilesAreReadThroughTheDirectory) {
    RawRecordWriter w;
    w.CompoundHeader(4);
    uint32_t oldStream = w.Record(1, NextFollows, "old");
    w.End();
    uint32_t three = w.Record(3, NextFollows, "three");
    w.End();
    uint32_t newStream = w.Record(1, NextFollows, "new");
    w.End();
    uint32_t empty = w.End();
    uint32_t moved = w.Deleted(0, "x");
    uint32_t two = w.Record(2, NextFollows, "two");
    w.End();
    w.SetLink(moved, static_cast<int32_t>(two));
    // Marks the end of the used data, unlike End, which writes an end record that closes a single
    // stream.
    w.EndHere();
    w.SetEntry(0, newStream, 11); // written twice: only the newer stream is reached
    w.SetEntry(1, empty, 8);
    w.SetEntry(2, moved, 18); // starts with a deleted record that links onward
    w.SetEntry(3, three, 20); // offsets need not be ascending
    Compound(w);
    EXPECT_EQ(LogFile(0), Items{"new"});
    EXPECT_EQ(LogFile(1), Items{});
    EXPECT_EQ(LogFile(2), Items{"two"});
    EXPECT_EQ(LogFile(3), Items{"three"});
    EXPECT_EQ(file->TopLogFile(), 3);
    EXPECT_NE(oldStream, newStream);
}

TEST_F(WFileRead, CursorsStayOnTheEndRecord) {
    RawRecordWriter w = RawRecordWriter::NewCompound(1);
    uint32_t first = w.Record(1, NextFollows, "one");
    uint32_t end = w.End();
    w.SetEntry(0, first, 18);
    w.EndHere();
    Compound(w);
    // A value no record can have, so the next check proves that OpenLogFileAt set it.
    int pos = -1;
    file->OpenLogFileAt(0, pos);
    EXPECT_EQ(pos, static_cast<int>(first));
    WRec rec;
    // The cursor moves on to the following record, here the end record. From there a read returns
    // false and leaves it in place, so a caller may repeat the call.
    EXPECT_TRUE(file->ReadRecNext(rec, pos));
    EXPECT_EQ(pos, static_cast<int>(end));
    EXPECT_FALSE(file->ReadRecNext(rec, pos));
    EXPECT_EQ(pos, static_cast<int>(end));
    EXPECT_FALSE(file->ReadRecNext(rec, pos));
    EXPECT_EQ(pos, static_cast<int>(end));
}

TEST_F(WFileRead, PositionsAboveTheUsedDataRaise10) {
    RawRecordWriter w = RawRecordWriter::NewCompound(1);
    uint32_t tail = w.Record(1, NextFollows, "tail");
    // No end record follows "tail", so the dead bytes begin exactly at the end offset. A read
    // there must find nothing instead of taking them for a record.
    w.EndHere();
    w.Raw("dead space beyond the used data");
    Compound(w);
    std::string name = dir / "c.zol";
    WRec rec;
    int end = file->EndOffset();
    Exception e = Raised([&] { file->ReadRecAt(end + 1, rec); });
    EXPECT_EQ(e.HelpContext, 10);
    EXPECT_EQ(e.Message, name + "|" + std::to_string(end + 1));
    EXPECT_EQ(Raised([&] { file->Seek(-2); }).Message, name + "|-2");
    EXPECT_FALSE(file->ReadRecAt(end, rec)); // exactly the end is allowed
    EXPECT_TRUE(file->ReadRecAt(static_cast<int>(tail), rec));
    EXPECT_EQ(Data(rec), "tail");
}

// In the cycle cases a and b link to each other. The loop below stops by itself only when a read
// returns false, so without a raised error a live cycle would yield records forever.
TEST_F(WFileRead, BadLinksRaise10AndNeverLoop) {
    struct Case {
        const char* what;
        bool deleted;
        bool cycle; // else a link beyond the used data
    } cases[] = {
        {"deleted cycle", true, true},
        {"live cycle", false, true},
        {"deleted link beyond", true, false},
        {"live link beyond", false, false},
    };
    for (const Case& c : cases) {
        RawRecordWriter w = RawRecordWriter::NewCompound(1);
        int8_t type = c.deleted ? static_cast<int8_t>(0x80) : 1;
        uint32_t a = w.Record(type, 0, "a");
        uint32_t b = w.Record(type, static_cast<int32_t>(a), "b");
        w.End();
        // 5000 lies far above the used data of this small file. In that case b is never reached,
        // so its link back to a plays no part.
        w.SetLink(a, c.cycle ? static_cast<int32_t>(b) : 5000);
        w.SetEntry(0, a, 8);
        w.EndHere();
        Compound(w);
        file->OpenLogFile(0);
        int pos = static_cast<int>(a);
        WRec rec;
        Exception e = Raised([&] {
            while (file->ReadRecNext(rec, pos)) {
            }
        });
        EXPECT_EQ(e.HelpContext, 10) << c.what;
    }
}

// What counts is the used end stored in the header, 6000, not the physical size. Entry 0 at 7000
// is above it and raises, while entry 1 at 5500 is below it and reads as empty, although the file
// holds little more than its header.
TEST_F(WFileRead, ADirectoryEntryBeyondTheFile) {
    RawRecordWriter w = RawRecordWriter::NewCompound(2);
    w.SetEntry(0, 7000, 8); // above the used data: an error
    w.SetEnd(6000);
    w.SetEntry(1, 5500, 8); // used data the file does not hold: an empty stream
    Compound(w);
    EXPECT_EQ(Raised([&] { file->OpenLogFile(0); }).HelpContext, 10);
    EXPECT_EQ(LogFile(1), Items{});
}

// The records start at 0, 10, 17, 37 and 50. The head read from 0 follows the link to 17, sets pos
// to it and reports the full length of 13.
TEST_F(WFileRead, HeadsAndNextRecordOffsets) {
    RawRecordWriter w;
    uint32_t moved = w.Deleted(0, "old");
    w.Record(1, NextFollows, "");
    uint32_t live = w.Record(4, NextFollows, "head and more");
    uint32_t linked = w.Record(4, 0, "linked");
    uint32_t last = w.Record(4, NextFollows, "last");
    w.End();
    w.SetLink(moved, static_cast<int32_t>(live));
    w.SetLink(linked, static_cast<int32_t>(last));
    Simple(w);

    WRec rec;
    int pos = 0;
    ASSERT_TRUE(file->ReadRecHeadAt(pos, rec));
    EXPECT_EQ(pos, static_cast<int>(live)); // moved over the deleted record
    EXPECT_EQ(rec.len, 13);
    EXPECT_EQ(rec.data[0], 'h');
    EXPECT_EQ(Rest(), (Items{"linked", "last"})); // a head read leaves the stream in order

    file->SetReadPos(0);
    // The header's 7 bytes plus the 13 of "head and more": the length comes from the live record
    // the link leads to, not from the 3 bytes of "old".
    EXPECT_EQ(file->NextRecOffset(), 7 + 13);
    file->SeekRaw(static_cast<int>(linked));
    // Here the link decides the result, and asking for it must not move the read position, as the
    // next check shows.
    EXPECT_EQ(file->NextRecOffset(), static_cast<int>(last));
    EXPECT_EQ(file->ReadPos(), static_cast<int>(linked));
}

TEST_F(WFileRead, ARecordLongerThanTheBufferIsRefusedNotOverrun) {
    RawRecordWriter w;
    w.Record(1, NextFollows, "abcdef");
    w.End();
    Simple(w);
    WRec small(3);
    Exception e = Raised([&] { file->ReadRec(small); });
    // The error carries help context 11, and its message names the record's length, 6, and the
    // buffer's capacity, 3.
    EXPECT_EQ(e.HelpContext, 11);
    EXPECT_EQ(e.Message, dir / "s.zol" + "|( 6)|3|00000000");
    WRec head(1); // a head needs room for one byte only
    file->SetReadPos(0);
    ASSERT_TRUE(file->ReadRecHead(head));
    // len is the record's whole length even though the buffer holds one byte, so after a head read
    // it must not be used to copy from data.
    EXPECT_EQ(head.len, 6);
    EXPECT_EQ(head.data[0], 'a');
    EXPECT_FALSE(file->ReadRecHead(head));
}

} // namespace
