/*
 * Exercises the shortcut functions on the real desktop folder, with the shortcuts' targets in a
 * temporary folder. The fixture looks up the desktop and writes two target files before each test,
 * then deletes the link files by name afterwards, so a test that creates a link under a new name
 * must add it to the list in TearDown. ReadLink loads a saved file through the shell's own link
 * object, which checks the written fields independently of LinkTarget.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "os/win32/Wide.h"
#include "rtl/AnsiCompare.h"
#include "support/TempDir.h"
#include "wizard/ComHelpers.h"
#include "wizard/DesktopLink.h"

namespace {

// What a saved shortcut holds, read back through the shell.
struct LinkFields {
    std::string description, arguments, workingFolder;
    int showCommand = 0;
};

LinkFields ReadLink(const std::string& file) {
    LinkFields f;
    // Declared before the two interface references, so it is destroyed after them.
    TComInit com;
    TComRef<IShellLinkW> link;
    EXPECT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())));
    TComRef<IPersistFile> persist;
    EXPECT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.Out())));
    EXPECT_TRUE(SUCCEEDED(persist->Load(os::Wide(file).c_str(), STGM_READ)));
    wchar_t buffer[MAX_PATH] = {};
    link->GetDescription(buffer, MAX_PATH);
    f.description = os::Narrow(buffer);
    // Emptied before each further read, so a call that fills nothing in gives an empty field and
    // not the previous one's text.
    buffer[0] = 0;
    link->GetArguments(buffer, MAX_PATH);
    f.arguments = os::Narrow(buffer);
    buffer[0] = 0;
    link->GetWorkingDirectory(buffer, MAX_PATH);
    f.workingFolder = os::Narrow(buffer);
    link->GetShowCmd(&f.showCommand);
    return f;
}

int LinkFilesNamed(const std::string& folder, const std::string& name) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries));
    int n = 0;
    // Counts matches without regard to case, so a second file differing only in case would show up
    // as 2.
    for (const auto& e : entries) n += AnsiUpperCase(e.Name) == AnsiUpperCase(name);
    return n;
}

class DesktopLinks : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = DesktopFolder();
        ASSERT_FALSE(desktop.empty());
        EXPECT_TRUE(os::ForceDirectories(dir / "Prog\\Exe"));
        EXPECT_TRUE(os::ForceDirectories(dir / "Інша"));
        WriteBytes(target, "MZ");
        WriteBytes(other, "MZ");
    }
    void TearDown() override {
        for (const char* name : {"ZOL5_3110.lnk", "Ярлик ZOL.lnk", "Broken.lnk"})
            os::DiscardFile(desktop + name);
    }

    TempDir dir;
    std::string desktop;
    // Both paths are built from dir, which must therefore stay declared above them.
    const std::string target = dir / "Prog\\Exe\\zol.exe";
    const std::string other = dir / "Інша\\zol.exe";
};

} // namespace

TEST_F(DesktopLinks, TheDesktopIsAnExistingFolder) {
    EXPECT_EQ('\\', desktop.back());
    EXPECT_TRUE(os::DirectoryExists(desktop));
    // Starts as true to prove that success clears the flag, not merely leaves it alone.
    bool failed = true;
    EXPECT_EQ(desktop, DesktopFolder(failed));
    EXPECT_FALSE(failed);
    // A current system has no legacy desktop folder: the shell names it.
    bool legacyFailed = false;
    if (WindowsDesktopFolder(legacyFailed).empty()) {
        EXPECT_TRUE(legacyFailed);
        EXPECT_EQ(desktop, ShellDesktopFolder(failed));
        EXPECT_FALSE(failed);
    }
}

TEST_F(DesktopLinks, ALegacyDesktopInTheWindowsFolderComesFirst) {
    bool failed = false;
    ASSERT_TRUE(WindowsDesktopFolder(failed).empty()) << "the machine has a legacy desktop";
    // Needs the right to create a folder inside the Windows folder. It has to be removed again
    // within the test, because DesktopFolder prefers it for as long as it exists.
    const std::string legacy = os::WindowsFolder() + "\\Робочий стіл";
    ASSERT_TRUE(os::MakeFolder(legacy));
    EXPECT_EQ(legacy + "\\", WindowsDesktopFolder(failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(legacy + "\\", DesktopFolder());
    EXPECT_TRUE(os::RemoveFolder(legacy));
    EXPECT_EQ(desktop, DesktopFolder());
}

TEST_F(DesktopLinks, CreatesFindsAndReadsAShortcut) {
    EXPECT_FALSE(LinkExists("ZOL5_3110"));
    EXPECT_EQ("", LinkTarget("ZOL5_3110"));

    ASSERT_TRUE(CreateDesktopLink(target, "ZOL5_3110", dir / "Prog\\Exe"));
    for (const char* name : {"ZOL5_3110", "zol5_3110", "Zol5_3110"}) EXPECT_TRUE(LinkExists(name)) << name;
    // A name that is only the beginning of an existing one must not match.
    EXPECT_FALSE(LinkExists("ZOL5_311"));
    // LinkTarget gives the path in upper case, so the expected path is converted as well.
    EXPECT_EQ(AnsiUpperCase(target), LinkTarget("zol5_3110"));

    const LinkFields f = ReadLink(desktop + "ZOL5_3110.lnk");
    EXPECT_EQ("ZOL5_3110", f.description);
    EXPECT_EQ("", f.arguments);
    EXPECT_EQ(dir / "Prog\\Exe", f.workingFolder);
    // The file keeps only normal, maximised and minimised; SW_SHOW reads back as normal.
    EXPECT_EQ(SW_SHOWNORMAL, f.showCommand);
}

TEST_F(DesktopLinks, ASecondShortcutOfTheNameReplacesTheFirst) {
    ASSERT_TRUE(CreateDesktopLink(target, "Ярлик ZOL", dir.Path()));
    // The name differs only in the case of its letters, Cyrillic ones included, and still has to
    // end up as one file, now with the second target.
    ASSERT_TRUE(CreateDesktopLink(other, "ЯРЛИК zol", dir.Path()));
    EXPECT_EQ(1, LinkFilesNamed(desktop, "Ярлик ZOL.lnk"));
    EXPECT_TRUE(LinkExists("ярлик zol"));
    EXPECT_EQ(AnsiUpperCase(other), LinkTarget("Ярлик ZOL"));
}

TEST_F(DesktopLinks, AFileThatIsNoShortcutHasNoTarget) {
    WriteBytes(desktop + "Broken.lnk", "not a shortcut");
    // LinkExists goes by the file name alone, while LinkTarget has to read the contents and
    // answers with an empty string when it cannot.
    EXPECT_TRUE(LinkExists("broken"));
    EXPECT_EQ("", LinkTarget("Broken"));
}

TEST_F(DesktopLinks, ASaveIntoAMissingFolderFails) {
    EXPECT_FALSE(CreateShellLink(target, dir.Path(), os::Wide(dir / "missing\\x.lnk"), "", "x"));
    EXPECT_FALSE(os::FileExists(dir / "missing\\x.lnk"));
}
