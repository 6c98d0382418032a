/*
 * Checks the compaction of compound files: measuring the share of dead bytes, and rewriting a file
 * so that the records a reader can reach remain. Test files are laid down byte by byte with
 * RawRecordWriter, which allows links, gaps and directory entries to be set freely. The rewrite
 * goes through a second file named with a trailing "$", which must be gone afterwards whether the
 * run succeeds or fails.
 */
#include <gtest/gtest.h>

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

// What the reader reaches in every logical file.
std::vector<Items> Reachable(const std::string& name) {
    auto file = WFile::CreateReadOnly(name);
    std::vector<Items> all;
    for (int n = 0; n < file->LogFileCount(); ++n) all.push_back(LogFile(*file, n));
    return all;
}

// end 1000, count 4, sizes 8, 8, 100, 8; logical file 2 holds one live record of 85 bytes.
RawRecordWriter SpreadOut() {
    RawRecordWriter w = RawRecordWriter::NewCompound(4);
    // 7 bytes of header, 85 of data and the 8-byte end record make the size of 100 set below.
    uint32_t two = w.Record(2, NextFollows, std::string(85, 'r'));
    w.End();
    w.SetEntry(2, two, 100);
    // Filler that no directory entry leads to, which makes it dead space.
    w.Raw(std::string(1000 - w.Size(), '\x55'));
    w.SetEnd(1000);
    return w;
}

class Compaction : public ::testing::Test {
protected:
    std::string Name() const { return dir / "c.zol"; }

    TempDir dir;
    RecordingPrompt prompt;
};

TEST_F(Compaction, DeadShareOfTheDataArea) {
    SpreadOut().Save(Name());
    // Live bytes are 8 + 8 + 100 + 8 = 124. The data area is 1000 less 40 for the header and four
    // entries of 8 bytes each, so 960.
    EXPECT_EQ(CompoundFileDeadPercent(Name()), 88); // 100 - trunc(12400 / 960)
    EXPECT_TRUE(CompoundFileHasDeadSpace(Name()));
    RawRecordWriter::NewCompound(3).Save(Name());
    EXPECT_EQ(CompoundFileDeadPercent(Name()), 0);
    EXPECT_FALSE(CompoundFileHasDeadSpace(Name()));
    RawRecordWriter empty;
    empty.CompoundHeader(0);
    // With no entries the header alone ends at 8, so the data area is empty and the share must not
    // be divided by it.
    empty.SetEnd(8);
    empty.Save(Name());
    EXPECT_EQ(CompoundFileDeadPercent(Name()), 0); // no data area at all
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Compaction, MeasuringFailuresAreShownNotRaised) {
    EXPECT_EQ(CompoundFileDeadPercent(dir / "missing.zol"), 0);
    EXPECT_FALSE(CompoundFileHasDeadSpace(dir / "missing.zol"));
    // One message for each of the two calls, while the results read as no dead space.
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].Kind, "exception");
    EXPECT_EQ(prompt.shown[0].MsgNo, 1);
}

TEST_F(Compaction, BelowTheThresholdNothingChanges) {
    SpreadOut().Save(Name());
    // 88 percent is dead, which is below the 90 asked for, so the bytes stay as they were.
    EXPECT_FALSE(CompactCompoundFile(Name(), 90));
    EXPECT_EQ(ReadBytes(Name()), SpreadOut().Bytes());
}

TEST_F(Compaction, RewritesWithoutDeadSpace) {
    SpreadOut().Save(Name());
    // A "$" file from before must neither stop the run nor survive it.
    WriteBytes(Name() + "$", "leftover of an earlier run");
    // The result is false here too, although the file is rewritten, so it does not tell whether
    // anything changed.
    EXPECT_FALSE(CompactCompoundFile(Name(), 50));
    // The end records of the empty files come in directory order: 0, 1, then 2's stream, then 3.
    RawRecordWriter laid;
    laid.CompoundHeader(4);
    // Data starts at 40, after the header and four entries. The streams then follow without gaps:
    // 40, 48, 56 and 156, and 156 + 8 gives the file size of 164.
    laid.SetEntry(0, 40, 8);
    laid.SetEntry(1, 48, 8);
    laid.End();
    laid.End();
    laid.Record(2, NextFollows, std::string(85, 'r'));
    laid.End();
    laid.SetEntry(2, 56, 100);
    laid.SetEntry(3, 156, 8);
    laid.End();
    laid.EndHere();
    EXPECT_EQ(ReadBytes(Name()).size(), 164u);
    EXPECT_EQ(ReadBytes(Name()), laid.Bytes());
    EXPECT_FALSE(os::FileExists(Name() + "$"));
}

TEST_F(Compaction, KeepsEveryReachableRecordAndTheLongOnes) {
    RawRecordWriter w = RawRecordWriter::NewCompound(3);
    // Logical file 0: A links over B to C; a moved record; a zero-length record; a long record.
    uint32_t moved = w.Deleted(0, "old");
    uint32_t a = w.Record(1, 0, "A");
    w.Record(1, NextFollows, "B (unreachable)");
    uint32_t c = w.Record(3, NextFollows, "C");
    w.Record(1, NextFollows, "");
    w.Record(5, NextFollows, std::string(25000, 'L'));
    w.Deleted(NextFollows, "gone");
    uint32_t copy = w.Record(1, NextFollows, "D");
    w.Record(0x22, NextFollows, "@"); // an end record with a type code of its own
    w.SetLink(a, static_cast<int32_t>(c));
    w.SetLink(moved, static_cast<int32_t>(a));
    // The reader starts at the deleted record, follows its link to A and goes on from there to C,
    // passing over B. The size 999 matches no real length, so the walk has to rely on the records.
    w.SetEntry(0, moved, 999);
    // Logical file 2 starts at a deleted record that links into the middle of logical file 0.
    uint32_t into = w.Deleted(static_cast<int32_t>(copy), "x");
    w.SetEntry(2, into, 17);
    w.Raw(std::string(300, '\0'));
    w.EndHere();
    w.Save(Name());
    std::vector<Items> before = Reachable(Name());
    // The reader returns neither the empty record nor the long one, so the long one is looked for
    // in the raw bytes after compaction.
    ASSERT_EQ(before[0], (Items{"A", "C", "D"}));

    CompactCompoundFile(Name(), 0);
    EXPECT_EQ(Reachable(Name()), before);
    std::string bytes = ReadBytes(Name());
    EXPECT_NE(bytes.find(std::string(25000, 'L')), std::string::npos);
    EXPECT_EQ(bytes.find("unreachable"), std::string::npos);
    EXPECT_EQ(bytes.find("gone"), std::string::npos);
    EXPECT_FALSE(CompoundFileHasDeadSpace(Name()));
}

TEST_F(Compaction, AFailureMidCopyLeavesTheOriginalAndNoCopy) {
    RawRecordWriter w = RawRecordWriter::NewCompound(3);
    uint32_t one = w.Record(1, NextFollows, "kept");
    w.End();
    w.SetEntry(1, one, 19);
    // The link points far past the end of the file. Logical file 1 comes earlier and is intact, so
    // the failure strikes once copying is under way.
    uint32_t bad = w.Record(1, 5000000, "links beyond end");
    w.End();
    w.SetEntry(2, bad, 31);
    w.Raw(std::string(200, '\0'));
    w.EndHere();
    w.Save(Name());
    Exception e = Raised([&] { CompactCompoundFile(Name(), 0); });
    EXPECT_EQ(e.HelpContext, 99);
    // rfind with position 0 finds the name just at the start, so the message has to begin with the
    // path.
    EXPECT_EQ(e.Message.rfind(Name(), 0), 0u);
    EXPECT_EQ(ReadBytes(Name()), w.Bytes());
    EXPECT_FALSE(os::FileExists(Name() + "$"));
}

TEST_F(Compaction, ACompoundFileThatIsNoneIsRefused) {
    // Three bytes are fewer than the 8 of a compound header.
    WriteBytes(Name(), "abc");
    EXPECT_EQ(Raised([&] { CompactCompoundFile(Name(), 0); }).HelpContext, 99);
    EXPECT_EQ(ReadBytes(Name()), "abc");
}

} // namespace
