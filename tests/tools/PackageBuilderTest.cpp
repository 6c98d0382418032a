/*
 * Checks the package builder against the setup's own installer. Trees are held in memory as maps
 * from path to content, written to a scratch folder and given to BuildPackage(). A build that must
 * succeed is installed or unpacked again and compared; for one that must fail, the exception's
 * message counts and, in the later tests, also what is left in the folders. The trees start from
 * ReferenceFiles(), so that a refusal comes from what the test added.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#ifndef _WIN32
#include <fstream>

#include <unistd.h>
#endif

#include "PackageBuilder.h"
#include "os/Cp1251.h"
#include "os/File.h"
#include "os/FileSystem.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

using Tree = std::map<std::string, std::string>; // relative path -> content

// Works for files at the top too: for "readme.txt" the last backslash is the one after root, so
// root itself is created.
void MakeTree(const std::string& root, const Tree& tree) {
    for (const auto& [path, content] : tree) {
        std::string full = root + "\\" + path;
        EXPECT_TRUE(os::ForceDirectories(full.substr(0, full.find_last_of('\\'))));
        WriteBytes(full, content);
    }
}

// Returns nothing because ASSERT_TRUE needs a void function. The recursion extends prefix along
// with root, so the keys stay relative to the first root; an empty folder leaves no key.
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

// Gives 17 files: 13 under LBN, user.nsi and three under Cfg. Nearly all hold their own name, so
// that two files swapped on the way would show.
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
    // The folder and everything in it vanish on return, so the installed tree is handed back in
    // memory.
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
    // Longer than the 65535 bytes that a 16-bit record length can state.
    tree["Exe\\zol.exe"] = std::string(100000, '\x90') + "MZ";
    tree["Doc\\Довідник користувача.txt"] = "текст";
    tree["Doc\\empty.txt"] = "";
    // Zero bytes only: content handled as a C string anywhere on the way would come back empty.
    tree["INF\\Base\\norm.dat"] = std::string(40000, '\0');
    tree["INF\\AUTOSAVE\\a.sav"] = "26th folder";
    BuildSummary s;
    Tree installed = RoundTrip(tree, &s);
    EXPECT_EQ(s.Files, tree.size());
    for (const auto& [path, content] : tree) {
        // Looked up before the comparison because installed[path] would add an empty entry for a
        // missing path, hiding the loss of an empty file and raising the size checked below.
        ASSERT_TRUE(installed.count(path)) << path;
        EXPECT_EQ(installed[path], content) << path;
    }
    // The 17 extra files match the number that ReferenceFiles() gives, so a change to that list
    // changes this sum as well.
    EXPECT_EQ(installed.size(), tree.size() + 17) << "everything else is a reference copy";
}

TEST(PackageBuilder, ManyFilesShareTheHundredLogicalFiles) {
    Tree tree = ReferenceFiles();
    // The lengths run from 0 to 149 and the letters go round the alphabet, so no two of these
    // files are alike.
    for (int i = 0; i < 150; ++i)
        tree["INF\\LSS\\f" + std::to_string(i) + ".txt"] = std::string(i, 'a' + i % 26);
    for (int i = 0; i < 30; ++i) tree["Doc\\d" + std::to_string(i)] = std::to_string(i);
    BuildSummary s;
    Tree installed = RoundTrip(tree, &s);
    // There are 17 + 150 + 30 = 197 files for at most 100 logical files, so some logical files
    // must hold several.
    EXPECT_LE(s.LogFiles0 + s.LogFiles1, 100u);
    for (const auto& [path, content] : tree) EXPECT_EQ(installed[path], content) << path;
}

// The unpacked size the summary gives, the one the size limit is checked by, is that of the unpacked
// package the setup makes: files of one record, of several, empty ones, logical files shared.
TEST(PackageBuilder, TheUnpackedSizeIsThatOfThePackageUnpacked) {
    Tree one = ReferenceFiles();
    one["Doc\\empty.txt"] = "";
    one["Exe\\zol.exe"] = std::string(40000, 'z');
    Tree many = ReferenceFiles();
    // Sizes rise in steps of 300 from 0 to 44700 bytes.
    for (int i = 0; i < 150; ++i) many["INF\\LSS\\f" + std::to_string(i)] = std::string(i * 300, 'f');
    for (const Tree& tree : {ReferenceFiles(), one, many}) {
        TempDir dir;
        MakeTree(dir / "tree", tree);
        const BuildSummary s = BuildPackage(dir / "tree", dir / "p.ins");
        SilentProgress quiet;
        ASSERT_TRUE(os::ForceDirectories(dir / "work"));
        PackageInstaller installer(dir / "p.ins", dir / "work\\", dir / "root", quiet);
        // The installer's steps are called one by one, in this order, instead of Install(), so
        // that the unpacked package can be measured before anything is installed from it.
        installer.ReadPackageTrailer();
        installer.MakeTrailerlessCopy();
        ASSERT_FALSE(installer.UnpackPackage(installer.TmpPath(), installer.UnpackedPath()));
        EXPECT_EQ(s.UnpackedBytes, ReadBytes(installer.UnpackedPath()).size()) << tree.size() << " files";
    }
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
            // Reached only when the build did not throw. ADD_FAILURE() notes it without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "built with " << c.path;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(c.named), std::string::npos) << e.Message;
        }
    }
}

namespace {

// The lines of the error that building the tree raises; none when it builds.
std::vector<std::string> Refusal(const std::string& tree, const std::string& package) {
    std::vector<std::string> lines;
    try {
        BuildPackage(tree, package);
    } catch (const Exception& e) {
        // Splits the message at line breaks. The text after the last break is a line as well, so a
        // message without a break gives one line, and "a\nb" gives two.
        size_t from = 0;
        for (size_t at; (at = e.Message.find('\n', from)) != std::string::npos; from = at + 1)
            lines.push_back(e.Message.substr(from, at - from));
        lines.push_back(e.Message.substr(from));
    }
    return lines;
}

// A set makes the order of the listing irrelevant. Subfolders count by name, but what they hold
// does not.
std::set<std::string> Names(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    std::set<std::string> names;
    for (const os::DirEntry& e : entries) names.insert(e.Name);
    return names;
}

// Moving to size and cutting the file there sets its length without writing a byte.
void MakeSparse(const std::string& name, int64_t size) {
    os::File f;
    ASSERT_TRUE(f.Open(name, os::Access::Write, os::Share::None, os::Disposition::CreateAlways));
    ASSERT_TRUE(f.Seek(size, os::SeekFrom::Begin));
    ASSERT_TRUE(f.Truncate());
    ASSERT_TRUE(f.Close());
}

} // namespace

// Names the setup would change (Windows drops a trailing dot or blank) or take for one (it compares
// names without case, Cyrillic too) are refused by the tree's own paths, every fault at once, and so
// is a name without a cp1251 form. Such trees cannot be made on Windows.
TEST(PackageBuilder, RefusesNamesTheSetupWouldChangeOrFindEqual) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folds these names itself";
#else
    // The faults are compared as whole lists, so their number, order and wording all count. A name
    // ending in a dot or blank is reported for that alone, even when it would also equal its
    // neighbour once shortened, as "a.txt " and "a.txt" do.
    const struct Case {
        std::vector<std::string> files;
        std::vector<std::string> faults; // "@" stands for the tree
    } cases[] = {
        {{"Doc\\a.txt ", "Doc\\a.txt"}, {"@\\Doc\\a.txt : ends in a dot or blank, which the setup drops"}},
        {{"Doc\\a.txt "}, {"@\\Doc\\a.txt : ends in a dot or blank, which the setup drops"}},
        {{"INF\\Base\\b."}, {"@\\INF\\Base\\b.: ends in a dot or blank, which the setup drops"}},
        {{"Doc\\A.txt", "Doc\\a.txt"},
         {"@\\Doc\\A.txt and @\\Doc\\a.txt: the setup takes them for one file"}},
        {{"Doc\\Звіт.txt", "Doc\\ЗВІТ.txt"},
         {"@\\Doc\\ЗВІТ.txt and @\\Doc\\Звіт.txt: the setup takes them for one file"}},
        {{"Doc\\x.txt", "DOC\\y.txt"}, {"@\\DOC and @\\Doc: the setup takes them for one folder"}},
        {{"Doc\\a.txt ", "Exe\\b.", "Exe\\B"},
         {"@\\Doc\\a.txt : ends in a dot or blank, which the setup drops",
          "@\\Exe\\b.: ends in a dot or blank, which the setup drops"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Tree tree = ReferenceFiles();
        for (const std::string& f : c.files) tree[f] = "x";
        MakeTree(dir / "tree", tree);
        std::vector<std::string> want;
        for (std::string fault : c.faults) {
            // Each search starts from the front again, so this relies on the temporary path
            // holding no "@" itself.
            for (size_t at; (at = fault.find('@')) != std::string::npos;) fault.replace(at, 1, dir / "tree");
            want.push_back(fault);
        }
        EXPECT_EQ(Refusal(dir / "tree", dir / "p.ins"), want);
        // Only the tree is left: the refused build put neither a package nor a work file beside
        // it.
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"tree"});
    }
    TempDir dir;
    MakeTree(dir / "tree", ReferenceFiles());
    // Written through a UTF-8 path because the other helpers take cp1251 names, which cannot spell
    // this character; the message shows it as "?".
    std::ofstream(Cp1251ToUtf8(dir.Path()) + "/tree/Cfg/\xE6\x97\xA5.txt") << "x"; // a CJK character
    EXPECT_EQ(Refusal(dir / "tree", dir / "p.ins"),
              std::vector<std::string>{dir / "tree\\Cfg\\?.txt: not representable in code page 1251"});
#endif
}

// A record file addresses 2 GiB: a tree that would pass it is refused before anything is written
// (its files here are sparse: nothing of them is on the disk).
TEST(PackageBuilder, RefusesATreeOverTheSizeLimitBeforeWritingAnything) {
    // One folder holds the tree and would hold the package; the other becomes the temporary
    // folder, so that work files would show in either place.
    TempDir dir, temp;
    MakeTree(dir / "tree", ReferenceFiles());
    ASSERT_TRUE(os::ForceDirectories(dir / "tree\\INF\\Base"));
    // This is 1207959552 bytes, below 2 GiB (2147483648) by itself, but two such files make
    // 2415919104 and pass it.
    constexpr int64_t kBig = 0x48000000;
    MakeSparse(dir / "tree\\INF\\Base\\one.dat", kBig);
    MakeSparse(dir / "tree\\INF\\Base\\two.dat", kBig);
    uint64_t bytes = 2 * kBig;
    // The message states the exact total, so the small reference files have to be counted too.
    for (const auto& [path, content] : ReferenceFiles()) bytes += content.size();
    // Declared after both folders, so they are made in the real temporary folder, and the
    // variables are restored before the folders are removed.
    TempFolderScope scope(temp.Path() + "\\");
    const std::vector<std::string> refusal = Refusal(dir / "tree", dir / "p.ins");
    ASSERT_EQ(refusal.size(), 1u);
    const std::string want =
        dir / "tree: the tree holds " + std::to_string(bytes) + " bytes; a package holds at most ";
    // Finding the text at position 0 means that the message starts with it; the limit named after
    // it is left open.
    EXPECT_EQ(refusal[0].rfind(want, 0), 0u) << refusal[0];
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"tree"});
    EXPECT_TRUE(Names(temp.Path()).empty());
}

// A build that fails, early or late, leaves an old package as it was and no work file, beside the
// package or in the temporary folder.
TEST(PackageBuilder, AFailedBuildLeavesTheOldPackageAndNoWorkFiles) {
    TempDir dir, temp;
    Tree sound = ReferenceFiles();
    sound["Doc\\readme.txt"] = std::string(100000, 'r');
    MakeTree(dir / "tree", sound);
    Tree refused = sound;
    refused["Other\\x.txt"] = "x";
    MakeTree(dir / "refused", refused);
    // Starts as a copy of the sound tree; one of its files is made unreadable below.
    MakeTree(dir / "unreadable", sound);
#ifdef _WIN32
    // Lives to the end of the test, so the file stays locked through all the cases.
    os::File held; // a file another program holds cannot be read
    ASSERT_TRUE(held.Open(dir / "unreadable\\Doc\\readme.txt", os::Access::Read, os::Share::None,
                          os::Disposition::OpenExisting));
#else
    // The file gives way to a link whose target does not exist: the name is still listed, but
    // opening it fails even for root, whom missing read permission would not stop.
    os::DiscardFile(dir / "unreadable\\Doc\\readme.txt");
    ASSERT_EQ(::symlink("gone", Cp1251ToUtf8(dir.Path() + "/unreadable/Doc/readme.txt").c_str()), 0);
#endif
    ASSERT_TRUE(os::MakeFolder(dir / "afolder"));
    WriteBytes(dir / "p.ins", "the old package");
    TempFolderScope scope(temp.Path() + "\\");
    // Taken once everything is in place, the old package included; each case must leave exactly
    // these names.
    const std::set<std::string> before = Names(dir.Path());
    const struct Case {
        const char* what;
        std::string tree, package;
    } cases[] = {
        {"a folder the package may not hold", dir / "refused", dir / "p.ins"},
        {"a file that cannot be read", dir / "unreadable", dir / "p.ins"},
        {"the package's name taken by a folder", dir / "tree", dir / "afolder"},
        {"the package's folder missing", dir / "tree", dir / "none\\p.ins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list would mean that the build went through.
        EXPECT_FALSE(Refusal(c.tree, c.package).empty());
        EXPECT_EQ(ReadBytes(dir / "p.ins"), "the old package");
        EXPECT_EQ(Names(dir.Path()), before);
        // The folder that occupies the package's name must not have gained a file either.
        EXPECT_TRUE(Names(dir / "afolder").empty());
        EXPECT_TRUE(Names(temp.Path()).empty());
    }
    // The same package path then takes a sound tree, which shows that the failures left nothing in
    // the way and that a successful build tidies up its work files too.
    BuildPackage(dir / "tree", dir / "p.ins");
    EXPECT_NE(ReadBytes(dir / "p.ins"), "the old package");
    EXPECT_EQ(Names(dir.Path()), before);
    EXPECT_TRUE(Names(temp.Path()).empty());
}
