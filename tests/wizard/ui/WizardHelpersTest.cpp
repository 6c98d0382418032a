/*
 * Checks the wizard's helpers for free space, drive choice, version texts, the background gradient
 * and edit alignment. Drive choice runs mainly on a TDriveProbe filled from a table, so its rules
 * are tested apart from the machine's disks, with one run on the real drives. The gradient is
 * checked twice, first as a list of bands and then as pixels painted into a memory bitmap.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>

#include "os/Clock.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardHelpers.h"

TEST(FreeSpace, ThresholdAndMissingFolders) {
    // The limit is 2 to the power 30 bytes and is inclusive: one byte less is refused.
    EXPECT_EQ(1073741824u, MinInstallSpace);
    EXPECT_FALSE(IsEnoughSpace(1073741823));
    EXPECT_TRUE(IsEnoughSpace(1073741824));

    TempDir dir;
    uint64_t free = 0;
    ASSERT_TRUE(os::FreeBytesAvailable(dir.Path(), free));
    EXPECT_EQ(free >= MinInstallSpace, HasEnoughSpace(dir.Path()));
    EXPECT_FALSE(HasEnoughSpace(dir / "missing"));
    WriteBytes(dir / "file", "x");
    // An existing path is not sufficient; a plain file counts as having no space, like a missing
    // folder.
    EXPECT_FALSE(HasEnoughSpace(dir / "file"));
    EXPECT_EQ("0 б", FreeSpaceText(dir / "missing\\deeper"));
    // Compares just the part from the space on, the unit, because the amount free can change
    // between the calls.
    EXPECT_EQ(SizeText(free).substr(SizeText(free).find(' ')),
              FreeSpaceText(dir.Path()).substr(FreeSpaceText(dir.Path()).find(' ')));
}

namespace {

// A machine of drives by letter: kind and whether it has room.
struct FakeDrive {
    os::DriveKind kind;
    bool room;
};

std::string Choose(const std::map<char, FakeDrive>& drives,
                   const std::string& system = "C:\\WINDOWS\\system32") {
    TDriveProbe probe;
    // Bit 0 stands for A, so a machine with C and E gives 4 + 16 = 20.
    for (const auto& [letter, d] : drives) probe.Drives |= 1u << (letter - 'A');
    probe.SystemFolder = system;
    // Throws for a letter outside the table, so asking the kind of an absent drive fails the test.
    probe.Kind = [&](const std::string& root) { return drives.at(root[0]).kind; };
    probe.HasEnoughSpace = [&](const std::string& root) {
        EXPECT_EQ(3u, root.size());
        EXPECT_EQ(":\\", root.substr(1));
        // The table has capital letters, while the fallback may ask about "c:\\" in the case of
        // the system folder.
        auto it = drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(root[0]))));
        return it != drives.end() && it->second.room;
    };
    return ChooseInstallDrive(probe);
}

} // namespace

TEST(InstallDrive, PrefersAnotherFixedDriveWithRoomThenTheSystemDrive) {
    using K = os::DriveKind;
    const FakeDrive sysRoom{K::Fixed, true}, sysFull{K::Fixed, false};
    // Both E and F qualify, and the lower letter wins; C has room too but is passed over as the
    // system drive.
    EXPECT_EQ("E:\\", Choose({{'A', {K::Removable, true}},
                              {'C', sysRoom},
                              {'D', {K::CdRom, true}},
                              {'E', {K::Fixed, true}},
                              {'F', {K::Fixed, true}}}));
    // E is fixed but full, and the remote and RAM drives do not count despite their room, so the
    // choice falls back to C.
    EXPECT_EQ("C:\\", Choose({{'A', {K::Removable, true}},
                              {'C', sysRoom},
                              {'D', {K::Remote, true}},
                              {'E', {K::Fixed, false}},
                              {'G', {K::RamDisk, true}}}));
    EXPECT_EQ("", Choose({{'C', sysFull}, {'D', {K::Fixed, false}}, {'N', {K::Remote, true}}}));
    // The system drive is recognised in either case.
    EXPECT_EQ("D:\\", Choose({{'C', sysRoom}, {'D', {K::Fixed, true}}}, "c:\\windows\\system32"));
    EXPECT_EQ("c:\\", Choose({{'C', sysRoom}}, "c:\\windows\\system32"));
    // Without a known system folder every fixed drive counts, and there is no fallback.
    EXPECT_EQ("C:\\", Choose({{'C', sysRoom}, {'D', {K::Fixed, true}}}, ""));
    EXPECT_EQ("", Choose({{'C', sysFull}}, ""));
}

TEST(InstallDrive, OnThisMachineARootOrNothing) {
    const std::string drive = ChooseInstallDrive();
    // The result depends on the machine, so an empty answer is accepted and a root is checked for
    // form and room.
    if (!drive.empty()) {
        ASSERT_EQ(3u, drive.size());
        EXPECT_EQ(":\\", drive.substr(1));
        EXPECT_TRUE(HasEnoughSpace(drive));
    }
}

TEST(VersionInfo, TextsFromTheRunningVersionAndTheClock) {
    DefaultLinkName.clear();
    LegalNoticeText.clear();
    EXPECT_EQ("3.11.0", ReadVersionInfo());
    EXPECT_EQ("ZOL5_3110", DefaultLinkName);
    EXPECT_EQ("\xA9 ZOL-5, 2003-" + std::to_string(os::LocalNow().Year), LegalNoticeText);
    EXPECT_EQ(18u, LegalNoticeText.size());
}

TEST(BlueGradient, BandsRunFromBlackThroughBlueToBlueGrey) {
    struct Case {
        int height, band, firstFullBlue, lastGrey;
    };
    // height 300: scale 255/300/3, blue reaches 255 at row 56; height 600 and more: bands of
    // height / 255 rows.
    const Case cases[] = {{300, 2, 56, 244}, {600, 2, 384, 216}, {1020, 4, 768, 252}, {2000, 7, 1344, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const std::vector<TGradientBand> bands = BlueGradientBands(c.height);
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(0, bands.front().Top);
        EXPECT_EQ(0, bands.front().Grey);
        EXPECT_EQ(0, bands.front().Blue);
        EXPECT_EQ(c.lastGrey, bands.back().Grey);
        EXPECT_LT(bands.back().Top, c.height);
        // The last band may overrun the bottom but must reach it: at height 2000 it starts at 1995
        // and ends at 2002.
        EXPECT_GE(bands.back().Top + c.band, c.height);
        int previousBlue = 0, previousGrey = 0;
        for (const TGradientBand& b : bands) {
            EXPECT_EQ(c.band, b.Height);
            EXPECT_GE(b.Blue, previousBlue);
            EXPECT_GE(b.Grey, previousGrey);
            EXPECT_LE(b.Grey, 255);
            // Grey starts exactly where blue becomes full: at height 300 the band at 54 still has
            // blue below 255 and no grey, the band at 56 has both.
            EXPECT_EQ(b.Top >= c.firstFullBlue, b.Blue == 255) << b.Top;
            EXPECT_EQ(b.Top >= c.firstFullBlue, b.Grey > 0) << b.Top;
            previousBlue = b.Blue;
            previousGrey = b.Grey;
        }
    }
    EXPECT_TRUE(BlueGradientBands(0).empty());
}

TEST(BlueGradient, ErasesTheBackgroundThroughTheMessagesDeviceContext) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetClientSize(200, 300);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TMessage m{WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0, 0};
    PaintBlueGradient(form, m);
    EXPECT_EQ(1, m.Result);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 0, 0));
    EXPECT_EQ(RGB(0, 0, 235), GetPixel(dc, 199, 50));
    // Row 299 lies in the last two-row band, which starts at 298, hence the final grey of 244
    // under full blue.
    EXPECT_EQ(RGB(244, 244, 255), GetPixel(dc, 100, 299));
    // A bitmap cannot be deleted while selected into a context, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(EditText, CentreEditTextCentresIt) {
    TForm form(nullptr);
    TEdit edit(&form);
    edit.SetParent(&form);
    CentreEditText(edit);
    // The mask 3 covers the alignment bits, in which left is 0, centre 1 and right 2.
    EXPECT_EQ(static_cast<LONG_PTR>(ES_CENTER), GetWindowLongPtrW(edit.Handle(), GWL_STYLE) & 3);
}
