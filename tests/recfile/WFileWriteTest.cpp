/*
 * Exercises writing through WFile and the functions that create compound files, mostly by
 * comparing bytes on disk with an expected image. Records of a logical file collect in a temporary
 * file beside the target; CloseLogFile then appends them, with an end record, behind the old end
 * of the compound file and redirects the directory entry. A record takes 7 header bytes (type,
 * 4-byte link, 2-byte length) plus its data, and an end record takes 8 bytes, which explains the
 * sums in the expectations. The fixture mainly covers compound files, the tests after it simple
 * files and creation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "Raised.h"
#include "Records.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "support/RawRecordWriter.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

using Items = std::vector<std::string>;

// Shifting puts the low byte first whatever the host's byte order, so U32(40) gives the bytes 28
// 00 00 00 in hex.
std::string U32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

class WFileWrite : public ::testing::Test {
protected:
    std::string Name() const { return dir / "c.zol"; }
    // Exists between OpenLogFileWrite and a successful close, so its presence tells whether a
    // logical file is still pending.
    std::string Temporary() const { return Name() + "$$"; }
    // A new compound file of count logical files, open for writing.
    WFile& NewCompound(int count) {
        // The image must be on disk before WFile::Create opens it, and the copy in initial lets a
        // test prove later that nothing was changed.
        RawRecordWriter::NewCompound(static_cast<uint32_t>(count)).Save(Name());
        initial = Bytes();
        file = WFile::Create(Name());
        return *file;
    }
    std::string Bytes() const { return ReadBytes(Name()); }

    // Members are destroyed in reverse order, so a WFile left open by a test goes first, while the
    // prompt and the directory still exist.
    TempDir dir;
    RecordingPrompt prompt;
    std::string initial;
    std::unique_ptr<WFile> file;
};

// The directory takes 8 + 6 * 8 bytes and the six end records another 6 * 8, so the old end is
// 104. The new stream is 17 + 27 + 8 = 52 bytes long and moves the end to 156.
TEST_F(WFileWrite, ClosingALogicalFileAppendsItsStreamAndPointsTheDirectoryAtIt) {
    WFile& f = NewCompound(6);
    uint32_t oldEnd = 8 + 16 * 6;
    f.OpenLogFileWrite(4);
    EXPECT_TRUE(os::FileExists(Temporary()));
    WRec ten = Rec(3, std::string(10, 'x'));
    ten.link = 12345;
    EXPECT_EQ(f.WriteRec(ten), 0);
    EXPECT_EQ(ten.link, NextFollows); // the caller's record is changed
    // The result is the record's start within the stream being written: the first record took 7 +
    // 10 = 17 bytes.
    EXPECT_EQ(f.AppendRec(7, 20, std::string(20, 'y').data()), 17);
    EXPECT_EQ(f.CloseLogFile(4, true), 17 + 27 + 8);
    EXPECT_FALSE(os::FileExists(Temporary()));
    EXPECT_EQ(f.EndOffset(), static_cast<int>(oldEnd + 52));
    EXPECT_EQ(f.LogFileSize(4), 52);
    EXPECT_EQ(f.TopLogFile(), 4);
    f.Close();

    RawRecordWriter expected = RawRecordWriter::NewCompound(6);
    expected.Record(3, NextFollows, std::string(10, 'x'));
    expected.Record(7, NextFollows, std::string(20, 'y'));
    expected.End();
    // Entry 4 now points at the old end. EndHere comes last because the end offset in the header
    // must cover the appended stream.
    expected.SetEntry(4, oldEnd, 52);
    expected.EndHere();
    EXPECT_EQ(Bytes(), expected.Bytes()); // the old end record of 4 stays as dead space

    auto reread = WFile::CreateReadOnly(Name());
    EXPECT_EQ(LogFile(*reread, 4), (Items{std::string(10, 'x'), std::string(20, 'y')}));
    EXPECT_EQ(LogFile(*reread, 3), Items{});
}

// Replaced streams are not reclaimed. From 40 bytes the file grows by 20 for "first", 21 for
// "second" and 20 for the string record, giving 101 although the 20 bytes of "first" can no longer
// be reached.
TEST_F(WFileWrite, WritingALogicalFileAgainLeavesTheOldStreamAsDeadSpace) {
    WFile& f = NewCompound(2);
    f.WriteTextLogFile(1, "first");
    f.WriteTextLogFile(1, "second");
    f.OpenLogFileWrite(0);
    f.WriteStringRec("abc");
    f.CloseLogFile(0, true);
    EXPECT_EQ(LogFile(f, 1), Items{"second"});
    // WriteStringRec puts a 2-byte length before the text, hence 5 data bytes. The literal is
    // split because a hex escape takes in following hex digits, and "abc" consists of them; the
    // explicit size keeps the zero byte.
    EXPECT_EQ(LogFile(f, 0), Items{std::string("\x03\x00"
                                               "abc",
                                               5)});
    EXPECT_EQ(f.EndOffset(), 40 + (12 + 8) + (13 + 8) + (12 + 8));
    f.Close();
    EXPECT_EQ(static_cast<int>(Bytes().size()), 40 + 20 + 21 + 20);
}

TEST_F(WFileWrite, ClosingWithoutKeepThrowsTheNewRecordsAway) {
    WFile& f = NewCompound(3);
    f.OpenLogFileWrite(1);
    f.AppendRec(1, 3, "abc");
    // The size is still reported when the records are dropped: 10 for the record and 8 for the end
    // record.
    EXPECT_EQ(f.CloseLogFile(1, false), 10 + 8);
    EXPECT_EQ(f.WriteLogFile(), -1);
    EXPECT_FALSE(os::FileExists(Temporary()));
    f.Close();
    EXPECT_EQ(Bytes(), initial);
}

TEST_F(WFileWrite, OpeningAnotherLogicalFileCommitsTheOpenOneAndRefuses) {
    WFile& f = NewCompound(4);
    f.OpenLogFileWrite(2);
    f.AppendRec(1, 1, "2");
    // With warnings on, the switch commits file 2 and then raises, so the caller has to open file
    // 3 again.
    Exception e = Raised([&] { f.OpenLogFileWrite(3); });
    EXPECT_EQ(e.Message, "Для файла " + Name() + " не выполнено закрытие файла 2");
    EXPECT_EQ(e.HelpContext, 0);
    EXPECT_EQ(f.WriteLogFile(), -1); // 3 is not open
    EXPECT_EQ(LogFile(f, 2), Items{"2"});

    // With warnings off, the same switch commits file 2 silently and goes on to open file 3.
    f.SetWarn(false);
    f.OpenLogFileWrite(2);
    f.AppendRec(1, 1, "a");
    f.OpenLogFileWrite(3);
    EXPECT_EQ(f.WriteLogFile(), 3);
    EXPECT_EQ(LogFile(f, 2), Items{"a"});
}

TEST_F(WFileWrite, CloseLogFileRefusals) {
    WFile& f = NewCompound(6);
    // The order matters: the first three calls need no logical file to be open, while the last one
    // opens file 4 and leaves it open.
    const struct {
        std::string expected;
        std::function<void()> call;
    } cases[] = {
        {"Закрытие файла невозможно для несуществующего файла TMP$", [&] { f.CloseLogFile(4, true); }},
        {"Невозможна запись в несуществующий файл TMP", [&] { f.AppendRec(0, 1, "x"); }},
        {"Невозможна запись в несуществующий файл TMP", [&] { f.WriteStringRec("x"); }},
        {"Для файла " + Name() + " ошибочно задан номер файла 5 вместо 4",
         [&] {
             f.OpenLogFileWrite(4);
             f.CloseLogFile(5, true);
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(Raised(c.call).Message, c.expected);
    EXPECT_EQ(f.WriteLogFile(), 4); // still being written
}

TEST_F(WFileWrite, LogicalFileNumbersOutsideTheDirectoryNeverReachTheFile) {
    WFile& f = NewCompound(3);
    // With three logical files the valid numbers are 0 to 2, so 3 is the first one past the
    // directory.
    for (int n : {3, -1, 1000000}) {
        Exception e = Raised([&] { f.OpenLogFileWrite(n); });
        EXPECT_EQ(e.Message, "Для файла " + Name() + " неверен номер лог. файла " + std::to_string(n));
        WRec rec = Rec(1, "x");
        EXPECT_EQ(Raised([&] { f.EditRec(kEditInsertAfter, n, rec, 0, -1); }).HelpContext, 0);
        EXPECT_EQ(Raised([&] { f.SetLogFileStart(n, 40); }).HelpContext, 0);
        EXPECT_EQ(Raised([&] { f.ClearLogFile(n); }).HelpContext, 0);
    }
    EXPECT_FALSE(os::FileExists(Temporary()));
    f.Close();
    EXPECT_EQ(Bytes(), initial);
}

TEST_F(WFileWrite, ASimpleFileCannotHoldLogicalFiles) {
    // Mode 6 creates a simple file, which has no directory and so refuses both opening and closing
    // a logical file.
    file = WFile::CreateMode(dir / "s.zol", 6);
    std::string refusal = "Файл " + file->Name() + " не является составным";
    EXPECT_EQ(Raised([&] { file->OpenLogFileWrite(0); }).Message, refusal);
    EXPECT_EQ(Raised([&] { file->CloseLogFile(0, true); }).Message, refusal);
}

TEST_F(WFileWrite, AFailedMergeLeavesTheTemporaryFileAndTheDirectory) {
    NewCompound(2);
    // Assigning directly would open the new object before destroying the old one; the reset makes
    // sure that the writer has let go of the file first.
    file.reset();
    file = WFile::CreateReadOnly(Name());
    // Opening and appending succeed even here because they touch just the temporary file; the
    // read-only target is not needed until the merge.
    file->OpenLogFileWrite(1);
    file->AppendRec(1, 1, "a");
    Exception e = Raised([&] { file->CloseLogFile(1, true); });
    EXPECT_EQ(e.Message, "Файл " + Name() + " не открыт только для записи");
    // The logical file counts as closed despite the failure, and its entry still describes the
    // original 8-byte end record. The written records survive in the temporary file.
    EXPECT_EQ(file->WriteLogFile(), -1);
    EXPECT_EQ(file->LogFileSize(1), 8);
    EXPECT_TRUE(os::FileExists(Temporary()));
    file->Close();
    EXPECT_EQ(Bytes(), initial);
}

TEST_F(WFileWrite, TheDestructorThrowsAHalfWrittenLogicalFileAway) {
    NewCompound(2);
    try {
        file->OpenLogFileWrite(1);
        file->AppendRec(1, 4, "half");
        throw std::runtime_error("failure while writing");
    } catch (const std::runtime_error&) {
        // The fixture owns the file, so unwinding does not destroy it; the reset runs the
        // destructor by hand. Unlike Close, it discards the pending records and shows nothing.
        file.reset();
    }
    EXPECT_EQ(Bytes(), initial);
    EXPECT_FALSE(os::FileExists(Temporary()));
    EXPECT_TRUE(prompt.shown.empty());
}

// An explicit Close keeps the pending records, in contrast to the destructor. The user gets the
// message about the unclosed file first and the terminate prompt second.
TEST_F(WFileWrite, CloseCommitsALogicalFileLeftOpenAndTellsTheUser) {
    WFile& f = NewCompound(2);
    f.OpenLogFileWrite(1);
    f.AppendRec(1, 1, "k");
    f.Close();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].Kind, "message");
    EXPECT_EQ(prompt.shown[0].Params, "Для файла " + Name() + " не выполнено закрытие файла 1");
    EXPECT_EQ(prompt.shown[1].Kind, "terminate");
    EXPECT_EQ(LogFile(*WFile::CreateReadOnly(Name()), 1), Items{"k"});
}

TEST_F(WFileWrite, RecordsLongerThanTheReadersTakeAreKeptWhenMerged) {
    WFile& f = NewCompound(1);
    WRec big = Rec(1, std::string(30000, 'b'));
    f.OpenLogFileWrite(0);
    f.WriteRec(big);
    f.AppendRec(1, 1, "z");
    // The sum is 7 + 30000 for the big record, 7 + 1 for "z" and 8 for the end record.
    EXPECT_EQ(f.CloseLogFile(0, true), 30007 + 8 + 8);
    EXPECT_EQ(LogFile(f, 0), Items{"z"}); // stepped over by the reader, but on disk
    f.Close();
    // The stream starts at 24, behind the 16-byte directory and the original end record; 7 more
    // bytes skip the record header.
    EXPECT_EQ(Bytes().substr(24 + 7, 30000), std::string(30000, 'b'));
}

TEST_F(WFileWrite, WriteRecAtOverwritesARecordOfTheStreamBeingWritten) {
    WFile& f = NewCompound(1);
    f.OpenLogFileWrite(0);
    f.AppendRec(1, 4, "aaaa");
    int second = f.AppendRec(1, 4, "bbbb");
    WRec patch = Rec(2, "XYZW");
    // The last argument limits how much data is replaced: 2 turns "bbbb" into "XYbb". The
    // following append must still land at the end, not behind the patched record.
    f.WriteRecAt(second, patch, 2);
    f.AppendRec(1, 1, "c");
    // Five bytes before the end there is not even room for the 7-byte header, so the write is
    // refused.
    EXPECT_EQ(Raised([&] { f.WriteRecAt(f.Written() - 5, patch, 0); }).HelpContext, 10);
    f.CloseLogFile(0, true);
    EXPECT_EQ(LogFile(f, 0), (Items{"aaaa", "XYbb", "c"}));
}

// EndOffset is 7 + 2 = 9 while writing; Close adds the 8-byte end record, which makes 17 bytes.
TEST(WFileSimpleWrite, ARecordThenCloseGivesTheFormatsSmallestFile) {
    TempDir dir;
    auto f = WFile::CreateMode(dir / "s.zol", 6);
    WRec rec = Rec(5, "ab");
    EXPECT_EQ(f->WriteRec(rec), 0);
    EXPECT_EQ(f->EndOffset(), 9);
    f->Close();
    EXPECT_EQ(ReadBytes(dir / "s.zol"), std::string("\x05\xFF\xFF\xFF\xFF\x02\x00\x61\x62"
                                                    "\x00\xFF\xFF\xFF\xFF\x01\x00\x40",
                                                    17));
}

TEST(WFileSimpleWrite, Mode7AppendsWhereTheEndRecordWas) {
    TempDir dir;
    std::string name = dir / "s.zol";
    auto f = WFile::CreateMode(name, 5);
    f->AppendRec(1, 3, "one");
    f->WriteStringRec("two");
    f->Close();
    f = WFile::CreateMode(name, 7);
    // Positions count from where appending began, so the first new record is at 0 even though
    // older records precede it.
    EXPECT_EQ(f->AppendRec(1, 5, "three"), 0);
    WRec rec = Rec(2, "FOUR!");
    // Offset 0 therefore hits "three" and not "one". A last argument of 0 writes the whole record,
    // and "FOUR!" has the same length, so the end record stays in step.
    f->WriteRecAt(0, rec, 0);
    f->Close();
    f = WFile::CreateMode(name, 1);
    Items got;
    WRec r;
    while (f->ReadRec(r)) got.push_back(std::string(r.data.data(), r.len));
    EXPECT_EQ(got, (Items{"one", std::string("\x03\x00two", 5), "FOUR!"}));
    EXPECT_EQ(f->EndOffset(), 10 + 12 + 12 + 8);
}

// A writer that failed before closing leaves no end record; appending must not write over the
// tail of its last record.
TEST(WFileSimpleWrite, Mode7KeepsTheLastRecordOfAFileWithoutEndRecord) {
    TempDir dir;
    std::string name = dir / "s.zol";
    RawRecordWriter w;
    w.Record(1, NextFollows, "first");
    w.Record(1, NextFollows, "second record");
    w.Save(name);
    auto f = WFile::CreateMode(name, 7);
    // The end is 12 + 20 = 32, the full size, because there is no end record to overwrite.
    EXPECT_EQ(f->EndOffset(), static_cast<int>(w.Size()));
    f->AppendRec(1, 3, "new");
    f->Close();
    f = WFile::CreateMode(name, 1);
    Items got;
    WRec r;
    while (f->ReadRec(r)) got.push_back(std::string(r.data.data(), r.len));
    EXPECT_EQ(got, (Items{"first", "second record", "new"}));
    EXPECT_EQ(f->EndOffset(), static_cast<int>(w.Size()) + 10 + 8);
}

TEST(WFileSimpleWrite, OnlyNewOrAppendedSimpleFilesTakeRecords) {
    TempDir dir;
    std::string name = dir / "s.zol";
    WriteBytes(name, std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8));
    for (int mode : {1, 2, 3, 4}) {
        auto f = WFile::CreateMode(name, mode);
        WRec rec = Rec(1, "x");
        EXPECT_EQ(Raised([&] { f->WriteRec(rec); }).Message,
                  "Файл " + name + " не открыт для записи или дозаписи");
        EXPECT_EQ(Raised([&] { f->AppendRec(1, 1, "x"); }).Message,
                  "Файл " + name + " не открыт только для записи или дозаписи");
        EXPECT_EQ(Raised([&] { f->WriteStringRec("x"); }).Message,
                  "Файл " + name + " не открыт для записи или дозаписи");
        // 70000 would not fit the 2-byte length field either, but the open mode is checked first
        // and decides the message.
        EXPECT_EQ(Raised([&] { f->WriteStringRec(std::string(70000, 'x')); }).Message,
                  "Файл " + name + " не открыт для записи или дозаписи");
    }
}

TEST(WFileSimpleWrite, AppendRecAtEndGoesBehindThePhysicalEnd) {
    TempDir dir;
    std::string name = dir / "s.zol";
    WriteBytes(name, std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8));
    auto f = WFile::CreateMode(name, 3);
    WRec rec = Rec(4, "q");
    rec.link = 77;
    // The record goes behind the existing end record, at 8. Unlike WriteRec, this call leaves the
    // caller's link at 77, while the link on disk is FFFFFFFF.
    EXPECT_EQ(f->AppendRecAtEnd(rec), 8) << "where it starts";
    EXPECT_EQ(rec.link, 77);
    EXPECT_EQ(f->EndOffset(), 16);
    f->Close();
    EXPECT_EQ(ReadBytes(name).substr(8), std::string("\x04\xFF\xFF\xFF\xFF\x01\x00q", 8));
}

TEST(CreateCompoundFile, LaysOutEmptyLogicalFiles) {
    TempDir dir;
    EXPECT_FALSE(CreateCompoundFile(dir / "c.zol", 3, nullptr));
    EXPECT_EQ(ReadBytes(dir / "c.zol").size(), 56u);
    EXPECT_EQ(ReadBytes(dir / "c.zol"), RawRecordWriter::NewCompound(3).Bytes());
    CreateCompoundFile(dir / "two.zol", 2, nullptr);
    // The header holds the end offset 40 and the count 2, followed by a start and size per logical
    // file: 24 and 8, then 32 and 8. The explicit string sizes are needed because the records
    // begin with a zero byte.
    EXPECT_EQ(ReadBytes(dir / "two.zol"), U32(40) + U32(2) + U32(24) + U32(8) + U32(32) + U32(8) +
                                              std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8) +
                                              std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8));
}

TEST(CreateCompoundFile, AVersionTextBecomesLogicalFileZero) {
    TempDir dir;
    RecordingPrompt prompt;
    CreateCompoundFile(dir / "c.zol", 2, "3.11.0");
    RawRecordWriter expected = RawRecordWriter::NewCompound(2);
    uint32_t at = expected.Record(0, NextFollows, "3.11.0");
    expected.End();
    // The stream is 7 + 6 bytes for the text plus 8 for the end record, 21 in total.
    expected.SetEntry(0, at, 21);
    expected.EndHere();
    EXPECT_EQ(ReadBytes(dir / "c.zol"), expected.Bytes());
    EXPECT_FALSE(os::FileExists(dir / "c.zol$$"));
}

TEST(CreateCompoundFile, FailuresBecomeTheSystemErrorNamingTheFile) {
    TempDir dir;
    RecordingPrompt prompt; // answers no: the existing file stays
    WriteBytes(dir / "c.zol", "keep");
    Exception e = Raised([&] { CreateCompoundFile(dir / "c.zol", 2, nullptr); });
    EXPECT_EQ(e.HelpContext, 99);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(e.Message.rfind(dir / "c.zol", 0), 0u);
    EXPECT_EQ(ReadBytes(dir / "c.zol"), "keep");
    EXPECT_EQ(Raised([&] { CreateCompoundFile(dir / "n.zol", -1, nullptr); }).HelpContext, 99);
    EXPECT_EQ(Raised([&] { CreateEmptyDirectory(dir / "missing\\e.zol", 1); }).HelpContext, 99);
}

// The result is 8 + 2 * 8 = 24 bytes without end records, and even the end offset is zero, unlike
// the output of CreateCompoundFile.
TEST(CreateEmptyDirectory, HoldsOnlyTheCountAndZeroEntries) {
    TempDir dir;
    EXPECT_FALSE(CreateEmptyDirectory(dir / "e.zol", 2));
    EXPECT_EQ(ReadBytes(dir / "e.zol"), U32(0) + U32(2) + std::string(16, '\0'));
}

} // namespace
