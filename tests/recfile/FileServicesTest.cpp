/*
 * Runs the file services on real files in a temporary folder and judges them by result, by the
 * bytes on disk and by what the user was shown. Failures take two routes that the tests keep
 * apart: exceptions, which Raised hands back so that message and HelpContext can be compared, and
 * prompts, which RecordingPrompt collects. CreateCompoundFile supplies healthy compound files;
 * RawRecordWriter is used where table entries or record links must be set by hand. A file written
 * through a WFile is closed before its raw bytes are read. The closing name tests need strings
 * only.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "Records.h"
#include "os/FileSystem.h"
#include "os/Process.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Paths.h"
#include "support/RawRecordWriter.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

using Items = std::vector<std::string>;

class FileServices : public ::testing::Test {
protected:
    TempDir dir;
    // Lets a test require silence too: shown must stay empty where a service succeeds or reports
    // by exception.
    RecordingPrompt prompt;
};

TEST_F(FileServices, CfgFolderBesideTheProgramsFolder) {
    EXPECT_TRUE(os::ForceDirectories(dir / "P\\EXE"));
    EXPECT_TRUE(os::MakeFolder(dir / "P\\CFG"));
    // The folder is sought beside EXE, one level above the program's own, and comes back with a
    // trailing backslash.
    EXPECT_EQ(CfgFolderForProgram(dir / "P\\EXE\\x.exe"), dir / "P\\CFG\\");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(FileServices, AMissingCfgFolderIsShownAndTheFallbackReturned) {
    // The message expected below appears only if the fallback folder is missing as well, so a
    // machine that has it cannot run this test.
    if (os::DirectoryExists("E:\\ZOL5\\CFG\\")) GTEST_SKIP() << "the fallback folder exists here";
    EXPECT_EQ(CfgFolderForProgram(dir / "Q\\EXE\\x.exe"), "E:\\ZOL5\\CFG\\");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "message");
    EXPECT_EQ(prompt.shown[0].Params, "Отсутствует папка\r\n\"E:\\ZOL5\\CFG\\\"");
    GetCfgFolder(); // never raises
}

TEST_F(FileServices, AProgramAtTheRootOfItsDriveLooksForCfgInThatRoot) {
    // A folder CFG in the current folder must not be taken for the one beside the program.
    const std::string current = os::CurrentFolder();
    ASSERT_TRUE(os::SetCurrentFolder(dir.Path()));
    EXPECT_TRUE(os::MakeFolder(dir / "CFG"));
    const std::string root = ExtractFileDrive(dir.Path()) + "\\";
    // The root of the drive is outside the test's control and may really hold a CFG folder, so the
    // expectation is worked out at run time.
    const std::string expected = os::DirectoryExists(root + "CFG\\") ? root + "CFG\\" : "E:\\ZOL5\\CFG\\";
    const std::string found = CfgFolderForProgram(root + "x.exe");
    // Restored before the result is compared and before dir goes away; Windows does not remove a
    // folder that is some process's current one.
    EXPECT_TRUE(os::SetCurrentFolder(current));
    EXPECT_EQ(found, expected);
}

TEST_F(FileServices, CopyLogFileBetweenCompoundFiles) {
    CreateCompoundFile(dir / "a.zol", 3, nullptr);
    CreateCompoundFile(dir / "b.zol", 4, nullptr);
    auto a = WFile::Create(dir / "a.zol");
    auto b = WFile::Create(dir / "b.zol");
    a->OpenLogFileWrite(1);
    a->AppendRec(1, 3, "one");
    // LogFile does not list this 30000-byte record, so its copy is proved by comparing the logical
    // file sizes.
    WRec big(30000);
    big.len = 30000;
    a->WriteRec(big);
    a->AppendRec(2, 3, "two");
    a->CloseLogFile(1, true);
    // Gives the later copy of an empty logical file something to wipe out.
    b->WriteTextLogFile(2, "old");

    CopyLogFile(a.get(), 1, b.get(), 3);
    EXPECT_EQ(LogFile(*b, 3), (Items{"one", "two"}));
    EXPECT_EQ(b->LogFileSize(3), a->LogFileSize(1)); // the long record came along
    CopyLogFile(a.get(), 0, b.get(), 2);             // an empty source empties the target
    EXPECT_EQ(b->LogFileSize(2), 8);
    EXPECT_EQ(LogFile(*b, 2), Items{});
    CopyLogFile(a.get(), 1, a.get(), 2); // within one file
    EXPECT_EQ(LogFile(*a, 2), (Items{"one", "two"}));
}

TEST_F(FileServices, CopyLogFileRefusesSimpleFiles) {
    CreateCompoundFile(dir / "a.zol", 1, nullptr);
    auto a = WFile::Create(dir / "a.zol");
    auto s = WFile::CreateMode(dir / "s.zol", 6);
    EXPECT_EQ(Raised([&] { CopyLogFile(a.get(), 0, s.get(), 0); }).Message,
              "При копировании логических файлов " + a->Name() + " или " + s->Name() + " не составной");
}

TEST_F(FileServices, AFailedCopyLeavesNoHalfWrittenLogicalFile) {
    RawRecordWriter w = RawRecordWriter::NewCompound(2);
    uint32_t first = w.Record(1, NextFollows, "fine");
    // The first record reads well and the link of this one leads past the end of the file, so the
    // copy fails after it has begun.
    w.Record(1, 900000, "then a link beyond end");
    w.SetEntry(1, first, 40);
    w.EndHere();
    w.Save(dir / "a.zol");
    CreateCompoundFile(dir / "b.zol", 2, nullptr);
    std::string before = ReadBytes(dir / "b.zol");
    auto a = WFile::Create(dir / "a.zol");
    auto b = WFile::Create(dir / "b.zol");
    Exception e = Raised([&] { CopyLogFile(a.get(), 1, b.get(), 1); });
    EXPECT_EQ(e.HelpContext, 99);
    EXPECT_EQ(e.Message.rfind("Copy from" + a->Name() + " to " + b->Name(), 0), 0u);
    // No logical file may remain open for writing in the target, and its "$$" companion file must
    // be gone.
    EXPECT_EQ(b->WriteLogFile(), -1);
    EXPECT_FALSE(os::FileExists(b->Name() + "$$"));
    b->Close();
    EXPECT_EQ(ReadBytes(dir / "b.zol"), before);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(FileServices, FindFreeLogFile) {
    RawRecordWriter w = RawRecordWriter::NewCompound(5);
    w.SetEntry(0, 48, 16);
    w.SetEntry(2, 48, 16);
    w.Save(dir / "c.zol");
    auto f = WFile::CreateReadOnly(dir / "c.zol");
    const struct {
        int first, limit, skip, expected;
    } cases[] = {{0, 5, -1, 1}, {0, 5, 1, 3}, {2, 5, 3, 4}, {-3, 2, -1, 1}, {4, 100, -1, 4}};
    // Entries 0 and 2 are taken. A skip of -1 excludes nothing; skipping 1 moves the answer from 1
    // to 3. A negative first starts at 0, and a limit of 100 is held to the 5 entries there are.
    for (const auto& c : cases) EXPECT_EQ(FindFreeLogFile(f.get(), c.first, c.limit, c.skip), c.expected);
    // Entry 4 is the last one and is skipped, so neither limit leaves a candidate.
    for (int limit : {1, 100}) {
        Exception e = Raised([&] { FindFreeLogFile(f.get(), 4, limit, 4); });
        EXPECT_EQ(e.Message, "Необходимо увеличить количество логических файлов");
        EXPECT_EQ(e.HelpContext, 0);
    }
}

TEST_F(FileServices, CheckCompoundHeader) {
    CreateCompoundFile(dir / "c.zol", 3, nullptr);
    int found = -1;
    EXPECT_FALSE(CheckCompoundHeader(dir / "c.zol", 3, &found));
    EXPECT_EQ(found, 3);
    EXPECT_FALSE(CheckCompoundHeader(dir / "c.zol", 6, nullptr)); // 56 bytes hold 8 + 48
    EXPECT_TRUE(prompt.shown.empty());
    // True means the header was refused and the user told. Seven entries would need 8 + 7 * 8 = 64
    // bytes, more than the 56 there are.
    EXPECT_TRUE(CheckCompoundHeader(dir / "c.zol", 7, &found));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "error");
    EXPECT_EQ(prompt.shown[0].MsgNo, 619);
    EXPECT_EQ(prompt.shown[0].Params, dir / "c.zol");
    EXPECT_EQ(Raised([&] { CheckCompoundHeader(dir / "none.zol", 1, nullptr); }).HelpContext, 1);
}

TEST_F(FileServices, StringFileToText) {
    auto s = WFile::CreateMode(dir / "s.zol", 6);
    s->WriteStringRec("first");
    s->WriteStringRec("");
    s->WriteStringRec("третій");
    s->Close();
    // Longer than the new text, so a target that was overwritten without being truncated would
    // show leftovers.
    WriteBytes(dir / "t.txt", "old contents, longer than the new ones");
    StringFileToText(dir / "s.zol", dir / "t.txt");
    EXPECT_EQ(ReadBytes(dir / "t.txt"), "first\r\n\r\nтретій\r\n");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Raised([&] { StringFileToText(dir / "none.zol", dir / "u.txt"); }).HelpContext, 99);
    // A source that cannot be opened must not leave an empty target behind.
    EXPECT_FALSE(os::FileExists(dir / "u.txt"));
}

TEST_F(FileServices, StringFileToTextNamesTheFileThatFailed) {
    auto s = WFile::CreateMode(dir / "s.zol", 6);
    s->WriteStringRec("line");
    s->Close();
    RawRecordWriter damaged;
    // A string record begins with its length in two bytes, low byte first: 2, then "ok". The
    // explicit 4 is needed because the literal contains a zero byte, where std::string would
    // otherwise stop.
    damaged.Record(0, NextFollows, std::string("\x02\x00ok", 4));
    damaged.Record(0, 100000, "link beyond the data");
    damaged.End();
    damaged.Save(dir / "damaged.zol");
    const struct {
        std::string src, dst, named;
    } cases[] = {
        {dir / "none.zol", dir / "u.txt", dir / "none.zol"},
        {dir / "damaged.zol", dir / "u.txt", dir / "damaged.zol"},
        {dir / "s.zol", dir / "no folder\\u.txt", dir / "no folder\\u.txt"},
    };
    for (const auto& c : cases) {
        const Exception e = Raised([&] { StringFileToText(c.src, c.dst); });
        EXPECT_EQ(e.HelpContext, 99) << c.src;
        // The message starts with the path of the file at fault, source or target, followed by
        // "#("; the + 2 covers those two characters.
        EXPECT_EQ(e.Message.substr(0, c.named.size() + 2), c.named + "#(") << c.src << " to " << c.dst;
        EXPECT_FALSE(os::FileExists(c.dst)) << c.src;
    }
}

TEST(FileNames, StemNormalizeAndMake) {
    const struct {
        const char* path;
        const char* stem;
    } stems[] = {
        {"C:\\a\\b.c\\name.ext", "name"}, {"name.tar.gz", "name.tar"}, {"D:noext", "noext"}, {"", ""}};
    // Only the last extension is cut, and a drive prefix without a backslash is dropped like a
    // folder.
    for (const auto& c : stems) EXPECT_EQ(FileNameStem(c.path), c.stem) << c.path;
    EXPECT_EQ(NormalizeName("a.b/c:d"), "a-b-c-d");
    // Each of the 24 characters becomes its own dash; runs are not merged.
    EXPECT_EQ(NormalizeName("\\,:;~@$%^&*=+{}[]<>/.?#\""), std::string(24, '-'));
    EXPECT_EQ(NormalizeName("Їжак і Єва, її"), "Iжак i Eва- ii");
    // Parts are joined by a dash after normalizing, which turns the point of "1.2" into one, and
    // the number follows an underscore. 4000000000 does not fit a signed 32-bit integer, so it
    // would come out negative if printed as one.
    EXPECT_EQ(MakeFileName({"Кошторис", "№1.2"}, 4000000000u), "Кошторис-№1-2_4000000000");
}

} // namespace
