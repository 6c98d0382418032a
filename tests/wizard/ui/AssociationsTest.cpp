// The program the system associates with an extension, found and started: the stub program
// zol.exe, copied and registered as the viewer of ".rtf" for the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StubMarker.h"
#include "UiHelpers.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "recfile/Aliases.h"
#include "recfile/DocTypes.h"
#include "recfile/FileServices.h"
#include "recfile/IOPath.h"
#include "recfile/TempFiles.h"
#include "recfile/WFile.h"
#include "rtl/AnsiCompare.h"
#include "support/FolderNames.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"
#include "wizard/WizardGlobals.h"

namespace {

// Creates the key under HKEY_CLASSES_ROOT if it is absent and sets its unnamed value. A failed
// ASSERT_EQ leaves only this function, so the caller carries on with the failure recorded.
void SetDefault(const std::wstring& key, const std::wstring& value) {
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &h, nullptr));
    // The size is in bytes and counts the closing null: ".rtf" gives (4 + 1) * 2 = 10.
    RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}

// The default value of a key, or none.
bool GetDefault(const std::wstring& key, std::wstring& value) {
    wchar_t buffer[512];
    // RegQueryValueW takes and gives the size in bytes, so this is 1024 for the 512 characters.
    LONG size = sizeof buffer;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), buffer, &size) != ERROR_SUCCESS) return false;
    value = buffer;
    return true;
}

// Registers program as the opener of ext for the test's lifetime; what was there before comes back.
class Association {
public:
    // The old value is read before it is overwritten, since the destructor needs it. The extension
    // points to the class "ZolTest.Viewer", whose open command quotes both the program and "%1" so
    // that paths with spaces stay whole.
    Association(const std::wstring& ext, const std::string& program) : ext_(ext) {
        had_ = GetDefault(ext, before_);
        SetDefault(ext, L"ZolTest.Viewer");
        SetDefault(L"ZolTest.Viewer\\shell\\open\\command", L"\"" + os::Wide(program) + L"\" \"%1\"");
    }
    // An extension that had a value gets it back; one that had none loses its whole key. The
    // test's own class goes in both cases.
    ~Association() {
        if (had_)
            SetDefault(ext_, before_);
        else
            RegDeleteTreeW(HKEY_CLASSES_ROOT, ext_.c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ZolTest.Viewer");
    }
    // A copy would undo the same registration a second time.
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

private:
    std::wstring ext_, before_;
    bool had_ = false;
};

class Associations : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_TRUE(os::MakeFolder(dir / "viewer"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // viewer.
        ASSERT_TRUE(os::CopyFileTo(ExeFolder() + "zol.exe", Viewer(), false))
            << "zol.exe (tools/zolstub) must lie beside the test program";
        EXPECT_TRUE(os::MakeFolder(dir / "temp"));
    }
    std::string Viewer() const { return dir / "viewer" + "\\viewer.exe"; }

    TempDir dir;
    // Declared after dir because it is built from it, and so destroyed before it.
    TempFolderScope temp{dir / "temp"};
};

} // namespace

TEST_F(Associations, FindAssocExeGivesTheRegisteredProgramAndRemovesItsProbe) {
    std::string program;
    // Nothing is registered for this extension, so the result is an empty name.
    FindAssocExe(".zolnone", &program);
    EXPECT_EQ("", program);
    {
        Association viewer(L".zoltest", Viewer());
        FindAssocExe(".zoltest", &program);
    }
    // Zero means equal; the comparison ignores case, so a path returned in another case still
    // passes.
    EXPECT_EQ(0, AnsiCompareText(Viewer(), program)) << program;
    EXPECT_TRUE(Names(dir / "temp").empty());
}

TEST_F(Associations, OpenRtfFileStartsTheViewer) {
    RecordingPrompt prompt;
    WriteBytes(dir / "report.rtf", "{\\rtf1 }");
    {
        Association viewer(L".rtf", Viewer());
        OpenRtfFile(dir / "report.rtf");
    }
    EXPECT_TRUE(prompt.shown.empty());
    // The viewer runs as a process of its own, so its start is waited for. The marker is looked
    // for in the viewer's folder.
    EXPECT_TRUE(WaitFor([&] { return !StubStartedIn(dir / "viewer").empty(); }));
    EXPECT_TRUE(Names(dir / "temp").empty());
}

TEST_F(Associations, OpenRtfFileReportsAViewerThatCannotStart) {
    RecordingPrompt prompt;
    // The registered program exists but holds plain text, so the failure comes from starting it,
    // not from finding it.
    const std::string broken = dir / "viewer" + "\\broken.exe";
    WriteBytes(broken, "not a program");
    {
        Association viewer(L".rtf", broken);
        OpenRtfFile(dir / "report.rtf");
    }
    ASSERT_EQ(1u, prompt.shown.size());
    EXPECT_EQ(412, prompt.shown[0].MsgNo);
    const std::string& params = prompt.shown[0].Params;
    // The file name is the last of the parts separated by "|": "a|b" gives "b". Without a
    // separator, npos + 1 wraps to 0 and the whole string is compared.
    EXPECT_EQ(dir / "report.rtf", params.substr(params.rfind('|') + 1));
}

// With the package's work file open, the word processor kept in the package paths opens the file,
// whatever the system associates with ".rtf".
TEST_F(Associations, OpenRtfFileStartsTheWordProcessorOfThePackagePaths) {
    for (const char* alias : {"DATA", "BXSM", "IDU", "ACIM", "USR"}) {
        EXPECT_TRUE(os::MakeFolder(dir / alias));
        AddAlias(alias, dir / alias);
    }
    CreateCompoundFile(dir / "work.zol", 20, nullptr);
    const std::unique_ptr<WFile> work = WFile::Create(dir / "work.zol");
    // WorkFile only borrows the pointer; work owns the object. It is therefore cleared below,
    // before work is destroyed at the end of the test.
    WorkFile = work.get();
    TIOPath::FirstLoad = true;
    RecordingPrompt prompt;
    WriteBytes(dir / "report.rtf", "{\\rtf1 }");
    const std::string broken = dir / "viewer" + "\\broken.exe";
    WriteBytes(broken, "not a program");
    {
        // The path kept in the package is the working viewer, while ".rtf" is registered to the
        // broken program. Had OpenRtfFile used the association, the prompt would have recorded a
        // message, as in the test above, and no marker would appear.
        TIOPath().SetPath(41, Viewer());
        Association viewer(L".rtf", broken);
        OpenRtfFile(dir / "report.rtf");
    }
    WorkFile = nullptr;
    // The aliases added above are global and point into this test's folder, so they are dropped
    // before the folder goes.
    FreeAliasLists();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(WaitFor([&] { return !StubStartedIn(dir / "viewer").empty(); }));
}
