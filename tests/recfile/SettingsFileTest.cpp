/*
 * Checks how the settings record is stored in a file and read back: a block of 1492 bytes, then
 * ten strings, each behind a two-byte count. FileBytes builds the expected bytes here, apart from
 * the reader and the writer, so an error made alike in both still shows. The tests share the
 * global record CfgData and the alias table, which the fixture puts back after each test. A test
 * that expects a write to succeed creates the file first, because WriteCfgFile raises an error
 * when there is none.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Raised.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/SettingsFile.h"
#include "support/TempDir.h"

namespace {

// The count is two bytes, low byte first: a size of 4000 is 0x0FA0 and gives A0 0F. It can hold
// sizes up to 65535, so callers must stay within that.
std::string Counted(const std::string& s) {
    return std::string{static_cast<char>(s.size() & 0xFF), static_cast<char>(s.size() >> 8)} + s;
}

std::string BlockOf(const s_Cfg& cfg) {
    return std::string(reinterpret_cast<const char*>(cfg.Block.data()), cfg.Block.size());
}

// A record with every byte of the block set and strings of every kind: empty, with NUL and cp1251
// bytes, long.
s_Cfg FullRecord() {
    s_Cfg cfg;
    // The factor 7 is odd, so the pattern runs through all 256 byte values before it repeats, and
    // a block shifted by a few bytes compares unequal.
    for (size_t i = 0; i < cfg.Block.size(); ++i) cfg.Block[i] = static_cast<uint8_t>(i * 7 + 3);
    cfg.Strings[1] = "C:\\";
    // The length is given because the literal alone would end at its NUL and leave just "a".
    cfg.Strings[2] = std::string("a\0b", 3);
    cfg.Strings[5] = "\xCF\xE5\xF0\xE5\xE2\xB3\xF0\xEA\xE0";
    cfg.Strings[8] = "D:\\ZOL5_3110";
    cfg.Strings[9] = std::string(4000, 'z');
    return cfg;
}

// The file bytes of a record: the block, then each string counted.
std::string FileBytes(const s_Cfg& cfg) {
    std::string bytes = BlockOf(cfg);
    for (const std::string& s : cfg.Strings) bytes += Counted(s);
    return bytes;
}

// Every test works on CfgData; it is restored afterwards.
class SettingsFile : public ::testing::Test {
protected:
    // Dropping the aliases matters as much as restoring CfgData: a "CFG" alias left by one test
    // would answer the lookup that another expects to fail with error 7.
    ~SettingsFile() override {
        CfgData = saved;
        FreeAliasLists();
    }

    std::string Folder() const { return dir.Path() + "\\"; }

    // Must stay ahead of name, which is built from it; members are initialised in the order of
    // their declaration.
    TempDir dir;
    std::string name = dir / "cfg.zol";
    s_Cfg saved = CfgData;
};

TEST_F(SettingsFile, WritingStoresTheBlockVerbatimAndTheStringsCounted) {
    WriteBytes(name, "");
    CfgData = FullRecord();
    WriteCfgFile(name);
    EXPECT_TRUE(ReadBytes(name) == FileBytes(FullRecord()));

    // The cleared record needs 1492 + 10 * 2 = 1512 bytes, but the file keeps the 5539 bytes of
    // the full one: 1512 plus 4027 bytes of strings.
    CfgData.Clear();
    WriteCfgFile(name);
    std::string empty = ReadBytes(name);
    ASSERT_EQ(empty.size(), FileBytes(FullRecord()).size());   // the old tail stays
    EXPECT_EQ(empty.substr(0, 1512), std::string(1512, '\0')); // ten empty strings take 20 bytes
}

TEST_F(SettingsFile, ReadingGivesBackTheRecordWithTheLanguageBytesCleared) {
    WriteBytes(name, "");
    CfgData = FullRecord();
    WriteCfgFile(name);
    CfgData.Clear();
    ReadCfgFile("", nullptr, name);

    s_Cfg expected = FullRecord();
    expected.Block[0x12] = 0;
    expected.Block[0x13] = 0;
    // The pattern gives these two bytes 0x81 and 0x88, so the zeros found after reading are the
    // reader's work and not what was written.
    EXPECT_NE(FullRecord().Block[0x12], 0);
    EXPECT_NE(FullRecord().Block[0x13], 0);
    EXPECT_EQ(BlockOf(CfgData), BlockOf(expected));
    EXPECT_EQ(CfgData.Strings, expected.Strings);
}

TEST_F(SettingsFile, WritingAShorterRecordKeepsTheFileSizeAndTheOldTail) {
    std::string old(6000, 'x');
    WriteBytes(name, old);
    CfgData = FullRecord();
    // Without its 4000-byte string the record takes 1539 bytes, so the last 4461 of the 6000 old
    // bytes must survive behind it.
    CfgData.Strings[9].clear();
    WriteCfgFile(name);
    std::string now = ReadBytes(name);
    std::string content = FileBytes(CfgData);
    ASSERT_EQ(now.size(), old.size());
    EXPECT_TRUE(now.substr(0, content.size()) == content);
    EXPECT_TRUE(now.substr(content.size()) == old.substr(content.size()));

    s_Cfg back;
    ReadCfgFile("", &back, name);
    EXPECT_EQ(back.Strings, CfgData.Strings);
}

TEST_F(SettingsFile, TheFileIsChosenByFolderThenNameThenAlias) {
    // The two files differ in their flags, so the value read tells which one was opened. A folder
    // wins even when a name is given too, and the alias "CFG" counts only when both are empty.
    s_Cfg a;
    a.SetFlags(1);
    s_Cfg b;
    b.SetFlags(2);
    WriteBytes(name, FileBytes(a));
    WriteBytes(dir / "other.zol", FileBytes(b));

    s_Cfg got;
    ReadCfgFile(Folder(), &got, dir / "other.zol");
    EXPECT_EQ(got.Flags(), 1u);
    ReadCfgFile("", &got, dir / "other.zol");
    EXPECT_EQ(got.Flags(), 2u);

    EXPECT_EQ(Raised([&] { ReadCfgFile("", &got, ""); }).HelpContext, 7); // no alias table
    AddAlias("CFG", dir.Path());
    got.Clear();
    ReadCfgFile("", &got, "");
    EXPECT_EQ(got.Flags(), 1u);
}

TEST_F(SettingsFile, ANullDestinationIsCfgDataAndAGivenOneLeavesItAlone) {
    s_Cfg a;
    a.SetZoomIndex(4);
    WriteBytes(name, FileBytes(a));
    // CfgData starts with zoom 0, so a 4 found there can only come from the read without a
    // destination.
    CfgData.Clear();
    s_Cfg other;
    ReadCfgFile(Folder(), &other);
    EXPECT_EQ(other.ZoomIndex(), 4);
    EXPECT_EQ(CfgData.ZoomIndex(), 0);
    ReadCfgFile(Folder());
    EXPECT_EQ(CfgData.ZoomIndex(), 4);
}

TEST_F(SettingsFile, SaveCfgDefaultWritesTheAliasedFile) {
    WriteBytes(name, "");
    AddAlias("CFG", dir.Path());
    CfgData.Clear();
    CfgData.SetInstallRoot("D:\\Z");
    SaveCfgDefault();
    EXPECT_EQ(ReadBytes(name), FileBytes(CfgData));
}

TEST_F(SettingsFile, AMissingFileIsError1AndIsNeverCreated) {
    Exception r = Raised([&] { ReadCfgFile(Folder()); });
    EXPECT_EQ(r.HelpContext, 1);
    EXPECT_EQ(r.Message, name);
    Exception w = Raised([&] { WriteCfgFile(name); });
    EXPECT_EQ(w.HelpContext, 1);
    EXPECT_EQ(w.Message, name);
    EXPECT_FALSE(os::FileExists(name));
}

TEST_F(SettingsFile, AShortFileReadsAsIfFilledWithZeros) {
    const s_Cfg full = FullRecord();
    const std::string sound = FileBytes(full);
    s_Cfg blockPart;
    std::memcpy(blockPart.Block.data(), sound.data(), 1000);
    s_Cfg blockOnly;
    blockOnly.Block = full.Block;
    // The count still says 4000, so the string keeps its length and gets a NUL in place of the
    // byte cut off.
    s_Cfg lastCut = full;
    lastCut.Strings[9].back() = '\0';
    // The file ends with 03 00 'a' 'b': a count of three with two bytes behind it.
    s_Cfg countBeyond;
    countBeyond.Strings[0] = std::string("ab\0", 3);
    struct Case {
        const char* what;
        std::string bytes;
        s_Cfg expected;
    };
    const std::vector<Case> cases = {
        {"empty", "", s_Cfg()},
        {"part of the block", sound.substr(0, 1000), blockPart},
        {"the block alone", sound.substr(0, 1492), blockOnly},
        {"half a count", sound.substr(0, 1493), blockOnly},
        {"the last string cut", sound.substr(0, sound.size() - 1), lastCut},
        {"a count beyond the end", BlockOf(s_Cfg()) + Counted("abc").substr(0, 4), countBeyond},
    };
    for (const Case& c : cases) {
        WriteBytes(name, c.bytes);
        // The destination starts full, so anything the reader fails to overwrite shows up as a
        // difference from the expected zeros and empty strings.
        s_Cfg got = FullRecord();
        ReadCfgFile(Folder(), &got);
        s_Cfg expected = c.expected;
        expected.Block[0x12] = 0;
        expected.Block[0x13] = 0;
        EXPECT_EQ(BlockOf(got), BlockOf(expected)) << c.what;
        EXPECT_EQ(got.Strings, expected.Strings) << c.what;
    }
}

TEST_F(SettingsFile, AStringBeyondTheBufferIsRefusedByNameAndTheRecordIsKept) {
    // The string would end at byte 1492 + 2 + 63600 = 65094, beyond the 65000 bytes that are read.
    std::string longString0 = BlockOf(s_Cfg()) + Counted(std::string(63600, 's'));
    for (int i = 0; i < 9; ++i) longString0 += Counted("");
    WriteBytes(name, longString0);
    s_Cfg dest = FullRecord();
    Exception e = Raised([&] { ReadCfgFile(Folder(), &dest); });
    EXPECT_EQ(e.HelpContext, 0);
    EXPECT_NE(e.Message.find(name), std::string::npos) << e.Message;
    EXPECT_EQ(BlockOf(dest), BlockOf(FullRecord()));
    EXPECT_EQ(dest.Strings, FullRecord().Strings);
}

TEST_F(SettingsFile, BytesAfterTheTenthStringAreIgnored) {
    s_Cfg a;
    a.Strings[9] = "last";
    // Read as a further count, FF FF would announce 65535 bytes. The file is also longer than the
    // 65000 bytes read, which alone must not be an error.
    WriteBytes(name, FileBytes(a) + std::string(70000, '\xFF'));
    s_Cfg got;
    ReadCfgFile(Folder(), &got);
    EXPECT_EQ(got.Strings, a.Strings);
}

TEST_F(SettingsFile, StringsThatCannotBeReadBackWholeAreRefusedBeforeWriting) {
    const std::string old = "old";
    WriteBytes(name, old);
    // The block, ten counts and the strings fill exactly the 65000 bytes read.
    CfgData.Clear();
    // That is 63488 characters, the most string 0 can hold while the other nine are empty.
    CfgData.Strings[0] = std::string(65000 - 1492 - 20, 'a');
    WriteCfgFile(name);
    EXPECT_EQ(ReadBytes(name).size(), 65000u);
    s_Cfg back;
    ReadCfgFile(Folder(), &back);
    EXPECT_EQ(back.Strings, CfgData.Strings);

    struct Case {
        int index;
        size_t size;
    };
    // 63489 is one byte too many for the buffer; 65535 is the largest value a two-byte count can
    // hold, yet far beyond the buffer. 65536 and 1 << 20 have zero in their low 16 bits, so a
    // check made on the cut-down count would take them for empty strings.
    for (Case c : {Case{0, 63489}, Case{3, 65535}, Case{9, 65536}, Case{9, 1u << 20}}) {
        WriteBytes(name, old);
        CfgData.Clear();
        CfgData.Strings[static_cast<size_t>(c.index)] = std::string(c.size, 'b');
        Exception e = Raised([&] { WriteCfgFile(name); });
        EXPECT_EQ(e.HelpContext, 0);
        EXPECT_NE(e.Message.find(name), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find(std::to_string(c.index)), std::string::npos) << e.Message;
        EXPECT_TRUE(ReadBytes(name) == old) << c.size;
    }
}

} // namespace
