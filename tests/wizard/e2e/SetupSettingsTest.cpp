// The settings form end to end: zol5setup.exe installs the demo package and the driver closes the
// settings form that follows; then the "cfg.zol" it wrote is read byte by byte against the package's.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DemoTree.h"
#include "PackageBuilder.h"
#include "PackageFixture.h"
#include "SetupRun.h"
#include "WizardWalk.h"
#include "messages/MsgIds.h"
#include "os/FileSystem.h"
#include "rtl/DateTime.h"
#include "support/TempDir.h"
#include "wizard/DesktopLink.h"
#include "wizard/PageIds.h"

using driver::Window;
using namespace page_ids;

namespace {

constexpr size_t kBlock = 1492;

// The demo tree with the fixture's "user.nsi" of userNsiFiles logical files, and its package.
struct SettingsPackage {
    TempDir dir;
    std::string tree = dir / "tree";
    std::string cfg; // the package's "cfg.zol"
    std::string bytes;
    explicit SettingsPackage(int userNsiFiles = 256) {
        MakeDemoTree(tree, driver::ProgramFolder() + "\\zol.exe");
        WriteBytes(tree + "\\INF\\USERNSI\\user.nsi", fixture::UserNsiBytes(userNsiFiles));
        cfg = ReadBytes(tree + "\\Cfg\\cfg.zol");
        BuildPackage(tree, dir / kPackageName);
        bytes = ReadBytes(dir / kPackageName);
    }
};

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b.at(at + static_cast<size_t>(i)));
    return v;
}

double F64(const std::string& b, size_t at) {
    uint64_t bits = static_cast<uint64_t>(U32(b, at + 4)) << 32 | U32(b, at);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The ten counted strings after the block.
std::vector<std::string> StringsOf(const std::string& b) {
    std::vector<std::string> strings;
    size_t at = kBlock;
    for (int i = 0; i < 10; ++i) {
        const size_t n =
            static_cast<uint8_t>(b.at(at)) | static_cast<size_t>(static_cast<uint8_t>(b.at(at + 1))) << 8;
        strings.push_back(b.substr(at + 2, n));
        at += 2 + n;
    }
    return strings;
}

// The bytes of the block that the setup writes: the flag words, the bytes reading clears, the period,
// the time of saving, the "user.nsi" checksum, the zoom, the two fixed values and the line colours.
bool Named(size_t at) {
    const struct {
        size_t from, size;
    } fields[] = {{0x00, 4}, {0x12, 2}, {0x14, 4}, {0x18, 4}, {0x1C, 8},       {0x32, 8},
                  {0x5F, 8}, {0x9D, 4}, {0xB7, 4}, {0xE4, 4}, {0x55C, 15 * 4}, {0x5B8, 15}};
    for (const auto& f : fields)
        if (at >= f.from && at < f.from + f.size) return true;
    return false;
}

// KSum32 written out plainly: each record's 32-bit words, then a 16-bit and an 8-bit tail, summed
// with the wraps counted; the records' sums added without counting.
void Sum32(const std::string& data, uint32_t& sum, uint32_t& carries) {
    uint64_t s = 0;
    size_t at = 0;
    while (at < data.size()) {
        const size_t take = data.size() - at >= 4 ? 4 : data.size() - at >= 2 ? 2 : 1;
        uint64_t v = 0;
        for (size_t i = take; i-- > 0;) v = v << 8 | static_cast<uint8_t>(data[at + i]);
        s += v;
        if (s >= 0x100000000ull) {
            s -= 0x100000000ull;
            ++carries;
        }
        at += take;
    }
    sum += static_cast<uint32_t>(s);
}

std::string FreshParent() {
    static int count = 0;
    std::string parent = "C:\\settings" + std::to_string(++count) + "\\";
    EXPECT_TRUE(os::ForceDirectories(parent));
    return parent;
}

// What the setup wrote when the form closed, checked against the package's file: only the named
// bytes differ, and they hold what the form stores.
void ExpectWrittenFrom(const std::string& package, const std::string& written, const std::string& root,
                       bool scaling, TDateTime from, TDateTime to) {
    ASSERT_GE(written.size(), kBlock);
    for (size_t at = 0; at < kBlock; ++at)
        if (!Named(at)) {
            EXPECT_EQ(package[at], written[at]) << "byte 0x" << std::hex << at;
        }
    const uint32_t flags = (U32(package, 0) & 0xDD88F6BF) | 0x20140000 | (scaling ? 0x800 : 0);
    EXPECT_EQ(flags, U32(written, 0x00));
    EXPECT_EQ(0, written[0x12]);
    EXPECT_EQ(0, written[0x13]);
    EXPECT_EQ(0x41u, U32(written, 0x14));
    EXPECT_EQ(U32(package, 0x18), U32(written, 0x18)) << "the period the picker showed is kept";
    EXPECT_EQ(package.substr(0x1C, 8), written.substr(0x1C, 8));
    EXPECT_GE(F64(written, 0x32), from);
    EXPECT_LE(F64(written, 0x32), to);
    uint32_t sum = 0, carries = 0;
    for (int i = 0; i < 255; ++i) Sum32(fixture::UserNsiRecord(i), sum, carries);
    EXPECT_EQ(sum, U32(written, 0x5F));
    EXPECT_EQ(carries, U32(written, 0x63));
    EXPECT_EQ(U32(package, 0x9D), U32(written, 0x9D));
    EXPECT_EQ(19u, U32(written, 0xB7));
    EXPECT_EQ(5u, U32(written, 0xE4));
    EXPECT_EQ(package.substr(0x55C, 15 * 4), written.substr(0x55C, 15 * 4));
    EXPECT_EQ(package.substr(0x5B8, 15), written.substr(0x5B8, 15));
    std::vector<std::string> strings = StringsOf(package);
    strings[8] = root;
    EXPECT_EQ(strings, StringsOf(written));
}

// One install of the package into parent, the settings form closed as told.
struct Closed {
    TDestination chosen;
    bool scaling = false;       // the form's choice
    TDateTime from = 0, to = 0; // around the closing
    std::string written;        // the installation's "cfg.zol" then
};

Closed InstallAndClose(const SettingsPackage& package, const std::string& parent, bool closeBox) {
    Closed c;
    SetupRun run(package.bytes);
    c.chosen = WalkToInstall(run, parent);
    Window form = WaitForSettings(run);
    c.scaling = form.Control(kYesScale).Checked();
    c.from = Now();
    CloseSettings(form, closeBox);
    c.to = Now();
    run.WaitForPage(kFinishClose).Control(kFinishClose).Click();
    run.AnswerBox("Запит", "Ні");
    EXPECT_EQ(0u, run.Setup().WaitForExit());
    c.written = ReadBytes(c.chosen.Root() + "\\Cfg\\cfg.zol");
    return c;
}

} // namespace

TEST(SetupSettings, ApplyAndTheCloseBoxWriteTheSameSettingsChangingOnlyTheNamedBytes) {
    const SettingsPackage package;
    const std::string parent = FreshParent();
    std::string written[2], roots[2];
    for (int closeBox = 0; closeBox < 2; ++closeBox) {
        SCOPED_TRACE(closeBox ? "close box" : "Apply");
        const Closed c = InstallAndClose(package, parent, closeBox == 1);
        roots[closeBox] = c.chosen.Root();
        written[closeBox] = c.written;
        ExpectWrittenFrom(package.cfg, c.written, roots[closeBox], c.scaling, c.from, c.to);
        // The reference copy keeps the package's settings.
        EXPECT_EQ(package.cfg, ReadBytes(roots[closeBox] + "\\INF\\ETALON\\cfg.zol"));
        // The same destination for the second run.
        RemoveTree(roots[closeBox]);
        os::DiscardFile(DesktopFolder() + c.chosen.Link + ".lnk");
    }
    EXPECT_EQ(roots[0], roots[1]);
    // Apart from the time of saving, the two files are the same.
    for (std::string& w : written) w.replace(0x32, 8, 8, '\0');
    EXPECT_EQ(written[0], written[1]);
}

TEST(SetupSettings, AUserNsiOfTooFewLogicalFilesStillGetsTheSettingsWrittenThenEndsWithCodeOne) {
    const SettingsPackage package(100);
    SetupRun run(package.bytes);
    const TDestination chosen = WalkToInstall(run, FreshParent());
    CloseSettings(WaitForSettings(run));
    const std::string message =
        run.AnswerMessageWindow(kErrorWindowCaption, msg_ids::kWatchExit, "error-settings.png");
    EXPECT_NE(std::string::npos, message.find(chosen.Root() + "\\INF\\USERNSI\\user.nsi")) << message;
    EXPECT_NE(std::string::npos, message.find("файла 100")) << message; // the first one missing
    EXPECT_EQ(1u, run.Setup().WaitForExit());

    const std::string root = chosen.Root();
    const std::string written = ReadBytes(root + "\\Cfg\\cfg.zol");
    ASSERT_GE(written.size(), kBlock);
    EXPECT_EQ(19u, U32(written, 0xB7));
    EXPECT_EQ(5u, U32(written, 0xE4));
    EXPECT_EQ(root, StringsOf(written)[8]);
    // No checksum was stored: the package's stays.
    EXPECT_EQ(package.cfg.substr(0x5F, 8), written.substr(0x5F, 8));
    // The setup ended there: no shortcut.
    EXPECT_EQ("", LinkTarget(chosen.Link));
}

// Run on a screen of 800 x 600 (the test setup_e2e_small_screen), which does not call for scaling.
TEST(SetupSmallScreen, TheScalingGroupIsHiddenAndScalingIsSaved) {
    if (GetSystemMetrics(SM_CXSCREEN) != 800 || GetSystemMetrics(SM_CYSCREEN) != 600)
        GTEST_SKIP() << "needs a screen of 800 x 600";
    const SettingsPackage package;
    SetupRun run(package.bytes);
    const TDestination chosen = WalkToInstall(run, FreshParent());
    Window form = WaitForSettings(run);
    EXPECT_FALSE(form.Control(kScaleGroup).IsVisible());
    EXPECT_TRUE(form.Control(kNumberGroup).IsVisible());
    CloseSettings(form);
    run.WaitForPage(kFinishClose).Control(kFinishClose).Click();
    run.AnswerBox("Запит", "Ні");
    EXPECT_EQ(0u, run.Setup().WaitForExit());
    const std::string written = ReadBytes(chosen.Root() + "\\Cfg\\cfg.zol");
    EXPECT_EQ(0x800u, U32(written, 0) & 0x800);
    os::DiscardFile(DesktopFolder() + chosen.Link + ".lnk");
}
