#include <gtest/gtest.h>

#include <map>

#include "PackageBuilder.h"
#include "os/FileSystem.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

using Tree = std::map<std::string, std::string>; // relative path -> content

void MakeTree(const std::string& root, const Tree& tree) {
    for (const auto& [path, content] : tree) {
        std::string full = root + "\\" + path;
        EXPECT_TRUE(os::ForceDirectories(full.substr(0, full.find_last_of('\\'))));
        WriteBytes(full, content);
    }
}

void ReadTree(const std::string& root, const std::string& prefix, Tree& out) {
    std::vector<os::DirEntry> entries;
    ASSERT_TRUE(os::ListDirectory(root, entries));
    for (const os::DirEntry& e : entries) {
        std::string rel = prefix.empty() ? e.Name : prefix + "\\" + e.Name;
        if (e.IsDirectory)
            ReadTree(root + "\\" + e.Name, rel, out);
        else
            out[rel] = ReadBytes(root + "\\" + e.Name);
    }
}

Tree ReferenceFiles() {
    Tree t;
    for (const char* name : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                             "1.bg", "2.bg", "3.bg"})
        t[std::string("INF\\LBN\\") + name] = name;
    t["INF\\USERNSI\\user.nsi"] = "nsi";
    for (const char* name : {"cfg.zol", "klsstd.zol", "klsuse.zol"}) t[std::string("Cfg\\") + name] = name;
    return t;
}

// Builds a package of the tree, installs it with the setup's engine and returns the installed tree.
Tree RoundTrip(const Tree& tree, BuildSummary* summary = nullptr) {
    TempDir dir;
    MakeTree(dir / "tree", tree);
    BuildSummary s = BuildPackage(dir / "tree", dir / "zol5_3110.ins");
    if (summary) *summary = s;
    SilentProgress quiet;
    EXPECT_TRUE(os::ForceDirectories(dir / "work"));
    PackageInstaller installer(dir / "zol5_3110.ins", dir / "work\\", dir / "root", quiet);
    EXPECT_TRUE(installer.Install());
    Tree installed;
    ReadTree(dir / "root", "", installed);
    return installed;
}

} // namespace

TEST(PackageBuilder, ATreeComesBackByteForByte) {
    Tree tree = ReferenceFiles();
    tree["readme.txt"] = "root file";
    tree["Exe\\zol.exe"] = std::string(100000, '\x90') + "MZ";
    tree["Doc\\Довідник користувача.txt"] = "текст";
    tree["Doc\\empty.txt"] = "";
    tree["INF\\Base\\norm.dat"] = std::string(40000, '\0');
    tree["INF\\AUTOSAVE\\a.sav"] = "26th folder";
    BuildSummary s;
    Tree installed = RoundTrip(tree, &s);
    EXPECT_EQ(s.Files, tree.size());
    for (const auto& [path, content] : tree) {
        ASSERT_TRUE(installed.count(path)) << path;
        EXPECT_EQ(installed[path], content) << path;
    }
    EXPECT_EQ(installed.size(), tree.size() + 17) << "everything else is a reference copy";
}

TEST(PackageBuilder, ManyFilesShareTheHundredLogicalFiles) {
    Tree tree = ReferenceFiles();
    for (int i = 0; i < 150; ++i)
        tree["INF\\LSS\\f" + std::to_string(i) + ".txt"] = std::string(i, 'a' + i % 26);
    for (int i = 0; i < 30; ++i) tree["Doc\\d" + std::to_string(i)] = std::to_string(i);
    BuildSummary s;
    Tree installed = RoundTrip(tree, &s);
    EXPECT_LE(s.LogFiles0 + s.LogFiles1, 100u);
    for (const auto& [path, content] : tree) EXPECT_EQ(installed[path], content) << path;
}

TEST(PackageBuilder, RefusesWhatTheSetupCouldNotInstall) {
    struct Case {
        const char* path;
        const char* named; // the message names it
    } cases[] = {
        {"Other\\x.txt", "Other"},          {"INF\\DATA\\x.txt", "DATA"},
        {"INF\\Unknown\\x.txt", "Unknown"}, {"INF\\loose.txt", "loose.txt"},
        {"INF\\Base\\sub\\x.txt", "sub"},   {"Exe\\sub\\x.txt", "sub"},
#ifndef _WIN32 // device names cannot even be created there
        {"Exe\\CON.txt", "CON.txt"},        {"Doc\\nul", "nul"},
#endif
    };
    for (const Case& c : cases) {
        TempDir dir;
        Tree tree = ReferenceFiles();
        tree[c.path] = "x";
        MakeTree(dir / "tree", tree);
        try {
            BuildPackage(dir / "tree", dir / "p.ins");
            ADD_FAILURE() << "built with " << c.path;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(c.named), std::string::npos) << e.Message;
        }
    }
}
