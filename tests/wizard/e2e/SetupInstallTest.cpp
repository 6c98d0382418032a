// The whole setup end to end: zol5setup.exe started from its folder with a package beside it and
// driven through every page by control IDs, as a user does; then the installed tree, the
// shortcut, the started program and the exit code.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DemoTree.h"
#include "PackageBuilder.h"
#include "PackageFixture.h"
#include "Png.h"
#include "Screenshot.h"
#include "SetupRun.h"
#include "StubMarker.h"
#include "WizardWalk.h"
#include "messages/MsgIds.h"
#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "rtl/AnsiCompare.h"
#include "support/TempDir.h"
#include "wizard/DesktopLink.h"
#include "wizard/PageIds.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageInstaller.h"

using driver::Window;
using namespace page_ids;

namespace {

using Files = std::map<std::string, std::string>; // path below the root: bytes

void ReadTree(const std::string& folder, const std::string& below, Files& files) {
    std::vector<os::DirEntry> entries;
    ASSERT_TRUE(os::ListDirectory(folder, entries)) << folder;
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory)
            ReadTree(folder + "\\" + e.Name, below + "\\" + e.Name, files);
        else
            files[below + "\\" + e.Name] = ReadBytes(folder + "\\" + e.Name);
    }
}

Files TreeOf(const std::string& root) {
    Files files;
    ReadTree(root, "", files);
    return files;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    std::vector<std::string> names;
    for (const os::DirEntry& e : entries) names.push_back(e.Name);
    return names;
}

// The demo installation tree and its package, made as the demo command makes them.
struct DemoPackage {
    TempDir dir;
    std::string tree = dir / "tree";
    std::string bytes;
    DemoPackage() {
        MakeDemoTree(tree, driver::ProgramFolder() + "\\zol.exe");
        BuildPackage(tree, dir / kPackageName);
        bytes = ReadBytes(dir / kPackageName);
    }
};

// A parent folder of its own for each installation, under C:.
std::string FreshParent() {
    static int count = 0;
    std::string parent = "C:\\e2e" + std::to_string(++count) + "\\";
    EXPECT_TRUE(os::ForceDirectories(parent));
    return parent;
}

// The folder zol.exe was started in, once it has said so.
std::string StartedIn(const std::string& root) {
    std::string folder;
    driver::WaitUntil("zol.exe's marker", [&] { return !(folder = StubStartedIn(root + "\\Exe")).empty(); });
    return folder;
}

} // namespace

TEST(SetupInstall, TheDemoPackageInstallsAndTheProgramStartsInTheInstallationRoot) {
    DemoPackage demo;
    SetupRun run(demo.bytes);
    const TDestination chosen = WalkToInstall(run, FreshParent());
    CloseSettings(WaitForSettings(run));

    Window finish = run.WaitForPage(kFinishClose);
    EXPECT_EQ("Встановлення програмного комплексу ZOL-5 завершено.", finish.Control(kFinishDone).Text());
    EXPECT_EQ("zol5.example", finish.Control(kFinishSite).Text());
    finish.Control(kFinishClose).Click();
    EXPECT_EQ("Бажаєте запустити встановлену програму?", run.AnswerBox("Запит", "Так"));
    EXPECT_EQ(0u, run.Setup().WaitForExit());

    const std::string root = chosen.Root();
    EXPECT_EQ(root, StartedIn(root));
    // The tree is the package's content byte for byte, with the 17 reference copies.
    Files expected = TreeOf(demo.tree);
    const std::string inf = "\\INF", etalon = "\\INF\\ETALON";
    for (const char* name : EtalonLbnFiles) expected[etalon + name] = expected[inf + "\\LBN" + name];
    expected[etalon + "\\user.nsi"] = expected[inf + "\\USERNSI\\user.nsi"];
    for (int i = 0; i < 3; ++i)
        expected[etalon + EtalonCfgFiles[i]] = expected[std::string("\\Cfg") + EtalonCfgFiles[i]];
    Files installed = TreeOf(root);
    installed.erase("\\Exe\\zol-started.txt");
    // The settings form rewrote the settings (checked on their own); the reference copy keeps them.
    EXPECT_NE(expected["\\Cfg\\cfg.zol"], installed["\\Cfg\\cfg.zol"]);
    installed["\\Cfg\\cfg.zol"] = expected["\\Cfg\\cfg.zol"];
    EXPECT_EQ(expected.size(), installed.size());
    EXPECT_TRUE(expected == installed);
    for (const auto& [path, bytes] : expected) EXPECT_EQ(bytes, installed[path]) << path;
    EXPECT_EQ(17u, NamesIn(root + etalon).size());
    for (int i = 0; i < kInfFolderCount; ++i)
        EXPECT_TRUE(os::DirectoryExists(root + inf + InfFolderTable[i]));
    // The work files beside the setup are gone; the shortcut leads to the program.
    EXPECT_FALSE(os::FileExists(run.Folder() + "\\tmp.ins"));
    EXPECT_FALSE(os::FileExists(run.Folder() + "\\InsFl"));
    EXPECT_EQ(AnsiUpperCase(root + "\\Exe\\zol.exe"), LinkTarget(chosen.Link));
    os::DiscardFile(DesktopFolder() + chosen.Link + ".lnk");
}

// A package whose sums do not match, a wrong trailer or a package cut short as a partial download
// leaves it, stops at the error list with its one line: nothing installed, exit code 1.
TEST(SetupInstall, AWrongChecksumShowsTheErrorListOffersNoLaunchAndEndsWithCodeOne) {
    DemoPackage demo;
    std::string wrongSum = demo.bytes;
    wrongSum[wrongSum.size() - kTrailerSize] ^= 1; // the unpacked sum
    const struct Case {
        const char* what;
        std::string package;
        const char* shot;
    } cases[] = {
        {"a wrong unpacked sum", wrongSum, "errors.png"},
        {"cut in its compressed stream", demo.bytes.substr(0, demo.bytes.size() / 2), ""},
        {"cut in its trailer", demo.bytes.substr(0, demo.bytes.size() - 5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRun run(c.package);
        const TDestination chosen = WalkToInstall(run, FreshParent());

        Window errors = run.WaitForPage(kErrorList);
        EXPECT_EQ(kWizardTitle + "Помилки.", errors.Text());
        Window list = errors.Control(kErrorList);
        EXPECT_EQ(
            (std::vector<std::string>{"Файл " + run.Folder() + "\\tmp.ins має помилкову контрольну суму"}),
            list.Items());
        EXPECT_EQ(0, list.ItemIndex());
        if (*c.shot) driver::SavePng(driver::CaptureWindow(errors), driver::OutFolder() + "\\" + c.shot);
        errors.Control(kErrorExit).Click();
        EXPECT_EQ(1u, run.Setup().WaitForExit());

        EXPECT_TRUE(os::FileExists(run.Folder() + "\\tmp.ins"));
        EXPECT_TRUE(os::FileExists(run.Folder() + "\\InsFl"));
        EXPECT_TRUE(TreeOf(chosen.Root()).empty());
        EXPECT_EQ("", LinkTarget(chosen.Link));
    }
}

TEST(SetupInstall, AHostilePackageEndsWithItsMessageWritesNothingAndEndsWithCodeOne) {
    struct Case {
        const char* what;
        int section;
        // Section 0: the name of an entry naming the impostor's logical file; section 1: the entry.
        std::string entry;
    } cases[] = {
        {"a name leaving the root", 0, "..\\..\\..\\escape.txt"},
        // Windows drops the trailing dot: the impostor would silently replace the program.
        {"a name ending in a dot", 0, "zol.exe."},
        // Both sections are checked before section 0 writes its first file.
        {"a name of section 1 leaving the root", 1, "0201..\\..\\..\\escape.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::Builder b;
        b.WithReferenceFiles().Add(0, 3, "zol.exe", "program").Add(1, 2, "data.dat", "data");
        const std::string entry =
            c.section == 0 ? "0" + std::to_string(b.Raw(0, fixture::FileStream("impostor"))) + "03" + c.entry
                           : c.entry;
        b.Entry(c.section, entry);
        SetupRun run(b.Bytes());
        const std::string parent = FreshParent();
        const TDestination chosen = WalkToInstall(run, parent);

        const std::string message = run.AnswerMessageWindow(kErrorWindowCaption, msg_ids::kWatchExit);
        EXPECT_NE(std::string::npos, message.find("\"" + entry + "\"")) << message;
        EXPECT_EQ(1u, run.Setup().WaitForExit());
        EXPECT_EQ((std::vector<std::string>{chosen.Folder}), NamesIn(parent));
        EXPECT_FALSE(os::FileExists("C:\\escape.txt"));
        EXPECT_TRUE(TreeOf(chosen.Root()).empty()) << "no file is written";
        EXPECT_EQ("", LinkTarget(chosen.Link));
    }
}

// A package whose compound file was cut short before it was packed, or holds a record running past
// its end, inflates whole and its sums match: the setup ends with the message naming the unpacked
// file, writes no file and reports nothing done, wherever the cut lies.
TEST(SetupInstall, AnUnpackedPackageCutShortEndsWithItsMessageWritesNothingAndEndsWithCodeOne) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", "program").Add(1, 2, "last.dat", "last");
    const std::string compound = b.Compound();
    const uint32_t last = b.LogFiles(0) + b.LogFiles(1) - 1;
    const size_t lastStart = static_cast<unsigned char>(compound[8 + 8 * last]) |
                             static_cast<unsigned char>(compound[9 + 8 * last]) << 8;
    const struct Case {
        const char* what;
        std::string compound;
    } cases[] = {
        {"cut in the directory", compound.substr(0, 20)},
        {"cut in a reference file", compound.substr(0, lastStart / 2)},
        {"cut before the last file", compound.substr(0, lastStart)},
        {"cut in the last end record", compound.substr(0, compound.size() - 1)},
        {"the last file's data record running past the end",
         fixture::WithLength(compound, static_cast<int>(last), 20000)},
        {"the last file's data record above the longest, stepped over past the end",
         fixture::WithLength(compound, static_cast<int>(last), 30000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRun run(fixture::Package(c.compound, b.LogFiles(0), b.LogFiles(1), b.FileCount()));
        const TDestination chosen = WalkToInstall(run, FreshParent());
        const std::string message = run.AnswerMessageWindow(kErrorWindowCaption, msg_ids::kWatchExit);
        EXPECT_NE(std::string::npos, message.find(run.Folder() + "\\InsFl")) << message;
        EXPECT_EQ(1u, run.Setup().WaitForExit());
        EXPECT_TRUE(TreeOf(chosen.Root()).empty()) << "no file is written";
        EXPECT_EQ("", LinkTarget(chosen.Link));
    }
}

// Errors of the install show in the message window by their number: the whole text of the
// message with its parameters in their places, a Windows error's system text on a line of its own.
TEST(SetupInstall, AnErrorOfTheInstallShowsItsWholeMessageAndEndsWithCodeOne) {
    fixture::Builder loop;
    const int broken = loop.Raw(0, fixture::FileStream(std::string(10000, 'b'), 1000));
    loop.Entry(0, "0" + std::to_string(broken) + "00broken.dat");
    int32_t link = 0;
    const std::string loopPackage = fixture::Package(fixture::WithLink(loop.Compound(), broken, -1, &link),
                                                     loop.LogFiles(0), loop.LogFiles(1), loop.FileCount());

    fixture::Builder blocked; // a file named like a folder of the tree cannot be created
    blocked.Add(0, 0, "INF", "in the way");

    struct Case {
        const char* what;
        std::string package;
        std::function<std::string(const SetupRun&, const TDestination&)> expected;
        const char* shot;
    };
    const Case cases[] = {
        {"a link loop in the unpacked package", loopPackage,
         [&](const SetupRun& run, const TDestination&) {
             return "У файлi " + run.Folder() + "\\InsFl неправильно задана адреса наступного запису " +
                    std::to_string(link);
         },
         "error-link-loop.png"},
        {"a Windows error", blocked.Bytes(),
         [](const SetupRun&, const TDestination& chosen) { return chosen.Root() + "\\INF#("; },
         "error-windows.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRun run(c.package);
        const TDestination chosen = WalkToInstall(run, FreshParent());
        const std::string message = run.AnswerMessageWindow(kErrorWindowCaption, msg_ids::kWatchExit, c.shot);
        const std::string expected = c.expected(run, chosen);
        EXPECT_EQ(expected, message.substr(0, expected.size()));
        EXPECT_EQ(1u, run.Setup().WaitForExit());
        EXPECT_EQ("", LinkTarget(chosen.Link));
    }
}

// The destination page's edits scroll: a deep parent folder, a program-folder name and a shortcut
// name, each typed longer than its box through the focus a click gives the box, are taken whole, and
// the setup installs there.
TEST(SetupInstall, APathAndNamesTypedLongerThanTheirBoxesAreTakenWholeAndInstalledThere) {
    DemoPackage demo;
    SetupRun run(demo.bytes);
    const std::string parent = FreshParent() +
                               "Кошторисна_документація_підприємства\\Відділ_кошторисів_міста_Київ_2024\\"
                               "Третій_рівень_вкладених_тек\\";
    ASSERT_TRUE(os::ForceDirectories(parent));
    const TDestination typed{parent, "Estimates_Department_Kyiv_2024_Quarter_3",
                             "Кошторисна програма ZOL-5 від відділу кошторисів"};
    Window page = WalkToDestination(run);
    const std::vector<Window> edits = DestinationEdits(page);
    const std::string texts[] = {typed.Parent, typed.Folder, typed.Link};
    for (size_t i = 0; i < edits.size(); ++i) {
        const Window& edit = edits[i];
        SCOPED_TRACE(texts[i]);
        edit.ClickAt(edit.ClientRect().Width() - 2, edit.ClientRect().Height() / 2);
        driver::WaitUntil("the edit to take the focus", [&] { return run.Setup().Focused() == edit; });
        const Window focus = run.Setup().Focused();
        focus.Key(VK_END);
        focus.Type(std::string(edit.Text().size(), '\b'));
        focus.Type(texts[i]);
        edit.WaitForText(texts[i]);
    }
    const TDestination chosen = DestinationOf(page);
    EXPECT_EQ(typed.Root(), chosen.Root());
    EXPECT_EQ(typed.Link, chosen.Link);
    page.ControlByText("ZolBUTTON", "Далi").Click();
    page.WaitUntilGone();
    CloseSettings(WaitForSettings(run));
    run.WaitForPage(kFinishClose).Control(kFinishClose).Click();
    EXPECT_EQ("Бажаєте запустити встановлену програму?", run.AnswerBox("Запит", "Так"));
    EXPECT_EQ(0u, run.Setup().WaitForExit());

    const std::string root = typed.Root();
    EXPECT_EQ(root, StartedIn(root));
    EXPECT_EQ(ReadBytes(demo.tree + "\\Exe\\zol.exe"), ReadBytes(root + "\\Exe\\zol.exe"));
    EXPECT_EQ(AnsiUpperCase(root + "\\Exe\\zol.exe"), LinkTarget(typed.Link));
    os::DiscardFile(DesktopFolder() + typed.Link + ".lnk");
}
