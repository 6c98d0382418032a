/*
 * Checks SFile from opening to closing: modes, aliases, the question before replacing a file,
 * reading, writing, positioning, buffering, copying and suspending. The mode given at opening
 * decides whether the file must exist, whether it is emptied and which directions are allowed;
 * some operations later change it to 3. Failures arrive as an Exception whose HelpContext tells
 * the kind, 99 being an error of the system, and contents are often checked by reading the file
 * independently.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/SFile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

TEST(SFileOpen, MissingFilesAndWrongModesAreRefusedBeforeAnyOpen) {
    TempDir dir;
    std::string name = dir / "missing.zol";
    // Modes 1 to 4 need an existing file and raise 1 without it, with the bare name as message.
    for (int mode = 1; mode <= 4; ++mode) {
        Exception e = Raised([&] { SFile f(name, mode); });
        EXPECT_EQ(e.HelpContext, 1) << mode;
        EXPECT_EQ(e.Message, name);
    }
    // Values outside 1 to 6 raise 0.
    for (int mode : {0, 7, -1}) {
        Exception e = Raised([&] { SFile f(name, mode); });
        EXPECT_EQ(e.HelpContext, 0) << mode;
        EXPECT_EQ(e.Message, name);
    }
    // None of the refused opens left a file behind.
    EXPECT_FALSE(os::FileExists(name));
}

TEST(SFileOpen, NamesAreResolvedThroughAliases) {
    TempDir dir;
    WriteBytes(dir / "cfg.zol", "abc");
    AddAlias("CFG", dir.Path());
    // The alias was added as CFG and is found as cfg, so case does not matter.
    SFile f("cfg#cfg.zol", 1);
    // The name was resolved on opening, so f keeps its full path after the aliases are gone.
    FreeAliasLists();
    EXPECT_EQ(f.Name(), dir / "cfg.zol");
    char buf[8];
    // Asking for 8 bytes of a 3-byte file gives a short count, not an error.
    EXPECT_EQ(f.Read(buf, 8), 3);
}

TEST(SFileOpen, Mode5AsksBeforeReplacing) {
    TempDir dir;
    std::string name = dir / "a.zol";
    WriteBytes(name, "old");
    RecordingPrompt prompt;
    // No answer has been prepared, and the question then counts as declined: 999 is raised and the
    // old content stays.
    Exception e = Raised([&] { SFile f(name, 5); });
    EXPECT_EQ(e.HelpContext, 999);
    EXPECT_EQ(ReadBytes(name), "old");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "question");
    EXPECT_EQ(prompt.shown[0].Params, name);
    EXPECT_EQ(prompt.shown[0].MsgNo, 1);

    prompt.answers = {true};
    {
        SFile f(name, 5);
        EXPECT_EQ(f.Mode(), 5);
    }
    // Once the question is accepted, opening alone empties the file.
    EXPECT_EQ(ReadBytes(name), "");
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST(SFileOpen, NewFilesAreCreatedAndMode6ReplacesSilently) {
    TempDir dir;
    RecordingPrompt prompt;
    { SFile f(dir / "new.zol", 5); }
    EXPECT_TRUE(os::FileExists(dir / "new.zol"));
    WriteBytes(dir / "b.zol", "old");
    { SFile f(dir / "b.zol", 6); }
    EXPECT_EQ(ReadBytes(dir / "b.zol"), "");
    // Neither a new file in mode 5 nor an existing one in mode 6 leads to a question.
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(SFileOpen, AFailingOpenRaisesTheSystemError) {
    TempDir dir;
    Exception e = Raised([&] { SFile f(dir / "no\\such\\folder.zol", 6); });
    EXPECT_EQ(e.HelpContext, 99);
    EXPECT_EQ(e.Message.rfind(dir / "no\\such\\folder.zol" + "#(", 0), 0u) << e.Message;
}

TEST(SFileIo, DirectionsAreRefused) {
    TempDir dir;
    std::string name = dir / "d.zol";
    WriteBytes(name, "abc");
    char buf[4];
    {
        SFile f(name, 6);
        // Mode 6 only writes, so reading raises 17.
        EXPECT_EQ(Raised([&] { f.Read(buf, 1); }).HelpContext, 17);
    }
    // Mode 6 emptied the file, so the content is put back for the read-only cases.
    WriteBytes(name, "abc");
    {
        SFile f(name, 1);
        Exception e = Raised([&] { f.Write("x", 1); });
        EXPECT_EQ(e.HelpContext, 18);
        EXPECT_EQ(e.Message, name);
        EXPECT_EQ(Raised([&] { f.WriteLine("x"); }).HelpContext, 18);
        EXPECT_EQ(Raised([&] { f.WriteAt(0, "x", 1); }).HelpContext, 18);
    }
    {
        SFile f(name, 2); // not refused by mode: the handle has no write access
        EXPECT_EQ(Raised([&] { f.Write("x", 1); }).HelpContext, 99);
    }
    EXPECT_EQ(ReadBytes(name), "abc");
}

TEST(SFileIo, ReadsWritesAndPositions) {
    TempDir dir;
    std::string name = dir / "io.zol";
    WriteBytes(name, "0123456789");
    SFile f(name, 3);
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, 4), 4);
    EXPECT_EQ(f.GetPos(), 4);
    EXPECT_EQ(Raised([&] { f.WriteAt(5, "x", 1); }).HelpContext, 18); // beyond the current position
    // Overwrites the bytes at 1 and 2, behind the current position 4.
    EXPECT_EQ(f.WriteAt(1, "AB", 2), 2);
    EXPECT_EQ(f.GetPos(), 10); // moved to the end
    // Adds "z" and a line end, so the size goes from 10 to 13.
    f.WriteLine("z");
    f.SeekFrom(-3, os::SeekFrom::End);
    EXPECT_EQ(f.Read(buf, 16), 3);
    EXPECT_EQ(std::string(buf, 3), "z\r\n");
    f.Seek(8);
    // From 8 only 5 of the 13 bytes remain, so a request for 10 fails.
    EXPECT_FALSE(f.ReadExact(buf, 10));
    EXPECT_EQ(f.LastRead(), 5); // the bytes that did come
    EXPECT_EQ(f.Size(), 13);
    EXPECT_EQ(Raised([&] { f.Seek(-1); }).HelpContext, 99);
    f.Close();
    EXPECT_EQ(ReadBytes(name), "0AB3456789z\r\n");
}

TEST(SFileIo, BufferedBytesReachTheFileInOrderOnClose) {
    TempDir dir;
    std::string name = dir / "buf.zol";
    SFile f(name, 6);
    f.SetBuffer(4);
    f.WriteBuffered("ab", 2);
    f.SetBuffer(100); // only the first buffer counts
    f.WriteBuffered("cd", 2);
    // "ab" and "cd" fill the buffer of 4 exactly, and a full buffer is not yet written out.
    EXPECT_EQ(f.Size(), 0);
    f.WriteBuffered("e", 1); // does not fit: the waiting bytes go first
    EXPECT_EQ(f.Size(), 4);
    f.WriteBuffered("fghijk", 6); // larger than the buffer: written at once, after "e"
    // The 4 bytes already written, the waiting "e" and these 6 make 11.
    EXPECT_EQ(f.Size(), 11);
    f.WriteBuffered("l", 1);
    // Only Close brings the waiting "l" to the file.
    f.Close();
    EXPECT_EQ(ReadBytes(name), "abcdefghijkl");
}

TEST(SFileIo, DestructionWithoutCloseDropsTheWaitingBytes) {
    TempDir dir;
    std::string name = dir / "drop.zol";
    {
        SFile f(name, 6);
        f.SetBuffer(16);
        f.WriteBuffered("ab", 2);
    }
    // Opening created the file, but the two buffered bytes were lost because only Close writes
    // them.
    EXPECT_EQ(ReadBytes(name), "");
}

TEST(SFileIo, CopyToTurnsANewFileIntoMode3AtTheSamePosition) {
    TempDir dir;
    RecordingPrompt prompt;
    SFile f(dir / "src.zol", 5);
    f.Write("abcdef", 6);
    f.Seek(2);
    WriteBytes(dir / "dst.zol", "to be replaced");
    // The existing target is replaced without a question, although f itself was opened in mode 5.
    f.CopyTo(dir / "dst.zol");
    EXPECT_EQ(f.Mode(), 3);
    // The copy holds all six bytes, yet the position is still the 2 set before it.
    EXPECT_EQ(f.GetPos(), 2);
    EXPECT_EQ(ReadBytes(dir / "dst.zol"), "abcdef");
    char buf[4];
    EXPECT_EQ(f.Read(buf, 4), 4); // readable now
    EXPECT_EQ(std::string(buf, 4), "cdef");
    EXPECT_TRUE(prompt.shown.empty());
    Exception e = Raised([&] { f.CopyTo(dir / "no\\such\\x.zol"); });
    EXPECT_EQ(e.HelpContext, 99);
    EXPECT_EQ(e.Message.rfind(dir / "src.zol" + "=>" + dir / "no\\such\\x.zol" + "#(", 0), 0u) << e.Message;
    // A failed copy leaves the source closed, so it has to be opened again before further use.
    EXPECT_FALSE(f.IsOpen());
}

TEST(SFileIo, SuspendResumeAndReopen) {
    TempDir dir;
    std::string name = dir / "s.zol";
    SFile f(name, 6);
    f.Write("abcd", 4);
    // Suspend closes the file and returns the position it had, here 4 after four bytes.
    EXPECT_EQ(f.Suspend(), 4);
    EXPECT_FALSE(f.IsOpen());
    // The caller chooses where to go on. The mode becomes 3, since opening in mode 6 again would
    // empty the file.
    f.Resume(1);
    EXPECT_EQ(f.Mode(), 3);
    EXPECT_EQ(f.GetPos(), 1);
    f.Write("X", 1);
    f.FlushBuffers();
    // Reopening starts at the beginning again: the read below returns all four bytes, with the X
    // written at 1.
    ASSERT_TRUE(f.Reopen(os::Access::Read));
    char buf[4];
    EXPECT_EQ(f.Read(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "aXcd");
}

} // namespace
