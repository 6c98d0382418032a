/*
 * Drives the tool's command line in-process through one table of commands, against sound and
 * faulty inputs built once in a shared test folder. For each row, At puts the real folder into the
 * arguments, Zol5Pack runs with a Console that collects its lines, and ExpectLines compares both
 * streams with the row. The loop then checks which names appeared in the test folder and that the
 * temporary folder is empty. Rows share the folder, so whatever one of them makes is deleted
 * before the next runs, and the list of fixtures has to be taken after the setup and before the
 * first row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PackageBuilder.h"
#include "PackageFixture.h"
#include "Zol5Pack.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"

namespace {

// Every path below folder, relative to it.
void Below(const std::string& folder, const std::string& prefix, std::set<std::string>& out) {
    std::vector<os::DirEntry> entries;
    // A folder that cannot be listed adds nothing, so to the caller it looks the same as an empty
    // one.
    if (!os::ListDirectory(folder, entries)) return;
    for (const os::DirEntry& e : entries) {
        // A folder is entered under its own name before its contents, so even an empty one left
        // behind shows up in the result.
        out.insert(prefix + e.Name);
        if (e.IsDirectory) Below(folder + "\\" + e.Name, prefix + e.Name + "\\", out);
    }
}

std::set<std::string> Top(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    // Has to be EXPECT: an ASSERT returns without a value, which does not compile in a function
    // returning a set.
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    std::set<std::string> names;
    for (const os::DirEntry& e : entries) names.insert(e.Name);
    return names;
}

void MakeFile(const std::string& path, const std::string& content) {
    // The path must hold a backslash. Without one, substr(0, npos) is the whole path, and a folder
    // would be made where the file should go.
    const size_t slash = path.find_last_of('\\');
    ASSERT_TRUE(os::ForceDirectories(path.substr(0, slash))) << path;
    WriteBytes(path, content);
}

// A tree holding the files the install copies into "INF\ETALON" and one of its own.
void MakeTree(const std::string& tree) {
    // Each file here holds its own name as content. The 13 files of this loop, user.nsi and the
    // three under Cfg are the 17 that kLacks names; readme.txt brings the tree to the 18 files the
    // build rows expect.
    for (const char* name : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                             "1.bg", "2.bg", "3.bg"})
        MakeFile(tree + "\\INF\\LBN\\" + name, name);
    MakeFile(tree + "\\INF\\USERNSI\\user.nsi", "nsi");
    for (const char* name : {"cfg.zol", "klsstd.zol", "klsuse.zol"}) MakeFile(tree + "\\Cfg\\" + name, name);
    MakeFile(tree + "\\Doc\\readme.txt", "read me");
}

// The names stand in the order the tool's message gives them, which is not the sorted order of the
// list command. The message is compared as one whole line, so a changed order fails the rows that
// use it.
const char* const kLacks =
    "INF\\LBN\\1.bs, INF\\LBN\\2.bs, INF\\LBN\\3.bs, INF\\LBN\\4.bs, INF\\LBN\\1.br, "
    "INF\\LBN\\2.br, INF\\LBN\\3.br, INF\\LBN\\1.bm, INF\\LBN\\2.bm, INF\\LBN\\3.bm, "
    "INF\\LBN\\1.bg, INF\\LBN\\2.bg, INF\\LBN\\3.bg, INF\\USERNSI\\user.nsi, Cfg\\cfg.zol, "
    "Cfg\\klsstd.zol, Cfg\\klsuse.zol";

// Rows are filled by position, so the order of these fields matters to the whole table.
struct Row {
    // An empty string is passed on as a real argument: {"list", ""} expects the usage error, just
    // as a missing argument does.
    std::vector<std::string> args; // "@" stands for the test folder
    int code;
    std::vector<std::string> out; // lines; a line ending in "*" is a prefix
    // Uses the same "@" and "*" notation as out. An empty vector means the stream must stay
    // silent, not that it goes unchecked.
    std::vector<std::string> err;
    std::set<std::string> made; // what the command leaves in the test folder
};

std::string At(std::string text, const std::string& folder) {
    // The search resumes behind the inserted folder, so an "@" within the folder's own path is not
    // replaced again. With the folder "C:\t", "@\a" becomes "C:\t\a" and the search goes on at
    // index 4.
    for (size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += folder.size())
        text.replace(at, 1, folder);
    return text;
}

void ExpectLines(const std::vector<std::string>& got, const std::vector<std::string>& want,
                 const std::string& folder, const char* stream) {
    // Stops before the loop would index past the end of got. ASSERT leaves only this function, so
    // the caller still goes on to its other checks and its cleanup.
    ASSERT_EQ(got.size(), want.size()) << stream << (got.empty() ? "" : ": " + got[0]);
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string line = At(want[i], folder);
        // For lines whose tail is not fixed, such as the build summary after "logical files, ".
        // rfind with position 0 can match only at the start, so a result of 0 means that the line
        // begins with the text before the star.
        if (!line.empty() && line.back() == '*')
            EXPECT_EQ(got[i].rfind(line.substr(0, line.size() - 1), 0), 0u) << stream << ": " << got[i];
        else
            EXPECT_EQ(got[i], line) << stream;
    }
}

} // namespace

// The command line: exit codes 0 (done), 1 (an error, on stderr) and 2 (a command line the tool
// cannot take, named on stderr with the usage); results on stdout; messages name what was given; a
// failing command leaves nothing in the folders it was given nor in the temporary folder, and extract
// makes no folder for a package it refuses.
TEST(Zol5PackCommandLine, ExitCodesOutputsAndFilesLeft) {
    TempDir dir, temp;
    const std::string d = dir.Path();
    MakeTree(d + "\\tree");
    MakeFile(d + "\\bare\\Doc\\a.txt", "a");
    ASSERT_TRUE(os::MakeFolder(d + "\\afolder"));
    // Stays empty until the last row, which makes a demo tree in it.
    ASSERT_TRUE(os::MakeFolder(d + "\\emptytree"));
    WriteBytes(d + "\\plain.txt", "plain");
    BuildPackage(d + "\\tree", d + "\\sound.ins");
    std::string big = ReadBytes(d + "\\sound.ins");
    // Flipping one bit always changes the byte and keeps the file's length, so the damage is in
    // the stored value alone.
    big[big.size() - 32] ^= 1; // a checksum of the trailer
    WriteBytes(d + "\\big.ins", big);
    // Built without the reference files, so the package is refused for what it lacks and not for a
    // checksum.
    fixture::Builder bare;
    bare.Add(0, 2, "a.txt", "a");
    WriteBytes(d + "\\bare.ins", bare.Bytes());
    // A directory of its own, apart from the fixtures, so that anything found in it after a row is
    // work the command left behind.
    TempFolderScope scope(temp.Path() + "\\");

    // The usage counts as one expected line, because the tool hands the whole text to a single Out
    // or Err call.
    const std::string usage = kZol5PackUsage;
    // The order matters at the end: the last row fills emptytree, and a demo into it after that
    // would meet a folder that is not empty. In the list row the numbers 0 and 5 are absent: the 5
    // + 15 logical files are numbered 0 to 19, and the first of each part is not a listed file,
    // which leaves 4 + 14 = 18.
    const Row rows[] = {
        {{"--help"}, 0, {usage}, {}, {}},
        {{"-h"}, 0, {usage}, {}, {}},
        {{"help"}, 0, {usage}, {}, {}},
        {{}, 2, {}, {"zol5pack: no command given", usage}, {}},
        {{"frobnicate"}, 2, {}, {"zol5pack: unknown command frobnicate", usage}, {}},
        {{"build", "@\\tree"}, 2, {}, {"zol5pack: build needs TREE and PACKAGE", usage}, {}},
        {{"build", "@\\tree", "@\\new.ins", "x"},
         2,
         {},
         {"zol5pack: build needs TREE and PACKAGE", usage},
         {}},
        {{"verify"}, 2, {}, {"zol5pack: verify needs PACKAGE", usage}, {}},
        {{"list", ""}, 2, {}, {"zol5pack: list needs PACKAGE", usage}, {}},
        {{"extract", "@\\sound.ins", ""}, 2, {}, {"zol5pack: extract needs PACKAGE and ROOT", usage}, {}},
        {{"extract", "@\\sound.ins"}, 2, {}, {"zol5pack: extract needs PACKAGE and ROOT", usage}, {}},
        {{"demo", "@\\demo"}, 2, {}, {"zol5pack: demo needs TREE and ZOL_EXE", usage}, {}},
        {{"boib"}, 2, {}, {"zol5pack: boib needs FILE", usage}, {}},
        {{"build", "@\\tree", "@\\afolder"}, 1, {}, {"zol5pack: @\\afolder: PACKAGE is a folder"}, {}},
        {{"build", "@\\plain.txt", "@\\new.ins"},
         1,
         {},
         {"zol5pack: @\\plain.txt: TREE is not a folder"},
         {}},
        {{"build", "@\\none", "@\\new.ins"}, 1, {}, {"zol5pack: @\\none: TREE is not a folder"}, {}},
        {{"build", "@\\tree", "@\\none\\new.ins"},
         1,
         {},
         {"zol5pack: @\\none\\new.ins: the folder of PACKAGE does not exist"},
         {}},
        {{"build", "@\\bare", "@\\new.ins"},
         1,
         {},
         {"zol5pack: @\\bare: the tree lacks the files the install copies into INF\\ETALON: " +
          std::string(kLacks)},
         {}},
        {{"verify", "@\\no.ins"}, 1, {}, {"zol5pack: @\\no.ins: PACKAGE does not exist"}, {}},
        {{"verify", "@\\afolder"}, 1, {}, {"zol5pack: @\\afolder: PACKAGE is a folder"}, {}},
        {{"verify", "@\\big.ins"},
         1,
         {},
         {"zol5pack: @\\big.ins is damaged: Файл tmp.ins має помилкову контрольну суму"},
         {}},
        {{"verify", "@\\bare.ins"},
         1,
         {},
         {"zol5pack: @\\bare.ins: the package lacks the files the install copies into INF\\ETALON: " +
          std::string(kLacks)},
         {}},
        {{"extract", "@\\bare.ins", "@\\root"},
         1,
         {},
         {"zol5pack: @\\bare.ins: the package lacks the files the install copies into INF\\ETALON: " +
          std::string(kLacks)},
         {}},
        {{"list", "@\\big.ins"},
         1,
         {},
         {"zol5pack: @\\big.ins is damaged: Файл tmp.ins має помилкову контрольну суму"},
         {}},
        {{"extract", "@\\big.ins", "@\\root"},
         1,
         {},
         {"zol5pack: @\\big.ins is damaged: Файл tmp.ins має помилкову контрольну суму"},
         {}},
        {{"extract", "@\\sound.ins", "@\\plain.txt"},
         1,
         {},
         {"zol5pack: @\\plain.txt: ROOT is not a folder"},
         {}},
        {{"demo", "@\\tree", "@\\plain.txt"},
         1,
         {},
         {"zol5pack: @\\tree: TREE exists and is not an empty folder"},
         {}},
        {{"demo", "@\\demo", "@\\none.exe"}, 1, {}, {"zol5pack: @\\none.exe: ZOL_EXE does not exist"}, {}},
        {{"boib", "@\\afolder"}, 1, {}, {"zol5pack: @\\afolder: FILE is a folder"}, {}},
        {{"boib", "@\\none\\b.zol"},
         1,
         {},
         {"zol5pack: @\\none\\b.zol: the folder of FILE does not exist"},
         {}},
        {{"verify", "@\\sound.ins"},
         0,
         {"@\\sound.ins: both checksums match and the unpacked package is sound"},
         {},
         {}},
        {{"list", "@\\sound.ins"},
         0,
         {"1\tCfg\\cfg.zol", "2\tCfg\\klsstd.zol", "3\tCfg\\klsuse.zol", "4\tDoc\\readme.txt",
          "6\tINF\\LBN\\1.bg", "7\tINF\\LBN\\1.bm", "8\tINF\\LBN\\1.br", "9\tINF\\LBN\\1.bs",
          "10\tINF\\LBN\\2.bg", "11\tINF\\LBN\\2.bm", "12\tINF\\LBN\\2.br", "13\tINF\\LBN\\2.bs",
          "14\tINF\\LBN\\3.bg", "15\tINF\\LBN\\3.bm", "16\tINF\\LBN\\3.br", "17\tINF\\LBN\\3.bs",
          "18\tINF\\LBN\\4.bs", "19\tINF\\USERNSI\\user.nsi"},
         {},
         {}},
        {{"build", "@\\tree", "@\\new.ins"},
         0,
         {"@\\new.ins: 18 files in 5 + 15 logical files, *"},
         {},
         {"new.ins"}},
        {{"build", "@\\tree", "@\\sound.ins"},
         0,
         {"@\\sound.ins: 18 files in 5 + 15 logical files, *"},
         {},
         {}},
        {{"extract", "@\\sound.ins", "@\\root"}, 0, {"@\\sound.ins: installed into @\\root"}, {}, {"root"}},
        {{"boib", "@\\b.zol"}, 0, {"@\\b.zol: shared file made"}, {}, {"b.zol"}},
        {{"demo", "@\\demo", "@\\plain.txt"}, 0, {"@\\demo: demo installation tree made"}, {}, {"demo"}},
        {{"demo", "@\\emptytree", "@\\plain.txt"}, 0, {"@\\emptytree: demo installation tree made"}, {}, {}},
    };
    // A name in this set never counts as made, which is why building over sound.ins expects an
    // empty set.
    const std::set<std::string> fixtures = Top(d);
    for (const Row& row : rows) {
        std::vector<std::string> args;
        std::string shown;
        for (const std::string& a : row.args) {
            args.push_back(At(a, d));
            // Keeps the "@" form, so a failure's trace reads like the row in the table.
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        std::vector<std::string> out, err;
        Console console;
        console.Out = [&](const std::string& line) { out.push_back(line); };
        console.Err = [&](const std::string& line) { err.push_back(line); };
        // EXPECT lets a failing row still reach the cleanup below, so its files do not spoil the
        // rows after it.
        EXPECT_EQ(Zol5Pack(args, console), row.code);
        ExpectLines(out, row.out, d, "stdout");
        ExpectLines(err, row.err, d, "stderr");
        std::set<std::string> made;
        // Only top-level names are compared: what is inside root or demo is not looked at, and
        // files added to a fixture folder such as emptytree go unnoticed.
        for (const std::string& name : Top(d))
            if (!fixtures.count(name)) made.insert(name);
        EXPECT_EQ(made, row.made);
        for (const std::string& name : made) {
            // A name may be a folder such as root or a file such as new.ins, so both removals are
            // run on it.
            RemoveTree(d + "\\" + name);
            os::DiscardFile(d + "\\" + name);
        }
        std::set<std::string> work;
        Below(temp.Path(), "", work);
        // The message is evaluated only when the check fails, and then the set has a first element
        // to dereference.
        EXPECT_TRUE(work.empty()) << *work.begin();
    }
    // The verify, list and extract that refused this package must not have altered it.
    EXPECT_EQ(ReadBytes(d + "\\big.ins"), big);
}
