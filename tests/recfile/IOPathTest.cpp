#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/DocTypes.h"
#include "recfile/FileServices.h"
#include "recfile/IOPath.h"
#include "recfile/WFile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"

namespace {

// A work file of 20 empty logical files and the alias folders of the defaults; the next TIOPath
// is the first of the process.
class IOPath : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* alias : {"DATA", "BXSM", "IDU", "ACIM", "USR"}) {
            EXPECT_TRUE(os::MakeFolder(dir / alias));
            AddAlias(alias, dir / alias);
        }
        CreateCompoundFile(Name(), 20, nullptr);
        Open();
        TIOPath::FirstLoad = true;
    }
    void TearDown() override {
        WorkFile = nullptr;
        file.reset();
        FreeAliasLists();
    }
    std::string Name() const { return dir / "work.zol"; }
    std::string Folder(const char* alias) const { return dir / alias + "\\"; }
    void Open() {
        file = WFile::Create(Name());
        WorkFile = file.get();
    }
    // The file as on disk.
    std::string Disk() {
        WorkFile = nullptr;
        file->Close();
        std::string bytes = ReadBytes(Name());
        Open();
        return bytes;
    }
    // An entry's data as it is in the file.
    std::string Entry(int kind, int variant) {
        int pos = 0;
        file->OpenLogFileAt(kIOPathLogFile, pos);
        WRec rec;
        EXPECT_TRUE(file->ReadRecAt(pos + (kind * 2 + variant) * 553, rec));
        return std::string(rec.data.data(), rec.len);
    }
    std::string Stored(int kind, int variant) { return Entry(kind, variant).c_str() + TIOPath::kPath; }
    uint8_t OptionBits(int variant) { return static_cast<uint8_t>(Entry(40, variant)[TIOPath::kOptions]); }

    TempDir dir;
    TempFolderScope temp{dir.Path()};
    RecordingPrompt prompt;
    std::unique_ptr<WFile> file;
};

} // namespace

TEST_F(IOPath, TheFirstObjectWrites94DefaultEntries) {
    TIOPath paths;
    file->OpenLogFile(kIOPathLogFile);
    WRec rec;
    int count = 0;
    while (file->ReadRec(rec)) {
        EXPECT_EQ(0, rec.type);
        EXPECT_EQ(kIOPathRecSize, rec.len);
        ++count;
    }
    EXPECT_EQ(94, count);

    struct Case {
        int kind, variant;
        std::string path, mask;
        char delim1, delim2, quote;
    };
    const Case cases[] = {
        {0, 0, Folder("DATA"), "*.*", '`', '*', 0},
        {3, 1, Folder("DATA"), "*.*", '`', '*', '"'},
        {4, 0, Folder("DATA"), "*.txt", '|', '\n', 0},
        {15, 1, Folder("DATA"), "*.txt", '|', '\n', '"'},
        {18, 0, Folder("BXSM"), "*.txt", '`', '*', 0},
        {36, 0, Folder("IDU"), "*.*", '`', '*', 0},
        {40, 0, Folder("ACIM"), "*.*", '`', '*', 0},
        {40, 1, Folder("USR"), "*.*", '`', '*', '"'},
        {41, 0, "", "*.*", '`', '*', 0}, // no program for ".doc" here
        {43, 0, "0", "*.*", '`', '*', 0},
        {46, 1, "0", "*.*", '`', '*', '"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.variant));
        int pos = 0;
        file->OpenLogFileAt(kIOPathLogFile, pos);
        ASSERT_TRUE(file->ReadRecAt(pos + (c.kind * 2 + c.variant) * 553, rec));
        const char* d = rec.data.data();
        EXPECT_EQ(c.path, std::string(d + TIOPath::kPath));
        EXPECT_EQ(c.mask, std::string(d + TIOPath::kMask));
        EXPECT_EQ(c.delim1, d[TIOPath::kDelim1]);
        EXPECT_EQ(c.delim2, d[TIOPath::kDelim2]);
        EXPECT_EQ(c.quote, d[TIOPath::kQuote]);
        EXPECT_EQ(1, d[TIOPath::kByte544]);
        EXPECT_EQ(',', d[TIOPath::kDecimalMark]);
        EXPECT_EQ(c.kind == 40 ? 5 : 0, d[TIOPath::kValue]);
        EXPECT_EQ(c.kind == 40 ? 0x47 : 0, static_cast<uint8_t>(d[TIOPath::kOptions]));
    }
    EXPECT_TRUE(paths.GetOption(2));
    EXPECT_TRUE(paths.GetOption(8));
    EXPECT_FALSE(paths.GetOption(5));
    EXPECT_FALSE(paths.GetOption(1));
    EXPECT_FALSE(paths.GetOption(10));
}

TEST_F(IOPath, OnlyTheFirstObjectOfTheProcessTouchesTheFile) {
    { TIOPath first; }
    const std::string before = Disk();
    EXPECT_TRUE(os::RemoveFolder(dir / "ACIM"));
    { TIOPath second; }
    EXPECT_EQ(before, Disk());
}

TEST_F(IOPath, GetPathReplacesAMissingFolderInTheResultOnly) {
    TIOPath paths;
    paths.SetPath(5, dir / "gone");
    EXPECT_EQ(Folder("DATA"), paths.GetPath(5));
    EXPECT_EQ(dir / "gone", Stored(5, 0));
    paths.SetPathAlt(5, dir / "USR");
    EXPECT_EQ(dir / "USR", paths.GetPathAlt(5));
    paths.SetPath(41, "C:\\nowhere\\word.exe");
    EXPECT_EQ("C:\\nowhere\\word.exe", paths.GetPath(41));
}

TEST_F(IOPath, TheFirstObjectRepairsFoldersAndPrograms) {
    {
        TIOPath paths;
        paths.SetPathAlt(7, dir / "gone");
        paths.SetPath(8, dir / "USR");
        paths.SetPathAlt(40, dir / "gone");
        paths.SetPath(40, dir / "DATA");
        paths.SetPath(41, dir / "word.exe");
        paths.SetPath(42, dir / "word.exe");
        paths.SetPath(43, "7");
        paths.SetPath(44, dir / "calc.exe");
        paths.SetPath(46, "9");
    }
    WriteBytes(dir / "calc.exe", "MZ");
    TIOPath::FirstLoad = true;
    TIOPath paths;
    // Below kind 40 a missing folder is already replaced when read, so it stays stored.
    EXPECT_EQ(dir / "gone", Stored(7, 1));
    EXPECT_EQ(Folder("DATA"), paths.GetPathAlt(7));
    EXPECT_EQ(dir / "USR", Stored(8, 0));
    EXPECT_EQ(Folder("USR"), Stored(40, 1));
    EXPECT_EQ(dir / "DATA", Stored(40, 0));
    // The ".doc" program is gone and none is associated: kinds 41 and 42 are detected again, 43 emptied.
    EXPECT_EQ("", Stored(41, 0));
    EXPECT_EQ("", Stored(42, 0));
    EXPECT_EQ("", Stored(43, 0));
    // Program paths are never folders, so the ".xls" one is detected again although it exists;
    // none being associated, kind 46 is emptied too.
    EXPECT_EQ("", Stored(44, 0));
    EXPECT_EQ("", Stored(46, 0));
}

TEST_F(IOPath, ResetRestoresTheDefaultsAndKeepsTheOptionsOnRequest) {
    TIOPath paths;
    paths.SetOption(5, true);
    paths.SetOption(2, false);
    paths.SetPath(3, dir / "USR");
    paths.KeepOptionsOnReset = true;
    paths.Reset();
    EXPECT_EQ(Folder("DATA"), Stored(3, 0));
    EXPECT_TRUE(paths.GetOption(5));
    EXPECT_FALSE(paths.GetOption(2));
    EXPECT_EQ(OptionBits(0), OptionBits(1));
    EXPECT_EQ(5, Entry(40, 1)[TIOPath::kValue]);
    paths.KeepOptionsOnReset = false;
    paths.Reset();
    EXPECT_FALSE(paths.GetOption(5));
    EXPECT_TRUE(paths.GetOption(2));
}

TEST_F(IOPath, FieldsAreBoundedAndNumbersRead) {
    TIOPath paths;
    paths.SetMask(3, "*.abcdefghijklmnopq");
    EXPECT_EQ("*.abcdefghijklm", paths.GetMask(3));
    paths.SetPath(41, std::string(600, 'p'));
    EXPECT_EQ(std::string(519, 'p'), paths.GetPath(41));
    EXPECT_EQ(0, paths.GetNumber(43));
    paths.SetPath(43, "12");
    EXPECT_EQ(12, paths.GetNumber(43));
    paths.SetPath(43, "1x");
    EXPECT_EQ(0, paths.GetNumber(43));
    paths.SetPathW(42, u"C:\\Програми\\w.exe");
    EXPECT_EQ("C:\\Програми\\w.exe", paths.GetPath(42));
    paths.SetOption(1, true);
    paths.SetOption(10, true);
    EXPECT_EQ(0x47, OptionBits(0));
    paths.SetOption(9, true);
    EXPECT_EQ(0xC7, OptionBits(0));
}

// With the package's work file open, the program for ".rtf" is the word processor of the package
// paths, which the first use makes (or repairs) in logical file 18.
TEST_F(IOPath, OpenRtfFileStartsTheWordProcessorOfThePackagePaths) {
    const std::string report = dir / "report.rtf";
    // No program is associated with ".doc" here, so the paths made now name none.
    OpenRtfFile(report);
    EXPECT_FALSE(TIOPath::FirstLoad);
    EXPECT_EQ(static_cast<size_t>(kIOPathRecSize), Entry(41, 0).size());
    ASSERT_EQ(1u, prompt.shown.size());
    EXPECT_EQ(806, prompt.shown[0].MsgNo);
    EXPECT_EQ("Не встановлена програма, що дозволяє переглядати файли з розширенням rtf",
              prompt.shown[0].Params);

    // The program kept there is the one started; one that cannot start is reported with the file.
    const std::string program = dir / "word.exe";
    WriteBytes(program, "not a program");
    TIOPath().SetPath(41, program);
    prompt.shown.clear();
    OpenRtfFile(report);
    ASSERT_EQ(1u, prompt.shown.size());
    EXPECT_EQ(412, prompt.shown[0].MsgNo);
    EXPECT_EQ(program + "|" + report, prompt.shown[0].Params);
}
