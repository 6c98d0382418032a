// The demo: the setup run through every page with the demo package and the proposed destination,
// a picture of each page saved (build/demo/screens/ from the demo command, docs/screens/ from the
// screenshots command) and a summary of the installed tree printed.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DemoTree.h"
#include "PackageBuilder.h"
#include "Png.h"
#include "Screenshot.h"
#include "SetupRun.h"
#include "StubMarker.h"
#include "WizardWalk.h"
#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "wizard/DesktopLink.h"
#include "wizard/PageIds.h"

using driver::Window;
using namespace page_ids;

namespace {

void Shoot(const Window& Page, const std::string& Name) {
    driver::SavePng(driver::CaptureWindow(Page), driver::OutFolder() + "\\" + Name + ".png");
}

// The window's area of the screen at this moment, without asking the window to paint.
driver::Image ScreenPart(const Window& Page) {
    const driver::Image screen = driver::CaptureScreenNow();
    const driver::Rect r = Page.ScreenRect();
    driver::Image part;
    const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
    part.Width = std::max(0, std::min(r.Right, screen.Width) - left);
    part.Height = std::max(0, std::min(r.Bottom, screen.Height) - top);
    for (int y = 0; y < part.Height; ++y) {
        const auto* row = &screen.Rgb[(static_cast<size_t>(y + top) * screen.Width + left) * 3];
        part.Rgb.insert(part.Rgb.end(), row, row + static_cast<size_t>(part.Width) * 3);
    }
    return part;
}

// The install page has reached the screen: the bottom of its status panel is a light grey, not the
// black of a window not painted yet.
bool Painted(const driver::Image& Page) {
    if (Page.Width < 100 || Page.Height < 100) return false;
    const uint32_t rgb = Page.Pixel(Page.Width / 2, Page.Height - 4);
    const uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 0x80 && r == g && g == b;
}

// Holds a file open for reading with no sharing, which makes the setup's open of it wait. The setup
// gives up after five tries a quarter of a second apart, so the file is let go after Limit at the
// latest, by a thread of its own, however long the test's own steps take on a slow machine.
class HeldOpen {
public:
    HeldOpen(const std::string& Name, std::chrono::milliseconds Limit) {
        handle_ = CreateFileW(os::Wide(Name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) driver::FailWin("opening " + Name);
        watchdog_ = std::thread([this, Limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, Limit, [this] { return handle_ == INVALID_HANDLE_VALUE; });
            CloseLocked();
        });
    }
    ~HeldOpen() {
        Release();
        watchdog_.join();
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    void Release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        CloseLocked();
        released_.notify_all();
    }

private:
    void CloseLocked() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    std::mutex mutex_;
    std::condition_variable released_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::thread watchdog_;
};

// The package beside this program (the demo command puts it there), else one made here.
std::string DemoPackageBytes() {
    const std::string beside = driver::ProgramFolder() + "\\" + kPackageName;
    if (os::FileExists(beside)) return ReadBytes(beside);
    TempDir dir;
    MakeDemoTree(dir / "tree", driver::ProgramFolder() + "\\zol.exe");
    BuildPackage(dir / "tree", dir / kPackageName);
    return ReadBytes(dir / kPackageName);
}

struct Count {
    int files = 0;
    uint64_t bytes = 0;
};

void CountTree(const std::string& folder, const std::string& below, std::map<std::string, Count>& counts) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    Count& here = counts[below.empty() ? "\\" : below];
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory) {
            CountTree(folder + "\\" + e.Name, below + "\\" + e.Name, counts);
        } else {
            ++here.files;
            here.bytes += e.Size;
        }
    }
}

void Print(const std::string& Text) {
    std::printf("%s\n", Cp1251ToUtf8(Text).c_str());
}

std::string Files(int Count) {
    return std::to_string(Count) + (Count == 1 ? " file" : " files");
}

void PrintSummary(const std::string& Root, const std::string& Link, const std::string& StartedIn) {
    std::map<std::string, Count> counts;
    CountTree(Root, "", counts);
    Count all;
    for (const auto& [folder, c] : counts) {
        all.files += c.files;
        all.bytes += c.bytes;
    }
    Print("Installed into " + Root + ": " + Files(all.files) + ", " + std::to_string(all.bytes) + " bytes, " +
          std::to_string(counts.size()) + " folders");
    for (const auto& [folder, c] : counts)
        if (c.files > 0)
            Print("  " + folder + std::string(folder.size() < 20 ? 20 - folder.size() : 1, ' ') +
                  Files(c.files) + ", " + std::to_string(c.bytes) + " bytes");
    Print("Desktop shortcut \"" + Link + "\" -> " + LinkTarget(Link));
    Print("zol.exe was started in " + StartedIn);
}

} // namespace

TEST(SetupDemo, EveryPageWithTheProposedDestination) {
    SetupRun run(DemoPackageBytes());
    // The install page shows for a moment only, busy meanwhile. While the package is held open
    // here, the setup's open of it waits (five tries a quarter of a second apart) with the page
    // showing its first step, long enough for a picture from the screen; then the install goes on.
    std::unique_ptr<HeldOpen> package;
    const TDestination chosen = WalkToInstall(run, "", Shoot, [&] {
        package =
            std::make_unique<HeldOpen>(run.Folder() + "\\" + kPackageName, std::chrono::milliseconds(700));
    });
    Window install = run.Setup().WaitForWindow(driver::ByTitle(kInstallTitle));
    ExpectOnTheApplicationWindow(run, install);
    driver::Image picture;
    // The package is let go before the setup gives up on it; a machine too slow to paint the page
    // by then goes without its picture rather than without its install.
    bool painted = false;
    try {
        driver::WaitUntil(
            "the install page on the screen",
            [&] { return painted = Painted(picture = ScreenPart(install)); }, driver::Timeout(500));
    } catch (const Exception&) {
    }
    package.reset();
    if (painted)
        driver::SavePng(picture, driver::OutFolder() + "\\install.png");
    else
        std::printf("The install page was not painted in time: no picture of it.\n");
    // The settings: a flag found by its text and set, free registration numbers, the zoom "150 %".
    Window settings = WaitForSettings(run);
    ExpectOnTheApplicationWindow(run, settings);
    Shoot(settings, "settings");
    const Window flags = settings.Control(kFlagsFrame);
    flags.Control(kFindEdit).SetText("заголовками");
    flags.Control(kFindButton).Click();
    flags.Control(kFlagsGrid).Key(VK_INSERT);
    settings.Control(kSelNumFree).Click();
    settings.Control(kZoom).Select(4);
    driver::WaitUntil("the choices", [&] {
        return settings.Control(kSelNumFree).Checked() && settings.Control(kZoom).ItemIndex() == 4;
    });
    Shoot(settings, "settings-chosen");
    // The background of the lines switched on opens the list of line colours in the frame's place.
    flags.Control(kFindEdit).SetText("фону");
    flags.Control(kFindButton).Click();
    flags.Control(kFlagsGrid).Key(VK_INSERT);
    const Window colourButton = flags.Control(kColourButton);
    driver::WaitUntil("the colour button", [&] { return colourButton.IsVisible(); });
    colourButton.Click();
    const Window colours = settings.Control(kColourFrame);
    driver::WaitUntil("the line colours", [&] { return colours.IsVisible() && !flags.IsVisible(); });
    Shoot(settings, "settings-colours");
    colours.Control(kFlagsGrid).Key(VK_ESCAPE);
    driver::WaitUntil("the flags again", [&] { return flags.IsVisible() && !colours.IsVisible(); });
    CloseSettings(settings);
    Window finish = run.WaitForPage(kFinishClose);
    // The finish window is a tool window: the application's window keeps the setup on the task bar
    // while the install page is hidden.
    EXPECT_NE(0, GetWindowLongPtrW(finish.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(install.IsVisible());
    ExpectOnTheApplicationWindow(run, finish);
    // The site's button spans the panel it lies in, at the panel's bottom under the dealers' text.
    const driver::Rect panel = finish.Control(kFinishPanel).ScreenRect(),
                       site = finish.Control(kFinishSite).ScreenRect();
    EXPECT_EQ(panel.Left, site.Left);
    EXPECT_EQ(panel.Right, site.Right);
    EXPECT_EQ(panel.Bottom, site.Bottom);
    EXPECT_LT(panel.Top, site.Top);
    Shoot(finish, "finish");
    finish.Control(kFinishClose).Click();
    Window question = run.Setup().WaitForWindow(driver::ByTitle("Запит"));
    Shoot(question, "launch");
    run.AnswerBox("Запит", "Так");
    EXPECT_EQ(0u, run.Setup().WaitForExit());

    const std::string root = chosen.Root();
    std::string startedIn;
    driver::WaitUntil("zol.exe's marker",
                      [&] { return !(startedIn = StubStartedIn(root + "\\Exe")).empty(); });
    EXPECT_EQ(root, startedIn);
    PrintSummary(root, chosen.Link, startedIn);
    EXPECT_TRUE(os::FileExists(root + "\\Exe\\zol.exe"));
    // The choices reached the settings: free numbers (0x20000) in the flags, the zoom's index.
    const std::string cfg = ReadBytes(root + "\\Cfg\\cfg.zol");
    ASSERT_GE(cfg.size(), 1492u);
    EXPECT_EQ(0x02, cfg[2] & 0x02);
    EXPECT_EQ(4, cfg[0x9D]);
    // The two flags found and set: 2.1 (0x200000 of the first word), 2.6 (0x20 of the second).
    EXPECT_EQ(0x20, cfg[2] & 0x20);
    EXPECT_EQ(0x20, cfg[0x14] & 0x20);
}
