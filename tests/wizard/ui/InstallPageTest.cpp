// The install page driven as a user meets it: the setup runs from a stand-in of the destination
// page straight into the install page, with a package beside the program, and the windows that
// follow are answered by the autopilot.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "PackageFixture.h"
#include "Png.h"
#include "Screenshot.h"
#include "StubMarker.h"
#include "UiHelpers.h"
#include "Window.h"
#include "messages/TextLang.h"
#include "os/FileSystem.h"
#include "os/Process.h"
#include "rtl/AnsiCompare.h"
#include "support/TempDir.h"
#include "wizard/Ctl.h"
#include "wizard/DesktopLink.h"
#include "wizard/InstallPage.h"
#include "wizard/PageFactory.h"
#include "wizard/WizardGlobals.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

const std::string kTitle = "Встановлення ZOL-5 (3.11.0). ";
const std::string kLink = "ZOL5_UITEST";

using Files = std::map<std::string, std::string>; // path below the root: bytes

void ReadTree(const std::string& folder, const std::string& below, Files& files) {
    std::vector<os::DirEntry> entries;
    ASSERT_TRUE(os::ListDirectory(folder, entries)) << folder;
    for (const os::DirEntry& e : entries) {
        const std::string path = below + "\\" + e.Name;
        if (e.IsDirectory)
            ReadTree(folder + "\\" + e.Name, path, files);
        else
            files[path] = ReadBytes(folder + "\\" + e.Name);
    }
}

Files TreeOf(const std::string& root) {
    Files files;
    ReadTree(root, "", files);
    return files;
}

// The program the packages carry: writes where it was started into a marker beside itself.
std::string ZolStub() {
    const std::string path = ExeFolder() + "zol.exe";
    EXPECT_TRUE(os::FileExists(path)) << "zol.exe (tools/zolstub) must lie beside the test program: "
                                         "ZOL_WINE_FILES=build/win64/tools/zolstub/zol.exe";
    return os::FileExists(path) ? ReadBytes(path) : std::string();
}

// The folder a started zol.exe says it was started in, once it has said so and ended: until then
// it holds its image and the root, which the next case makes afresh.
std::string StartedIn(const std::string& root) {
    std::string folder;
    if (!WaitFor([&] { return !(folder = StubStartedIn(root + "\\Exe")).empty(); }, 15))
        ADD_FAILURE() << "zol.exe wrote no marker in " << root << "\\Exe and "
                      << (ProgramRunsFrom(root + "\\Exe")
                              ? "still runs"
                              : "does not run: it did not start or ended without writing");
    EXPECT_TRUE(WaitFor([&] { return !ProgramRunsFrom(root + "\\Exe"); }, 15)) << "zol.exe has not ended";
    return folder;
}

// The destination page's Next: on to the install page.
class TDestinationStandIn : public TForm {
public:
    TDestinationStandIn() : TForm(nullptr) {
        Tag = 1;
        OnShow = [this](TObject*) {
            Later([this] {
                WizardPage = 5;
                ModalResult = mrOk;
            });
        };
    }
};

// The install page with a user who tries to close it as soon as it shows, and a record of what
// the page looked like each time it let messages through.
class TWatchedInstallPage : public TFrm_5_Install {
public:
    struct Look {
        std::string status;
        int total, totalMax;
        TModalResult result;
        bool visible;
    };
    static inline std::vector<Look> looks;
    static inline std::vector<bool> closeAnswers;
    static inline std::string caption;

    TWatchedInstallPage() : TFrm_5_Install(nullptr) {
        OnShow = [this, show = OnShow](TObject* Sender) {
            show(Sender);
            caption = Caption();
            PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        };
    }

    void ProcessMessages() override {
        if (!wrapped_) {
            wrapped_ = true;
            OnCloseQuery = [query = OnCloseQuery](TObject* Sender, bool& CanClose) {
                query(Sender, CanClose);
                closeAnswers.push_back(CanClose);
            };
        }
        TFrm_5_Install::ProcessMessages();
        if (PBTotal->Max() > 0 && PBTotal->Position() == PBTotal->Max() / 2)
            driver::SavePng(driver::CaptureWindow(driver::Window(Handle())),
                            driver::OutFolder() + "\\install-page.png");
        looks.push_back({LblProcF->Caption(), PBTotal->Position(), PBTotal->Max(), ModalResult, Visible()});
    }

private:
    bool wrapped_ = false;
};

// The install page with a user who tries to close it once the package is being unpacked, and a
// record of the status shown when each close was answered and of the bar's position at each turn.
class TCheckWatchedInstallPage : public TFrm_5_Install {
public:
    static inline std::vector<std::string> answeredDuring;
    // The unpacking bar's position at each turn before the first file.
    static inline std::vector<int> checkingTurns;
    static inline bool closeAsked = false;

    TCheckWatchedInstallPage() : TFrm_5_Install(nullptr) {}

    void ProcessMessages() override {
        if (!wrapped_) {
            wrapped_ = true;
            OnCloseQuery = [this, query = OnCloseQuery](TObject* Sender, bool& CanClose) {
                query(Sender, CanClose);
                answeredDuring.push_back(LblProcF->Caption());
            };
        }
        TFrm_5_Install::ProcessMessages();
        if (LblProcF->Caption().empty() && PBTotal->Position() == 0) {
            checkingTurns.push_back(PB->Position());
            if (checkingTurns.size() == 3) // the page as it is painted while the package is checked
                driver::SavePng(driver::CaptureWindow(driver::Window(Handle())),
                                driver::OutFolder() + "\\install-checking.png");
            if (!closeAsked) {
                closeAsked = true;
                PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            }
        }
    }

private:
    bool wrapped_ = false;
};

// The install page meeting a fault of no known kind (no std::exception) while the last system error
// is an unrelated one.
class TForeignFaultInstallPage : public TFrm_5_Install {
public:
    struct ForeignFault {};
    TForeignFaultInstallPage() : TFrm_5_Install(nullptr) {}
    void ProcessMessages() override {
        SetLastError(ERROR_ACCESS_DENIED);
        throw ForeignFault{};
    }
};

class InstallPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        savedFolder_ = os::CurrentFolder();
        WizardTitle = kTitle;
        LegalNoticeText = "© ZOL-5, 2003-2026";
        LinkName = kLink;
        // The destination page leaves the root created and empty.
        InstallRoot = dir_ / "ZOL5_3110";
        ASSERT_TRUE(os::MakeFolder(InstallRoot));
        WizardPage = 0;
        PageResultOk = true;
        WizardFatal = false;
        LaunchAfterInstall = false;
        TextLangIndex = 0;
        TWatchedInstallPage::looks.clear();
        TWatchedInstallPage::closeAnswers.clear();
    }
    void TearDown() override {
        for (const char* name : {"zol5_3110.ins", "tmp.ins", "InsFl"}) os::DiscardFile(ExeFolder() + name);
        os::DiscardFile(DesktopFolder() + kLink + ".lnk");
        EXPECT_TRUE(os::SetCurrentFolder(savedFolder_));
        RemoveTree(InstallRoot);
        EXPECT_FALSE(os::DirectoryExists(InstallRoot)) << "still held: " << InstallRoot;
        for (int page : {1, 5}) RegisterPageForm(page, nullptr);
        TextLangIndex = 1;
        ResetApplication();
    }

    // The setup with the package beside it, from the destination page's Next to its end, on the
    // install page installPage makes (the setup's own when none is given); returns the exit code.
    int RunSetupWith(const std::string& package, const TPageFactory& installPage = nullptr) {
        WriteBytes(ExeFolder() + "zol5_3110.ins", package);
        RegisterPageForm(1, [] { return std::make_unique<TDestinationStandIn>(); });
        if (installPage)
            RegisterPageForm(5, installPage);
        else
            RegisterPageClass<TFrm_5_Install>(5);
        const int code = RunWizard();
        EXPECT_TRUE(Application.Terminated());
        return code;
    }

    std::vector<std::string> Outside() const {
        std::vector<os::DirEntry> entries;
        EXPECT_TRUE(os::ListDirectory(dir_.Path(), entries));
        std::vector<std::string> names;
        for (const os::DirEntry& e : entries) names.push_back(e.Name);
        return names;
    }

    TempDir dir_;
    std::string savedFolder_;
};

struct PackageFile {
    int section, folder;
    std::string name, below, content;
};

} // namespace

TEST_F(InstallPageTest, InstallsTheTreeRefusingToCloseThenFinishesAndStartsTheProgram) {
    const std::vector<PackageFile> table = {
        {0, 0, "readme.txt", "\\readme.txt", "at the root"},
        {0, 3, "zol.exe", "\\Exe\\zol.exe", ZolStub()},
        {0, 2, "Довідка.doc", "\\Doc\\Довідка.doc", ""},
        {1, 1, "base.dat", "\\INF\\Base\\base.dat", std::string(300000, '\0') + "end"},
        {1, 26, "auto.sav", "\\INF\\AUTOSAVE\\auto.sav", "autosave"},
        {1, 7, "deep.txt", "\\INF\\EXAMPLE\\deep.txt", "in the example folder"},
    };
    // The package's settings: the zoom "125 %", an earlier installation's root as string 8.
    std::string block(1492, '\0');
    block[0x9D] = 3;
    const std::string cfg = fixture::CfgBytes(block, {"", "", "", "", "", "", "", "", "E:\\ZOL5"});
    const std::string userNsi = fixture::UserNsiBytes(256);
    fixture::Builder b;
    b.WithSettingsFiles(cfg, userNsi);
    for (const PackageFile& f : table) b.Add(f.section, f.folder, f.name, f.content);

    Autopilot pilot({/*LaunchYes=*/true, /*FinishByCloseBox=*/true, /*Shots=*/"install"});
    EXPECT_EQ(0, RunSetupWith(b.Bytes(), [] { return std::make_unique<TWatchedInstallPage>(); }));
    const AutopilotSeen& seen = pilot.Seen();

    // The page, and the close it refused while it worked.
    EXPECT_EQ(kTitle + "Виконання встановлення", TWatchedInstallPage::caption);
    ASSERT_FALSE(TWatchedInstallPage::looks.empty());
    EXPECT_EQ("Перевірка", TWatchedInstallPage::looks.front().status);
    EXPECT_EQ((std::vector<bool>{false}), TWatchedInstallPage::closeAnswers);
    for (const auto& look : TWatchedInstallPage::looks) {
        EXPECT_EQ(mrNone, look.result);
        EXPECT_TRUE(look.visible);
    }
    const auto& last = TWatchedInstallPage::looks.back();
    EXPECT_EQ(static_cast<int>(b.FileCount()), last.totalMax);
    EXPECT_EQ(last.totalMax, last.total);
    EXPECT_EQ("deep.txt", last.status);

    // The tree: every file of the package, byte for byte, and the 17 reference copies.
    Files expected;
    for (const PackageFile& f : table) expected[f.below] = f.content;
    for (const char* name : EtalonLbnFiles) {
        expected[std::string("\\INF\\LBN") + name] = std::string("list ") + (name + 1);
        expected[std::string("\\INF\\ETALON") + name] = std::string("list ") + (name + 1);
    }
    expected["\\INF\\USERNSI\\user.nsi"] = expected["\\INF\\ETALON\\user.nsi"] = userNsi;
    for (int i = 1; i < 3; ++i) {
        const std::string name = EtalonCfgFiles[i];
        expected["\\Cfg" + name] = expected["\\INF\\ETALON" + name] = "config " + name.substr(1);
    }
    // The reference copy keeps the package's settings; the settings form rewrote the installed ones.
    expected["\\INF\\ETALON\\cfg.zol"] = cfg;
    expected["\\Cfg\\boib.zol"] = fixture::BoibBytes();
    // The started program holds its marker unshared until it has written it: the tree is read once
    // it has.
    const std::string startedIn = StartedIn(InstallRoot);
    Files installed = TreeOf(InstallRoot);
    installed.erase("\\Exe\\zol-started.txt");
    const std::string written = installed["\\Cfg\\cfg.zol"];
    installed.erase("\\Cfg\\cfg.zol");
    EXPECT_EQ(expected, installed);
    ASSERT_GE(written.size(), 1492u);
    EXPECT_EQ(3, written[0x9D]);
    EXPECT_EQ(19, written[0xB7]);
    EXPECT_EQ(5, written[0xE4]);
    // String 8 is the new root: the eight strings before it are empty.
    EXPECT_EQ(std::string(16, '\0') + static_cast<char>(InstallRoot.size()) + '\0' + InstallRoot,
              written.substr(1492, 18 + InstallRoot.size()));
    for (int i = 0; i < kInfFolderCount; ++i)
        EXPECT_TRUE(os::DirectoryExists(InstallRoot + "\\INF" + InfFolderTable[i]));
    EXPECT_FALSE(os::FileExists(ExeFolder() + "tmp.ins"));
    EXPECT_FALSE(os::FileExists(ExeFolder() + "InsFl"));

    // What followed: no error, the shortcut, the finish page, the question and the start.
    EXPECT_EQ(0, seen.Failures) << seen.Failure;
    EXPECT_TRUE(seen.ErrorLines.empty());
    EXPECT_EQ(1, seen.SettingsForms);
    EXPECT_EQ(AnsiUpperCase(InstallRoot + "\\Exe\\zol.exe"), LinkTarget(kLink));
    EXPECT_EQ(1, seen.FinishPages);
    EXPECT_FALSE(seen.FinishMinimised);
    EXPECT_EQ(1, seen.Questions);
    EXPECT_EQ("Бажаєте запустити встановлену програму?", seen.Question);
    EXPECT_TRUE(LaunchAfterInstall);
    EXPECT_FALSE(WizardFatal);
    EXPECT_EQ(InstallRoot, startedIn);
}

TEST_F(InstallPageTest, AWrongChecksumShowsTheErrorListWithOneLineAndKeepsTheWorkFiles) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", "program");
    std::string package = b.Bytes();
    package[package.size() - kTrailerSize + 8] ^= 1; // the packed sum

    Autopilot pilot({true, true, "checksum"});
    EXPECT_EQ(1, RunSetupWith(package));
    const AutopilotSeen& seen = pilot.Seen();
    EXPECT_EQ(kTitle + "Помилки.", seen.ErrorCaption);
    EXPECT_EQ((std::vector<std::string>{"Файл " + ExeFolder() + "tmp.ins має помилкову контрольну суму"}),
              seen.ErrorLines);
    EXPECT_EQ(0, seen.ErrorIndex);
    EXPECT_TRUE(os::FileExists(ExeFolder() + "tmp.ins"));
    EXPECT_TRUE(os::FileExists(ExeFolder() + "InsFl"));
    // Nothing installed, nothing offered.
    EXPECT_TRUE(TreeOf(InstallRoot).empty());
    EXPECT_EQ(0, seen.Failures) << seen.Failure;
    EXPECT_EQ(0, seen.FinishPages);
    EXPECT_EQ(0, seen.Questions);
    EXPECT_EQ("", LinkTarget(kLink));
    EXPECT_TRUE(WizardFatal);
}

TEST_F(InstallPageTest, AHostilePackageEndsWithItsMessageAndWritesNothingOutsideTheRoot) {
    struct Case {
        int section;
        std::string entry;
    };
    const Case cases[] = {
        {1, "0201..\\..\\escape.txt"},
        {0, "0100..\\escape.txt"},
        {0, "0103C:\\escape.txt"},
        {1, "0227escape.txt"}, // a folder the setup does not create
        {1, "0203CON.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TearDown();
        SetUp();
        fixture::Builder b;
        b.WithReferenceFiles()
            .Add(0, 3, "zol.exe", "program")
            .Add(1, 2, "data.dat", "data")
            .Entry(c.section, c.entry);
        Autopilot pilot({true, true, "hostile"});
        EXPECT_EQ(1, RunSetupWith(b.Bytes()));
        const AutopilotSeen& seen = pilot.Seen();
        EXPECT_EQ(1, seen.Failures);
        EXPECT_NE(std::string::npos, seen.Failure.find("\"" + c.entry + "\"")) << seen.Failure;
        EXPECT_EQ((std::vector<std::string>{"ZOL5_3110"}), Outside());
        for (const auto& [path, bytes] : TreeOf(InstallRoot))
            EXPECT_EQ(std::string::npos, path.find("escape")) << path;
        EXPECT_FALSE(os::FileExists("C:\\escape.txt"));
        EXPECT_EQ(0, seen.FinishPages);
        EXPECT_EQ(0, seen.Questions);
        EXPECT_TRUE(seen.ErrorLines.empty());
        EXPECT_TRUE(WizardFatal);
    }
}

TEST_F(InstallPageTest, TheLaunchIsOfferedOnlyAfterASoundInstallWithTheProgramInPlace) {
    struct Case {
        const char* name;
        bool fatal, finished, program, yes;
        int questions;
        bool started;
    };
    const Case cases[] = {
        {"yes", false, true, true, true, 1, true},
        {"no", false, true, true, false, 1, false},
        {"after a fatal error", true, true, true, true, 0, false},
        {"finish page not closed", false, false, true, true, 0, false},
        {"no program", false, true, false, true, 0, false},
    };
    const std::string stub = ZolStub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(os::ForceDirectories(InstallRoot + "\\Exe"));
        if (c.program) WriteBytes(InstallRoot + "\\Exe\\zol.exe", stub);
        WizardFatal = c.fatal;
        LaunchAfterInstall = c.finished;
        const std::string before = os::CurrentFolder();
        Autopilot pilot({c.yes, true, ""});
        TFrm_5_Install page(nullptr);
        page.OfferLaunch();
        EXPECT_EQ(c.questions, pilot.Seen().Questions);
        // The program starts in the installation root, which the setup makes its own folder.
        EXPECT_EQ(c.started ? InstallRoot : before, os::CurrentFolder());
        if (c.started) {
            EXPECT_EQ(InstallRoot, StartedIn(InstallRoot));
        }
    }
}

// A package whose one file is many small records, which take a while to check: the page keeps
// answering meanwhile. A close asked for while the package is unpacked is answered (refused) before
// the first file is extracted, and the page has its turns through the unpacking and the check.
TEST_F(InstallPageTest, TheCheckOfABigPackageKeepsThePageAnswering) {
    TCheckWatchedInstallPage::answeredDuring.clear();
    TCheckWatchedInstallPage::checkingTurns.clear();
    TCheckWatchedInstallPage::closeAsked = false;
    std::string content(120000, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
    fixture::Builder b;
    b.WithSettingsFiles(fixture::CfgBytes(std::string(1492, '\0'), {}), fixture::UserNsiBytes(256));
    const int many = b.Raw(0, fixture::FileStream(content, 8)); // 15000 records
    b.Entry(0, "0" + std::to_string(many) + "03many.dat");
    Autopilot pilot({false, true, ""});
    EXPECT_EQ(0, RunSetupWith(b.Bytes(), [] { return std::make_unique<TCheckWatchedInstallPage>(); }));
    EXPECT_EQ(0, pilot.Seen().Failures) << pilot.Seen().Failure;
    EXPECT_EQ(content, ReadBytes(InstallRoot + "\\Exe\\many.dat"));
    EXPECT_TRUE(TCheckWatchedInstallPage::closeAsked);
    EXPECT_EQ((std::vector<std::string>{""}), TCheckWatchedInstallPage::answeredDuring)
        << "the close is answered while the package is checked, before the first file's name shows";
    EXPECT_GE(TCheckWatchedInstallPage::checkingTurns.size(), 3u);
};

TEST_F(InstallPageTest, AFaultOfNoKnownKindEndsTheSetupWithASentenceOfItsOwn) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", "program");
    Autopilot pilot({true, true, "foreign"});
    EXPECT_EQ(1, RunSetupWith(b.Bytes(), [] { return std::make_unique<TForeignFaultInstallPage>(); }));
    const AutopilotSeen& seen = pilot.Seen();
    EXPECT_EQ(1, seen.Failures);
    EXPECT_EQ("Встановлення перервано через невідому помилку.", seen.Failure);
    EXPECT_EQ(0, seen.FinishPages);
    EXPECT_TRUE(WizardFatal);
}
