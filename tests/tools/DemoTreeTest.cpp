/*
 * Makes the demo tree around a stub program and opens the results with the library's own readers.
 * The program, the dictionary, one screen description and the settings are checked by content,
 * while most of the reference files need only exist.
 */
#include <gtest/gtest.h>

#include "DemoTree.h"
#include "os/FileSystem.h"
#include "recfile/Settings.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "structs/StructDict.h"
#include "support/TempDir.h"

namespace {

// The demo tree is what the README's demo and the end-to-end tests install: it must hold what the
// setup and the installed program read.
TEST(DemoTree, HoldsTheFilesTheSetupAndTheProgramRead) {
    TempDir dir;
    const std::string exe = dir / "stub.exe";
    // The stub is never run; its bytes are only compared with those of the copy in the tree.
    WriteBytes(exe, "MZ program");
    const std::string tree = dir / "tree";
    MakeDemoTree(tree, exe);

    EXPECT_EQ(ReadBytes(tree + "\\Exe\\zol.exe"), "MZ program");
    for (const char* name : {"\\Cfg\\klsstd.zol", "\\Cfg\\klsuse.zol"})
        EXPECT_TRUE(os::FileExists(tree + name)) << name;
    {
        auto boib = WFile::Create(tree + "\\Cfg\\boib.zol");
        TStructDict dict(*boib);
        EXPECT_TRUE(dict.IsDefined(132));
        EXPECT_GT(boib->OpenLogFile(1443), 8);
        boib->Close();
    }
    for (const char* name : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                             "1.bg", "2.bg", "3.bg"})
        EXPECT_TRUE(os::FileExists(tree + "\\INF\\LBN\\" + name)) << name;

    s_Cfg cfg;
    ReadCfgFile(tree + "\\Cfg\\", &cfg);
    s_Cfg demo;
    FillDemoSettings(demo);
    demo.SetMsgLang(0); // not kept by reading
    EXPECT_EQ(cfg.Block, demo.Block);
    EXPECT_EQ(cfg.Strings, demo.Strings);
    // Literal values on purpose: a wrong one in FillDemoSettings() would be the same on both sides
    // of the comparisons above. The period is 30 minutes in milliseconds.
    EXPECT_EQ(cfg.AdmPeriodMs(), 1800000u);
    EXPECT_EQ(cfg.InstallRoot(), "E:\\ZOL5");

    auto nsi = WFile::CreateReadOnly(tree + "\\INF\\USERNSI\\user.nsi");
    EXPECT_GE(nsi->LogFileCount(), 255);
    nsi->Close();
}

} // namespace
