/*
 * Opens and closes SettingsSession on a small installation in a temporary folder and checks the
 * globals CfgData, BoibFile and StructDict and the bytes of cfg.zol on disk. The Session fixture
 * writes the settings files before each test, and UserNsi adds the compound file whose records
 * Close sums. Opening loads the settings into CfgData; Close runs the caller's callback, writes
 * the settings back and gives up both globals. Results are checked at raw offsets through U32 and
 * read back through ReadCfgFile.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoibBuilder.h"
#include "os/FileSystem.h"
#include "recfile/BoibFile.h"
#include "recfile/FileServices.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "structs/StructDict.h"
#include "support/TempDir.h"
#include "util/Checksums.h"
#include "wizard/engine/SettingsSession.h"
#include "wizard/engine/SgnCfgModel.h"

namespace {

std::string Record(int n) {
    return "Норма " + std::to_string(n);
}

// A new installation's configuration: "cfg.zol" with every byte of the block set, "boib.zol" and a
// "user.nsi" of count logical files, every eighth holding one record.
class Session : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_TRUE(os::MakeFolder(dir / "Cfg"));
        EXPECT_TRUE(os::ForceDirectories(dir / "INF\\USERNSI"));
        MakeBoibFile(dir / "Cfg\\boib.zol");
        s_Cfg cfg;
        // Neighbouring bytes differ and the pattern repeats only after 256 of them, so a shifted
        // or overwritten byte shows: index 0 gives 5, index 1 gives 18, index 20 gives 265, stored
        // as 9.
        for (size_t i = 0; i < cfg.Block.size(); ++i) cfg.Block[i] = static_cast<uint8_t>(i * 13 + 5);
        cfg.Block[CfgOfs::ClearedOnRead] = cfg.Block[CfgOfs::MsgLang] = 0;
        cfg.SetZoomIndex(3);
        cfg.SetFlags(0xFFFFFFFF);
        cfg.Strings[0] = "перший";
        cfg.SetInstallRoot("C:\\Old");
        // WriteCfgFile is given only a path, so the settings go through the global. It is cleared
        // afterwards so that what a test finds there was loaded by the session.
        CfgData = cfg;
        WriteBytes(dir / "Cfg\\cfg.zol", "");
        WriteCfgFile(dir / "Cfg\\cfg.zol");
        original = ReadBytes(dir / "Cfg\\cfg.zol");
        CfgData.Clear();
    }
    // CfgData outlives the test; saved took its copy when the fixture was constructed, before
    // SetUp changed it.
    ~Session() override { CfgData = saved; }

    void UserNsi(int count) {
        CreateCompoundFile(dir / "INF\\USERNSI\\user.nsi", count, nullptr);
        auto f = WFile::Create(dir / "INF\\USERNSI\\user.nsi");
        // A count of 256 gives 32 records, in files 0 to 248; a count of 200 gives 25, the last in
        // file 192.
        for (int i = 0; i < count; i += 8) {
            f->OpenLogFileWrite(i);
            const std::string r = Record(i);
            f->AppendRec(3, static_cast<uint16_t>(r.size()), r.data());
            f->CloseLogFile(i, true);
        }
        f->Close();
    }

    std::string Root() const { return dir.Path(); }

    TempDir dir;
    std::string original;
    s_Cfg saved = CfgData;
};

uint32_t U32(const std::string& bytes, int ofs) {
    uint32_t v = 0;
    // Least significant byte first in the file, so the loop starts from the highest. The cast to
    // uint8_t keeps a negative char from spreading its sign over the upper bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(ofs + i)]);
    return v;
}

TEST_F(Session, HoldsBoibAndTheDictionaryWhileOpen) {
    UserNsi(256);
    {
        SettingsSession s(Root());
        EXPECT_EQ(s.LoadedZoomIndex(), 3);
        EXPECT_NE(BoibFile, nullptr);
        EXPECT_NE(StructDict, nullptr);
        EXPECT_EQ(CfgData.Flags2(), 0x41u);
        // All bits were set in the file, so this shows each one that opening clears: the result is
        // 0xFD9CF6BF, with 0x800 and 0x20000 both off.
        EXPECT_EQ(CfgData.Flags(), (0xFFFFFFFFu & 0xDD88F6BF) | 0x20140000);
    }
    EXPECT_EQ(BoibFile, nullptr);
    EXPECT_EQ(StructDict, nullptr);
}

TEST_F(Session, ClosingChangesOnlyTheNamedBytesAndRecordsTheChecksum) {
    UserNsi(256);
    SettingsSession s(Root());
    // The models take their rows from CfgData, so they are initialised after the session has
    // loaded it.
    SgnCfgModel flags, colours;
    flags.InitFlags(true);
    colours.InitColours();
    const TDateTime now = EncodeDate(2026, 12, 12) + EncodeTime(21, 30, 0, 0);
    s.Close(
        [&] {
            uint32_t changed = 0;
            flags.ApplyFlags(changed);
            flags.StoreColours(changed);
        },
        {false, true, 4}, now);
    // The session object still exists here: Close itself gives up the globals, without waiting for
    // the destructor.
    EXPECT_EQ(BoibFile, nullptr);
    EXPECT_EQ(StructDict, nullptr);

    const std::string written = ReadBytes(dir / "Cfg\\cfg.zol");
    // The flag words, the auto-save period, the checksum, 19 and 5, the zoom, the time of saving, the
    // line colours and their in-use bytes; then the strings, of which the installation root changed.
    std::set<int> named;
    for (int ofs : {CfgOfs::Flags, CfgOfs::Flags2, CfgOfs::AdmPeriodMs, CfgOfs::UserNsiSum,
                    CfgOfs::UserNsiCarries, CfgOfs::ZoomIndex, CfgOfs::SetTo19, CfgOfs::SetTo5})
        for (int i = 0; i < 4; ++i) named.insert(ofs + i);
    for (int i = 0; i < 8; ++i) {
        named.insert(CfgOfs::SavedAt + i);
        named.insert(CfgOfs::AdmPeriod + i);
    }
    for (int i = 0; i < 4 * s_Cfg::LineKinds; ++i) named.insert(CfgOfs::LineColors + i);
    for (int i = 0; i < s_Cfg::LineKinds; ++i) named.insert(CfgOfs::LineColorOn + i);
    // Only the fixed block is compared byte by byte; the strings are checked through ReadCfgFile
    // below.
    for (int i = 0; i < s_Cfg::BlockSize; ++i) {
        if (named.count(i) != 0) continue;
        EXPECT_EQ(written[static_cast<size_t>(i)], original[static_cast<size_t>(i)]) << i;
    }

    // Scaling off and free numbers chosen; the restricted frame expands no group bit.
    EXPECT_EQ(U32(written, CfgOfs::Flags), ((0xFFFFFFFFu & 0xDD88F6BF) | 0x20140000) | 0x20000);
    EXPECT_EQ(U32(written, CfgOfs::Flags2), 0x41u);
    EXPECT_EQ(U32(written, CfgOfs::ZoomIndex), 4u);
    EXPECT_EQ(U32(written, CfgOfs::SetTo19), 19u);
    EXPECT_EQ(U32(written, CfgOfs::SetTo5), 5u);
    uint32_t sum = 0, carries = 0;
    // Visits files 0, 8 and so on to 248, the same 32 that UserNsi(256) filled, and carries sum
    // and carries on from record to record.
    for (int i = 0; i < 255; i += 8) {
        const std::string r = Record(i);
        KSum32(static_cast<int>(r.size()), r.data(), sum, carries);
    }
    EXPECT_EQ(U32(written, CfgOfs::UserNsiSum), sum);
    EXPECT_EQ(U32(written, CfgOfs::UserNsiCarries), carries);

    s_Cfg back;
    ReadCfgFile("", &back, dir / "Cfg\\cfg.zol");
    EXPECT_DOUBLE_EQ(back.SavedAt(), now);
    EXPECT_EQ(back.InstallRoot(), Root());
    EXPECT_EQ(back.Strings[0], "перший");
}

TEST_F(Session, ChoicesSetScalingAndFreeNumbersExactly) {
    struct Case {
        SettingsChoices choices;
        uint32_t set;
    } cases[] = {{{true, false, 0}, 0x800}, {{false, false, 1}, 0}, {{true, true, 2}, 0x20800}};
    // Each case starts from all bits set, so an expected 0 proves that a choice left off clears
    // its bit, and 0x20800 that the two bits are independent.
    for (const Case& c : cases) {
        s_Cfg cfg;
        cfg.SetFlags(0xFFFFFFFF);
        cfg.SetFlags2(0xF0000041);
        ForceNewInstallSettings(cfg);
        StoreSettingsChoices(cfg, c.choices, 1.5, "D:\\ZOL5");
        EXPECT_EQ(cfg.Flags() & 0x20800, c.set);
        EXPECT_EQ(cfg.Flags2(), 0x41u);
        EXPECT_EQ(cfg.ZoomIndex(), c.choices.ZoomIndex);
        EXPECT_EQ(cfg.InstallRoot(), "D:\\ZOL5");
    }
}

TEST_F(Session, AShortUserNsiStillGetsTheSettingsWrittenThenRaises) {
    UserNsi(200);
    SettingsSession s(Root());
    bool stored = false;
    // The callback and the writing of cfg.zol come before the error over user.nsi leaves Close, so
    // the user's settings survive it.
    EXPECT_THROW(s.Close([&] { stored = true; }, {true, false, 2}, 2.0), Exception);
    EXPECT_TRUE(stored);
    EXPECT_EQ(BoibFile, nullptr);
    EXPECT_EQ(StructDict, nullptr);
    s_Cfg back;
    ReadCfgFile("", &back, dir / "Cfg\\cfg.zol");
    EXPECT_EQ(back.InstallRoot(), Root());
    // Nothing of the failed sum is recorded: the package's own sum stays.
    const std::string written = ReadBytes(dir / "Cfg\\cfg.zol");
    EXPECT_EQ(U32(written, CfgOfs::UserNsiSum), U32(original, CfgOfs::UserNsiSum));
    EXPECT_EQ(U32(written, CfgOfs::UserNsiCarries), U32(original, CfgOfs::UserNsiCarries));
}

TEST_F(Session, AMissingBoibRaisesAndLeavesNothingOpen) {
    ASSERT_TRUE(os::RemoveFile(dir / "Cfg\\boib.zol"));
    // A constructor that throws gets no destructor call, so it has to release on its own way out
    // whatever it had opened.
    EXPECT_THROW(SettingsSession s(Root()), Exception);
    EXPECT_EQ(BoibFile, nullptr);
    EXPECT_EQ(StructDict, nullptr);
}

} // namespace
