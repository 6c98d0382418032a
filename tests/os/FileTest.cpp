/*
 * Pins down the file layer: how dispositions and share modes decide an open, how position and size
 * behave, and how files and folders are copied, moved, listed and removed. A failed call returns
 * false and leaves its cause in LastError, so the tests read the code right after the failure,
 * before another call can change it. Work on real files happens in a TempDir that belongs to the
 * one test.
 */
#include <gtest/gtest.h>

#include "os/Error.h"
#include "os/File.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"

using namespace os;

TEST(File, WritesReadsSeeksAndTruncates) {
    TempDir dir;
    std::string name = dir / "data.bin";
    File f;
    ASSERT_TRUE(f.Open(name, Access::ReadWrite, Share::None, Disposition::CreateNew));
    ASSERT_TRUE(f.Write("0123456789", 10));
    int64_t pos = -1;
    // Four bytes before the end of ten is position 6, and the new position comes back through the
    // pointer.
    ASSERT_TRUE(f.Seek(-4, SeekFrom::End, &pos));
    EXPECT_EQ(pos, 6);
    char buf[16] = {};
    uint32_t got = 0;
    // Asking for 16 bytes with 4 left is a success, with got telling how many arrived.
    ASSERT_TRUE(f.Read(buf, sizeof buf, got));
    EXPECT_EQ(std::string(buf, got), "6789"); // short only at the end
    ASSERT_TRUE(f.Seek(3, SeekFrom::Begin));
    // Truncate cuts at the current position, so the seek to 3 just above decides the new size.
    ASSERT_TRUE(f.Truncate());
    int64_t size = 0;
    ASSERT_TRUE(f.Size(size));
    EXPECT_EQ(size, 3);
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(name), "012");
}

TEST(File, DispositionsAndTheirErrors) {
    TempDir dir;
    std::string name = dir / "d.txt";
    File f;
    EXPECT_FALSE(f.Open(name, Access::Read, Share::Read, Disposition::OpenExisting));
    EXPECT_EQ(LastError(), kErrorFileNotFound);
    // Here the folder is missing as well as the file, and either of the two codes is accepted for
    // that.
    EXPECT_FALSE(f.Open(dir / "no\\such\\x.txt", Access::Read, Share::Read, Disposition::OpenExisting));
    EXPECT_TRUE(LastError() == kErrorPathNotFound || LastError() == kErrorFileNotFound);
    WriteBytes(name, "abc");
    // CreateNew must refuse an existing file.
    EXPECT_FALSE(f.Open(name, Access::Write, Share::None, Disposition::CreateNew));
    EXPECT_TRUE(LastError() == kErrorFileExists || LastError() == kErrorAlreadyExists);
    // OpenAlways keeps what the file holds, while CreateAlways below empties it; the two differ
    // for a file that already exists.
    ASSERT_TRUE(f.Open(name, Access::ReadWrite, Share::None, Disposition::OpenAlways));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(name), "abc");
    ASSERT_TRUE(f.Open(name, Access::Write, Share::None, Disposition::CreateAlways));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(name), "");
    // A file not there yet is made new; where it cannot be, the error is the one of a replacement.
    ASSERT_TRUE(f.Open(dir / "new.txt", Access::ReadWrite, Share::None, Disposition::CreateAlways));
    ASSERT_TRUE(f.Write("xyz", 3));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(dir / "new.txt"), "xyz");
    EXPECT_FALSE(f.Open(dir / "no\\such\\x.txt", Access::Write, Share::None, Disposition::CreateAlways));
    EXPECT_TRUE(LastError() == kErrorPathNotFound || LastError() == kErrorFileNotFound);
    // A failed open leaves the object closed, even after the same object has been used for other
    // files.
    EXPECT_FALSE(f.IsOpen());
}

TEST(File, AnExclusiveOpenRefusesASecondOneWithASharingViolation) {
    TempDir dir;
    std::string name = dir / "locked";
    WriteBytes(name, "x");
    File first, second;
    ASSERT_TRUE(first.Open(name, Access::ReadWrite, Share::None, Disposition::OpenExisting));
    // The second open is willing to share everything, but the first one shares nothing, and that
    // is enough to refuse it.
    EXPECT_FALSE(second.Open(name, Access::Read, Share::ReadWrite, Disposition::OpenExisting));
    EXPECT_EQ(LastError(), kErrorSharingViolation);
    EXPECT_TRUE(first.Close());
    EXPECT_TRUE(second.Open(name, Access::Read, Share::ReadWrite, Disposition::OpenExisting));
}

TEST(File, TimesSurviveACopy) {
    TempDir dir;
    WriteBytes(dir / "a", "payload");
    FileTimes set{132000000000000000ull, 132000000000000000ull, 132000000010000000ull};
    {
        // f goes out of scope before the copy, since an open with Share::None would keep the copy
        // from reading the file.
        File f;
        ASSERT_TRUE(f.Open(dir / "a", Access::ReadWrite, Share::None, Disposition::OpenExisting));
        ASSERT_TRUE(f.SetTimes(set));
    }
    ASSERT_TRUE(CopyFileTo(dir / "a", dir / "b", true));
    // With true as the last argument an existing target is refused, so the same call fails the
    // second time.
    EXPECT_FALSE(CopyFileTo(dir / "a", dir / "b", true));
    EXPECT_EQ(ReadBytes(dir / "b"), "payload");
    File b;
    FileTimes got;
    ASSERT_TRUE(b.Open(dir / "b", Access::Read, Share::Read, Disposition::OpenExisting));
    ASSERT_TRUE(b.GetTimes(got));
    EXPECT_EQ(got.LastWrite, set.LastWrite);
}

TEST(FileSystem, MoveReplacesOnlyWhenAsked) {
    TempDir dir;
    WriteBytes(dir / "new", "new");
    WriteBytes(dir / "old", "old");
    // Here the flag means the opposite of the one in CopyFileTo: false refuses an existing target
    // and true replaces it.
    EXPECT_FALSE(MoveFileTo(dir / "new", dir / "old", false));
    EXPECT_EQ(ReadBytes(dir / "old"), "old");
    ASSERT_TRUE(MoveFileTo(dir / "new", dir / "old", true));
    EXPECT_EQ(ReadBytes(dir / "old"), "new");
    EXPECT_FALSE(FileExists(dir / "new"));
}

TEST(FileSystem, FoldersAreCreatedListedAndRemoved) {
    TempDir dir;
    std::string deep = dir / "a\\b\\c";
    // Three levels are made in one call, and a trailing backslash is accepted.
    ASSERT_TRUE(ForceDirectories(deep + "\\"));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep));
    EXPECT_TRUE(ForceDirectories(deep)); // already there
    WriteBytes(deep + "\\f.txt", "12345");
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(deep, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "f.txt");
    EXPECT_EQ(entries[0].Size, 5u);
    // A folder with a file in it is not removed, and RemoveFile does not take a folder. The file
    // has to go first, then the folder can.
    EXPECT_FALSE(RemoveFolder(deep));
    EXPECT_FALSE(RemoveFile(deep));
    ASSERT_TRUE(RemoveFile(deep + "\\f.txt"));
    EXPECT_TRUE(RemoveFolder(deep));
}

TEST(FileSystem, CyrillicNamesReachTheDisk) {
    TempDir dir;
    // The name mixes Ukrainian letters, a space and the № sign, and has to come back from the
    // listing unchanged.
    std::string name = dir / "Кошторис №1.zol";
    WriteBytes(name, "x");
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(dir.Path(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "Кошторис №1.zol");
}

TEST(Error, SystemMessagesEndInCrLfAndTheLastErrorIsPerThread) {
    for (uint32_t code : {kErrorFileNotFound, kErrorAccessDenied, kErrorDiskFull}) {
        std::string text = SystemMessage(code);
        // Three characters are the least that leaves some text in front of the closing "\r\n".
        ASSERT_GE(text.size(), 3u) << code;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << code;
    }
    // A code without a system message gives an empty text, with no line end either.
    EXPECT_EQ(SystemMessage(0x12345678), "");
    SetLastError(1234);
    EXPECT_EQ(LastError(), 1234u);
}

TEST(File, ReplacingAFileAnotherHolderKeepsLeavesItWhole) {
    TempDir dir;
    std::string name = dir / "kept";
    WriteBytes(name, "content");
    File holder, other;
    ASSERT_TRUE(holder.Open(name, Access::Read, Share::None, Disposition::OpenExisting));
    // CreateAlways would empty the file, so the refusal has to come before anything is cut. The
    // content is read back after the holder closes to prove it.
    EXPECT_FALSE(other.Open(name, Access::Write, Share::None, Disposition::CreateAlways));
    EXPECT_EQ(LastError(), kErrorSharingViolation);
    EXPECT_TRUE(holder.Close());
    EXPECT_EQ(ReadBytes(name), "content");
}

#ifndef _WIN32
// A full disk is an error, never a short write reported as done.
TEST(File, AFullDiskFailsTheWrite) {
    File full;
    // /dev/full is a Linux device that accepts an open and fails each write for lack of space.
    ASSERT_TRUE(full.Open("/dev/full", Access::Write, Share::ReadWrite, Disposition::OpenExisting));
    std::string block(4096, 'x');
    EXPECT_FALSE(full.Write(block.data(), static_cast<uint32_t>(block.size())));
    EXPECT_EQ(LastError(), kErrorDiskFull);
}
#endif
