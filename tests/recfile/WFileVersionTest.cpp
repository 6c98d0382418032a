/*
 * Checks how the version text stored in a compound file is turned into flags and into messages for
 * the user. Made writes a fresh file with a given text and reopens it read-only; ReadVersion or
 * CheckVersion then works on it, and the messages shown are looked up in the prompt. The expected
 * flags hold for a running version of 3.11.0 and have to change along with it.
 */
#include <gtest/gtest.h>

#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "util/Version.h"

namespace {

class WFileVersion : public ::testing::Test {
protected:
    // Closes and discards the previous file first, as the same path is used for each text. A null
    // text makes a file without a version.
    WFile& Made(const char* text) {
        file.reset();
        os::DiscardFile(dir / "c.zol");
        CreateCompoundFile(dir / "c.zol", 2, text);
        file = WFile::CreateReadOnly(dir / "c.zol");
        return *file;
    }

    TempDir dir;
    // Never passed to the file: the tests just look at what it has collected.
    RecordingPrompt prompt;
    std::unique_ptr<WFile> file;
};

TEST_F(WFileVersion, ReadVersionComparesWithTheRunningVersion) {
    const struct {
        const char* text;
        int flags;
    } cases[] = {{"5-3.11.0", 1025}, {"5-3.12.0", 1057}, {"5-3.10.5", 1059}, {"5-1.0.0", 1539}};
    for (const auto& c : cases) {
        EXPECT_EQ(Made(c.text).ReadVersion(), c.flags) << c.text;
        // Looked at after ReadVersion on the same file, which Made has just replaced.
        EXPECT_EQ(file->Version().text, c.text);
    }
    // The edition letter adds 16 to the flags that the same number gives without it.
    EXPECT_EQ(Made("5Д-3.11.0").ReadVersion(), 1025 + 16);
    EXPECT_EQ(file->Version().edition, kEditionLetter);
    EXPECT_EQ(Made(nullptr).ReadVersion() & kVerOlderMain, kVerOlderMain); // no text at all
}

TEST_F(WFileVersion, CheckVersionShowsOtherEditionsAndNewerVersions) {
    std::string text;
    const struct {
        const char* version;
        bool askEdition;
        const char* caption;
        const char* kind;
        int msgNo;
        std::string params;
    } cases[] = {
        {"5У-3.11.0", true, "", "error", 989, ""},
        {"5Д-3.11.0", true, "Файл", "error", 990, ""},
        {"5Д-3.12.0", false, "Файл", "warning", 12, "Файл|5Д-3.12.0"},
        {"5-3.11.0.1", false, "Файл", "warning", 12, "Файл|5-3.11.0.1"},
    };
    for (const auto& c : cases) {
        // The list is shared by all cases, so a message left over would break the count below.
        prompt.shown.clear();
        Made(c.version).CheckVersion(c.askEdition, text, c.caption);
        EXPECT_EQ(text, c.version);
        ASSERT_EQ(prompt.shown.size(), 1u) << c.version;
        EXPECT_EQ(prompt.shown[0].Kind, c.kind);
        EXPECT_EQ(prompt.shown[0].MsgNo, c.msgNo);
        EXPECT_EQ(prompt.shown[0].Params, c.params);
    }
    prompt.shown.clear();
    // The newer version is still reported in the flags; an empty caption suppresses just this
    // warning, since the 989 error above appears without one.
    EXPECT_EQ(Made("5-3.12.0").CheckVersion(true, text, ""), 1057); // no caption: nothing shown
    EXPECT_EQ(Made("5-3.11.0").CheckVersion(true, text, "Файл"), 1025);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(WFileVersion, CheckVersionRecordLeavesTheRecordAlone) {
    // The buffer is exactly full, so the text has to be taken by length, and the unchanged
    // capacity shows that it was not enlarged.
    WRec rec(6);
    rec.len = 6;
    std::copy_n("3.11.0", 6, rec.data.begin()); // no room for a terminator
    WriteBytes(dir / "f", "");
    SFile f(dir / "f", 1);
    std::string text;
    EXPECT_EQ(f.CheckVersionRecord(rec, text), 1025 + 2); // generation 3 against 5
    EXPECT_EQ(text, "3.11.0");
    EXPECT_EQ(rec.Capacity(), 6);
}

} // namespace
