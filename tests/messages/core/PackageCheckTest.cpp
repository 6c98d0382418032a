/*
 * Checks CheckPackageFiles against a temporary package folder: it looks for alias.zol in EXE and
 * five files in Cfg, fills the alias table, and loads the settings unless told to skip them. It
 * returns true after reporting a missing file and false when the check passes. Tests write the
 * files they need, then read the outcome from global state through AliasFolder, CfgFolderPath and
 * CfgData. That state outlives a call, so the fixture restores it. A RecordingPrompt must exist
 * before the check to catch its message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/core/PackageCheck.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/SFile.h"
#include "recfile/Settings.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/RawRecordWriter.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

const char* const kCfgFiles[] = {"cfg.zol", "boib.zol", "boibDU.zol", "klsstd.zol", "klsuse.zol"};

// A package folder in a temporary folder with "\EXE" and "\Cfg"; the package root, the alias table
// and the settings are put back afterwards.
class PackageCheck : public ::testing::Test {
protected:
    PackageCheck() {
        PackageRoot = dir.Path();
        EXPECT_TRUE(os::ForceDirectories(Exe()));
        EXPECT_TRUE(os::ForceDirectories(Cfg()));
    }
    ~PackageCheck() override {
        // Aliases left loaded would still be found by a later test, and the expectation that
        // nothing was loaded would then fail.
        FreeAliasLists();
        PackageRoot.clear();
        CfgFolderPath.clear();
        CfgData = savedCfg;
    }

    // Ends in a backslash, as Cfg() does, because file names are appended directly.
    std::string Exe() const { return dir.Path() + "\\EXE\\"; }
    std::string Cfg() const { return dir.Path() + "\\Cfg\\"; }
    std::string AliasFile() const { return Exe() + "alias.zol"; }

    // alias.zol of these records, written by the record-file writer.
    void WriteAliases(const std::vector<std::string>& records) const {
        std::unique_ptr<WFile> file = WFile::CreateMode(AliasFile(), 6);
        for (const std::string& r : records) file->AppendRec(0, static_cast<uint16_t>(r.size()), r.data());
        file->Close();
    }
    void WriteCfgFiles() const {
        // Empty files are enough for a presence check. A test that loads the settings has to write
        // a real cfg.zol afterwards.
        for (const char* name : kCfgFiles) WriteBytes(Cfg() + name, "");
    }

    TempDir dir;
    s_Cfg savedCfg = CfgData;
};

TEST_F(PackageCheck, RecordsFillTheAliasTable) {
    const std::string root = dir.Path();
    struct Case {
        std::string record;
        std::string name;
        std::string folder; // as the table holds it
    } cases[] = {
        // both paths relative to the root: put in front unchanged, no "\" between
        {"cbd#@\\nb\\std#@\\nb\\stdu", "CBD", "\x04" + root + "\\NB\\STD\x05" + root + "\\NB\\STDU"},
        {"  cfg  #  d:\\p\\cfg  ", "CFG", "D:\\P\\CFG"},
        {" one # @\\a ", "ONE", "@\\A"}, // a blank before "@": part of the path, no root mark
        {"two#d:\\r#@\\u", "TWO",
         "\x04"
         "D:\\R\x05" +
             root + "\\U"},
        {"three#@\\r# d:\\u#v ", "THREE",
         "\x04" + root +
             "\\R\x05"
             "D:\\U#V"}, // "#" inside path 2
        {"four#d:\\p#", "FOUR", "D:\\P"},
        {"nohash", "NOHASH", ""},
        {"доки#d:\\документи#d:\\ґрунт і їжа", "ДОКИ",
         "\x04"
         "D:\\ДОКУМЕНТИ\x05"
         "D:\\ҐРУНТ І ЇЖА"},
    };
    std::vector<std::string> records;
    for (const Case& c : cases) records.push_back(c.record);
    WriteAliases(records);
    WriteCfgFiles();

    RecordingPrompt prompt;
    EXPECT_FALSE(CheckPackageFiles(false, true));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(CfgFolderPath, Cfg());
    for (const Case& c : cases) {
        // The lookup adds the closing "\" to a folder that has one.
        const std::string folder = c.folder.empty() ? "" : c.folder + "\\";
        EXPECT_EQ(AliasFolder(c.name), folder) << c.record;
    }
    // The closing backslash and the file name go on the end of the whole folder string, so only
    // the path behind \x05 receives them. The alias matches in any case, while the file name keeps
    // its own.
    EXPECT_EQ(ResolveAliasPath("Доки#звіт.zol"), "\x04"
                                                 "D:\\ДОКУМЕНТИ\x05"
                                                 "D:\\ҐРУНТ І ЇЖА\\звіт.zol");
}

TEST_F(PackageCheck, ASecondCheckAppendsAndEveryNameKeepsItsFolder) {
    WriteAliases({"first#d:\\one", "second#d:\\two"});
    // With the first argument true the Cfg files are not required: none exist here, yet the check
    // passes.
    EXPECT_FALSE(CheckPackageFiles(true, true));
    WriteAliases({"third#d:\\three", "fourth#d:\\four"});
    EXPECT_FALSE(CheckPackageFiles(true, true));
    const std::pair<const char*, const char*> expected[] = {
        {"FIRST", "D:\\ONE\\"}, {"SECOND", "D:\\TWO\\"}, {"THIRD", "D:\\THREE\\"}, {"FOURTH", "D:\\FOUR\\"}};
    for (const auto& [name, folder] : expected) EXPECT_EQ(AliasFolder(name), folder) << name;
}

TEST_F(PackageCheck, EachMissingFileGivesItsMessage) {
    const std::string stop = ".\n Робота програми припиняється!";
    struct Case {
        // When false, alias.zol is absent and its message comes alone, even if a Cfg file is
        // missing too, as the second case shows.
        bool aliasFile;
        std::vector<std::string> missing;
        std::string message;
    } cases[] = {
        {false, {}, "У тецi Exe по маршруту " + Exe() + " відсутній файл alias.zol" + stop},
        {false, {"boib.zol"}, "У тецi Exe по маршруту " + Exe() + " відсутній файл alias.zol" + stop},
        {true, {"cfg.zol"}, "У тецi CFG по маршруту " + Cfg() + " відсутні файли  \"cfg.zol\"" + stop},
        {true,
         {"klsuse.zol", "cfg.zol", "boibDU.zol"},
         "У тецi CFG по маршруту " + Cfg() + " відсутні файли  \"cfg.zol\", \"boibDU.zol\", \"klsuse.zol\"" +
             stop},
        {true,
         {"cfg.zol", "boib.zol", "boibDU.zol", "klsstd.zol", "klsuse.zol"},
         "У тецi CFG по маршруту " + Cfg() +
             " відсутні файли  \"cfg.zol\", \"boib.zol\", \"boibDU.zol\", \"klsstd.zol\", \"klsuse.zol\"" +
             stop},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so the previous case's alias.zol is removed and the full set
        // of Cfg files restored before this case takes its own away.
        os::DiscardFile(AliasFile());
        if (c.aliasFile) WriteAliases({"cfg#d:\\cfg"});
        WriteCfgFiles();
        // The message lists the files in a fixed order, not in order of removal: taking away
        // klsuse, cfg and boibDU still reports cfg, boibDU, klsuse.
        for (const std::string& name : c.missing) EXPECT_TRUE(os::RemoveFile(Cfg() + name)) << name;
        RecordingPrompt prompt;
        EXPECT_TRUE(CheckPackageFiles(false, false)) << c.message;
        ASSERT_EQ(prompt.shown.size(), 1u) << c.message;
        EXPECT_EQ(prompt.shown[0].Kind, "message");
        EXPECT_EQ(prompt.shown[0].Params, c.message);
        // CFG is the name this test writes to alias.zol, so the lookup would succeed if the
        // aliases were loaded before the Cfg files had been checked.
        EXPECT_THROW(AliasFolder("CFG"), Exception) << "nothing loaded: " << c.message;
    }
}

TEST_F(PackageCheck, LoadsTheSettingsUnlessSkipped) {
    WriteCfgFiles();
    WriteAliases({"cfg#d:\\cfg"});
    s_Cfg stored;
    stored.Block[100] = 0x5A;
    stored.Strings[3] = "з файла";
    // WriteCfgFile takes only a path and writes what CfgData holds, so the values to store are put
    // there first.
    CfgData = stored;
    WriteCfgFile(Cfg() + "cfg.zol");

    // Back to defaults, so that 0x5A can only come from the file. The first check skips the
    // settings and must leave the 0; the second loads them.
    CfgData = s_Cfg();
    EXPECT_FALSE(CheckPackageFiles(false, true));
    EXPECT_EQ(CfgData.Block[100], 0);
    EXPECT_FALSE(CheckPackageFiles(false, false));
    EXPECT_EQ(CfgData.Block[100], 0x5A);
    EXPECT_EQ(CfgData.Strings[3], "з файла");
}

TEST_F(PackageCheck, ADamagedAliasFileRaisesAndIsClosed) {
    // The raw writer accepts any link value. The first record is good and leads on to the second,
    // so the error arises while the file is already open and being read.
    RawRecordWriter w;
    w.Record(0, NextFollows, "good#d:\\good");
    w.Record(0, 100000, "bad#d:\\bad"); // a link beyond the used data
    w.End();
    w.Save(AliasFile());
    // A try block instead of EXPECT_THROW, because the exception's HelpContext is examined as
    // well.
    try {
        CheckPackageFiles(true, true);
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.HelpContext, 10);
    }
    // Opened for writing, not shared: refused while any handle of the check stays open.
    EXPECT_NO_THROW(SFile(AliasFile(), 3));
}

} // namespace
