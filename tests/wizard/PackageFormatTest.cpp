#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "wizard/engine/PackageFormat.h"

TEST(PackageTrailer, EightLittleEndianWordsInOrder) {
    uint8_t bytes[kTrailerSize];
    for (uint32_t i = 0; i < kTrailerSize; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    TInsTrailer t = ReadTrailer(bytes);
    EXPECT_EQ(t.SumUnpackedLo, 0x04030201u);
    EXPECT_EQ(t.SumUnpackedHi, 0x08070605u);
    EXPECT_EQ(t.SumPackedLo, 0x0C0B0A09u);
    EXPECT_EQ(t.SumPackedHi, 0x100F0E0Du);
    EXPECT_EQ(t.LogFiles0, 0x14131211u);
    EXPECT_EQ(t.LogFiles1, 0x18171615u);
    EXPECT_EQ(t.FileCount, 0x1C1B1A19u);
    EXPECT_EQ(t.Reserved, 0x201F1E1Du);
    uint8_t back[kTrailerSize];
    WriteTrailer(t, back);
    EXPECT_EQ(std::string(back, back + kTrailerSize), std::string(bytes, bytes + kTrailerSize));
}

TEST(PackageEntry, SoundEntriesNameLogicalFileFolderAndName) {
    struct Case {
        std::string text;
        int section;
        int logFile, folder;
        std::string name;
    } cases[] = {
        {"1207readme.txt", 1, 12, 7, "readme.txt"},
        {"  \t1207readme.txt \r\n", 1, 12, 7, "readme.txt"}, // blanks around are not part of it
        {"0100cfg.zol", 0, 1, 0, "cfg.zol"},                 // FF 0: the install root itself
        {"0203zol.exe", 0, 2, 3, "zol.exe"},
        {"0926Копія.dat", 1, 9, 26, "Копія.dat"},
        {"0501a b.txt", 1, 5, 1, "a b.txt"},
        {"0501sub\\file.txt", 1, 5, 1, "sub\\file.txt"},
        {"0501.hidden", 1, 5, 1, ".hidden"},
        {"0501CONSOLE.txt", 1, 5, 1, "CONSOLE.txt"},
        {"0501COM0", 1, 5, 1, "COM0"},
    };
    for (const Case& c : cases) {
        auto e = ParsePackageEntry(c.text, c.section);
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_EQ(e->LogFile, c.logFile) << c.text;
        EXPECT_EQ(e->Folder, c.folder) << c.text;
        EXPECT_EQ(e->Name, c.name) << c.text;
    }
    EXPECT_FALSE(ParsePackageEntry("", 0).has_value());
    EXPECT_FALSE(ParsePackageEntry(" \t\r\n", 1).has_value());
}

TEST(PackageEntry, HostileOrMalformedEntriesAreRefusedByName) {
    struct Case {
        std::string text;
        int section;
    } cases[] = {
        {"0101", 1},                 // no name
        {"0101\\evil", 1},           // absolute
        {"0101..\\..\\evil", 1},     // climbs out
        {"0101a\\..\\..\\x", 1},     // climbs out from a subfolder
        {"0101...", 1},              // dots only
        {"0101a\\\\b", 1},           // empty component
        {"0101a\\", 1},              // trailing separator
        {"0101C:\\evil", 1},         // drive
        {"0101\\\\server\\s\\x", 1}, // UNC
        {"0101a:b", 1},              // stream or drive colon
        {"0101a/b", 1},              // the other separator
        {"0101a\x01"
         "b",
         1},            // control character
        {"0101CON", 1}, // devices, with and without extension, any case
        {"0101nul.txt", 1},
        {"0101Aux", 1},
        {"0101prn.dat", 1},
        {"0101COM1", 1},
        {"0101lpt9.x", 1},
        {"0101sub\\con", 1},
        {"0101CON .txt", 1},
        {"0101CONIN$", 1}, // the console's own names
        {"0101conout$.log", 1},
        {"0101CONOUT$ .x", 1},
        {"0101sub\\Conin$", 1},
        {"0101readme.txt.", 1}, // Windows drops a trailing dot or blank: another file's name
        {"0101x .", 1},
        {"0101a.\\x", 1},
        {"0101sub \\x", 1},
        {"0101.. \\x", 1},
        {"0101readme#", 1}, // "#" makes the path an aliased name
        {"0101a#b", 1},
        {"0101sub#\\x", 1},
        {"1a01x", 1}, // NN not digits
        {"1 01x", 1},
        {"01+1x", 1}, // FF not digits
        {"01", 1},    // too short
        {"0127x", 1}, // folder 27 is not created by the setup
        {"0100x", 1}, // section 1 counts folders from 1
        {"0104x", 0}, // section 0 has four folders
        {"0199x", 0},
    };
    for (const Case& c : cases) {
        try {
            ParsePackageEntry(c.text, c.section);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.HelpContext, 0);
            EXPECT_NE(e.Message.find(c.text), std::string::npos)
                << "the message names the entry: " << e.Message;
        }
    }
}

TEST(PackageEntry, FoldersBelowTheRoot) {
    EXPECT_EQ(EntryFolder("D:\\ZOL5_3110", 0, 0), "D:\\ZOL5_3110");
    EXPECT_EQ(EntryFolder("D:\\ZOL5_3110", 0, 3), "D:\\ZOL5_3110\\Exe");
    EXPECT_EQ(EntryFolder("D:\\ZOL5_3110", 1, 1), "D:\\ZOL5_3110\\INF\\Base");
    EXPECT_EQ(EntryFolder("D:\\ZOL5_3110", 1, 7), "D:\\ZOL5_3110\\INF\\EXAMPLE");
    EXPECT_EQ(EntryFolder("D:\\ZOL5_3110", 1, 26), "D:\\ZOL5_3110\\INF\\AUTOSAVE");
    EXPECT_STREQ(InfFolderTable[16], "\\ETALON");
}
