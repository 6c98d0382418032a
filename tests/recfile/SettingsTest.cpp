/*
 * Pins the layout of the settings record in memory: which bytes of the 1492-byte block each field
 * occupies, and which accesses are refused. Fields are set through their accessors and then looked
 * up in the raw block, so a setter and getter that agree on a wrong offset still fail. A new
 * record is all zero, which lets a plain count of nonzero bytes reveal a write outside its field.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Raised.h"
#include "recfile/Settings.h"

namespace {

// The caller keeps offset and size inside the block; nothing is checked here. The explicit size
// keeps zero bytes in the result.
std::string BlockBytes(const s_Cfg& cfg, int offset, int size) {
    return std::string(reinterpret_cast<const char*>(cfg.Block.data()) + offset, static_cast<size_t>(size));
}

int NonZeroBytes(const s_Cfg& cfg) {
    int n = 0;
    for (uint8_t b : cfg.Block) n += b != 0;
    return n;
}

TEST(SettingsRecord, ANewRecordIsEmpty) {
    s_Cfg cfg;
    EXPECT_EQ(NonZeroBytes(cfg), 0);
    for (const std::string& s : cfg.Strings) EXPECT_TRUE(s.empty());
    EXPECT_EQ(cfg.Block.size(), 1492u);
    EXPECT_EQ(cfg.Strings.size(), 10u);
}

TEST(SettingsRecord, FieldsLieAtTheirOffsetsLittleEndian) {
    struct Case {
        const char* field;
        std::function<void(s_Cfg&)> set;
        std::function<bool(const s_Cfg&)> readBack;
        int offset;
        std::string bytes;
    };
    // The double is 0x400921FB54442D18, lowest byte first. Its eight bytes all differ and none is
    // zero, so any swap or shortened write is seen.
    const std::string pi("\x18\x2D\x44\x54\xFB\x21\x09\x40", 8); // 3.141592653589793
    // Byte strings that contain a zero carry their length, since a bare literal would stop there:
    // 300000 is 0x000493E0 and is stored as E0 93 04 00. For the arrays the first and last entries
    // are tested, which also fixes the spacing: 14 colors of four bytes lead from 0x55C to 0x594,
    // 14 switches of one byte from 0x5B8 to 0x5C6.
    const std::vector<Case> cases = {
        {"Flags", [](s_Cfg& c) { c.SetFlags(0x04030201); },
         [](const s_Cfg& c) { return c.Flags() == 0x04030201; }, 0x00, "\x01\x02\x03\x04"},
        {"MsgLang", [](s_Cfg& c) { c.SetMsgLang(2); }, [](const s_Cfg& c) { return c.MsgLang() == 2; }, 0x13,
         "\x02"},
        {"Flags2", [](s_Cfg& c) { c.SetFlags2(0xF0000001); },
         [](const s_Cfg& c) { return c.Flags2() == 0xF0000001; }, 0x14, std::string("\x01\x00\x00\xF0", 4)},
        {"AdmPeriodMs", [](s_Cfg& c) { c.SetAdmPeriodMs(300000); },
         [](const s_Cfg& c) { return c.AdmPeriodMs() == 300000; }, 0x18, std::string("\xE0\x93\x04\x00", 4)},
        {"AdmPeriod", [](s_Cfg& c) { c.SetAdmPeriod(3.141592653589793); },
         [](const s_Cfg& c) { return c.AdmPeriod() == 3.141592653589793; }, 0x1C, pi},
        {"SavedAt", [](s_Cfg& c) { c.SetSavedAt(3.141592653589793); },
         [](const s_Cfg& c) { return c.SavedAt() == 3.141592653589793; }, 0x32, pi},
        {"UserNsiSum", [](s_Cfg& c) { c.SetUserNsiSum(0x969104FB); },
         [](const s_Cfg& c) { return c.UserNsiSum() == 0x969104FB; }, 0x5F, "\xFB\x04\x91\x96"},
        {"UserNsiCarries", [](s_Cfg& c) { c.SetUserNsiCarries(2); },
         [](const s_Cfg& c) { return c.UserNsiCarries() == 2; }, 0x63, std::string("\x02\x00\x00\x00", 4)},
        {"ZoomIndex", [](s_Cfg& c) { c.SetZoomIndex(-2); },
         [](const s_Cfg& c) { return c.ZoomIndex() == -2; }, 0x9D, "\xFE\xFF\xFF\xFF"},
        {"0xB7", [](s_Cfg& c) { c.SetI32At(CfgOfs::SetTo19, 19); },
         [](const s_Cfg& c) { return c.I32At(0xB7) == 19; }, 0xB7, std::string("\x13\x00\x00\x00", 4)},
        {"0xE4", [](s_Cfg& c) { c.SetI32At(CfgOfs::SetTo5, 5); },
         [](const s_Cfg& c) { return c.I32At(0xE4) == 5; }, 0xE4, std::string("\x05\x00\x00\x00", 4)},
        {"LineColors[0]", [](s_Cfg& c) { c.SetLineColors(0, 0x00FF8040); },
         [](const s_Cfg& c) { return c.LineColors(0) == 0x00FF8040; }, 0x55C,
         std::string("\x40\x80\xFF\x00", 4)},
        {"LineColors[14]", [](s_Cfg& c) { c.SetLineColors(14, 0x11223344); },
         [](const s_Cfg& c) { return c.LineColors(14) == 0x11223344; }, 0x594, "\x44\x33\x22\x11"},
        {"LineColorOn[0]", [](s_Cfg& c) { c.SetLineColorOn(0, 1); },
         [](const s_Cfg& c) { return c.LineColorOn(0) == 1; }, 0x5B8, "\x01"},
        {"LineColorOn[14]", [](s_Cfg& c) { c.SetLineColorOn(14, 1); },
         [](const s_Cfg& c) { return c.LineColorOn(14) == 1; }, 0x5C6, "\x01"},
    };
    for (const Case& c : cases) {
        s_Cfg cfg;
        c.set(cfg);
        int size = static_cast<int>(c.bytes.size());
        EXPECT_EQ(BlockBytes(cfg, c.offset, size), c.bytes) << c.field;
        EXPECT_TRUE(c.readBack(cfg)) << c.field;
        // The expected bytes may hold zeros themselves, so just their nonzero ones are counted:
        // three for 300000. More than that in the block means a neighbour was touched.
        int nonZero = 0;
        for (char b : c.bytes) nonZero += b != 0;
        EXPECT_EQ(NonZeroBytes(cfg), nonZero) << c.field << ": bytes outside the field changed";
    }
}

TEST(SettingsRecord, TheInstallRootIsString8) {
    s_Cfg cfg;
    cfg.SetInstallRoot("D:\\ZOL5");
    EXPECT_EQ(cfg.Strings[8], "D:\\ZOL5");
    EXPECT_EQ(cfg.InstallRoot(), "D:\\ZOL5");
}

TEST(SettingsRecord, FieldsOutsideTheBlockAreRefused) {
    s_Cfg cfg;
    // The kinds run from 0 to 14. At four bytes each, LineColors(15) would be at 0x598, still
    // inside the block, so the kind itself has to be checked and not just the resulting offset.
    for (int kind : {-1, 15}) {
        EXPECT_EQ(Raised([&] { cfg.LineColors(kind); }).HelpContext, 0) << kind;
        EXPECT_EQ(Raised([&] { cfg.SetLineColorOn(kind, 1); }).HelpContext, 0) << kind;
    }
    // Each access misses by one byte: four bytes from 1489 and eight from 1485 would both need
    // byte 1492, while the last one is 1491.
    EXPECT_EQ(Raised([&] { cfg.U32At(1489); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { cfg.SetDoubleAt(1485, 1.0); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { cfg.SetU8At(-1, 1); }).HelpContext, 0);
    EXPECT_EQ(Raised([&] { cfg.U8At(1492); }).HelpContext, 0);
    // The last place where four bytes fit; the high byte 0xAA lands in 1491. Exactly four nonzero
    // bytes also proves that the refused setters above wrote nothing.
    cfg.SetU32At(1488, 0xAABBCCDD);
    EXPECT_EQ(cfg.U8At(1491), 0xAA);
    EXPECT_EQ(NonZeroBytes(cfg), 4);
    // Bytes 1484 to 1491 are the last place for a double. Its upper half is the value just
    // written, so it cannot be zero.
    EXPECT_NE(cfg.DoubleAt(1484), 0.0);
}

TEST(SettingsRecord, ClearEmptiesTheRecord) {
    s_Cfg cfg;
    // Both parts are filled first, because clearing a new record would prove nothing.
    cfg.Block.fill(0x5A);
    cfg.Strings[3].assign(2, 'x');
    cfg.Clear();
    EXPECT_EQ(NonZeroBytes(cfg), 0);
    EXPECT_TRUE(cfg.Strings[3].empty());
}

} // namespace
