#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/DataChecksums.h"
#include "recfile/Settings.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"

namespace {

std::string Letters() {
    std::string s;
    for (char c = 'a'; c <= 'z'; ++c) s += c;
    return s;
}

// A compound file of count logical files, some of them holding records.
class DataChecksum : public ::testing::Test {
protected:
    ~DataChecksum() override { CfgData = saved; }

    // Logical file n gets the records (and then an end record) appended to the file.
    static void Fill(RawRecordWriter& w, uint32_t n, const std::vector<std::string>& records) {
        uint32_t start = w.Size();
        for (const std::string& r : records) w.Record(1, NextFollows, r);
        w.End();
        w.SetEntry(n, start, w.Size() - start);
        w.EndHere();
    }

    // 256 logical files: 0 "abc" and "d", 7 sixteen FF bytes behind a deleted record, 254 the 26
    // letters, 255 (beyond the checksum) "zzzz".
    std::string Sample() {
        RawRecordWriter w = RawRecordWriter::NewCompound(256);
        Fill(w, 0, {"abc", "d"});
        uint32_t start = w.Size();
        w.Deleted(NextFollows, std::string(16, '\x01'));
        w.Record(1, NextFollows, std::string(16, '\xFF'));
        w.End();
        w.SetEntry(7, start, w.Size() - start);
        w.EndHere();
        Fill(w, 254, {Letters()});
        Fill(w, 255, {"zzzz"});
        w.Save(dir / "user.nsi");
        return dir / "user.nsi";
    }

    TempDir dir;
    s_Cfg saved = CfgData;
};

// Per record: "abc" 0x62C4, "d" 0x64, 16 x FF 0xFFFFFFFC with 3 carries, the letters 0x969104FB with
// 2; each record's sum is added to the total without counting that addition's wrap.
constexpr uint32_t kSampleSum = 0x62C4 + 0x64 + 0xFFFFFFFCu + 0x969104FB;
constexpr uint32_t kSampleCarries = 5;

TEST_F(DataChecksum, SumsTheDataOfEveryRecordOfLogicalFiles0To254) {
    auto f = WFile::CreateReadOnly(Sample());
    uint32_t sum = 1;
    uint32_t carries = 1;
    DataFileChecksum(*f, sum, carries);
    EXPECT_EQ(sum, kSampleSum);
    EXPECT_EQ(carries, kSampleCarries);
}

TEST_F(DataChecksum, EmptyLogicalFilesSumToZero) {
    RawRecordWriter::NewCompound(255).Save(dir / "e.zol");
    auto f = WFile::CreateReadOnly(dir / "e.zol");
    uint32_t sum = 7;
    uint32_t carries = 7;
    DataFileChecksum(*f, sum, carries);
    EXPECT_EQ(sum, 0u);
    EXPECT_EQ(carries, 0u);
}

TEST_F(DataChecksum, UserNsiChecksumStoresThePairInCfgData) {
    std::string path = Sample();
    CfgData.Clear();
    UserNsiChecksum(path, nullptr);
    EXPECT_EQ(CfgData.UserNsiSum(), kSampleSum);
    EXPECT_EQ(CfgData.UserNsiCarries(), kSampleCarries);
    EXPECT_FALSE(UserNsiChanged(path));

    CfgData.Clear();
    auto f = WFile::Create(path); // the file opened by the checksum was closed again
    UserNsiChecksum("", f.get());
    EXPECT_EQ(CfgData.UserNsiSum(), kSampleSum);
    f.reset();

    CfgData.SetUserNsiCarries(kSampleCarries + 1);
    EXPECT_TRUE(UserNsiChanged(path));
    CfgData.SetUserNsiCarries(kSampleCarries);
    CfgData.SetUserNsiSum(kSampleSum ^ 0x80000000u);
    EXPECT_TRUE(UserNsiChanged(path));
}

TEST_F(DataChecksum, FilesThatCannotBeSummedStoreNothing) {
    RawRecordWriter::NewCompound(254).Save(dir / "short.zol");
    RawRecordWriter simple;
    simple.Record(1, NextFollows, "abc");
    simple.End();
    simple.Save(dir / "simple.zol");
    struct Case {
        std::string path;
        int helpContext;
        std::string message;
    };
    const std::vector<Case> cases = {
        {dir / "short.zol", 0, "Для файла " + (dir / "short.zol") + " неверен номер лог. файла 254"},
        {dir / "simple.zol", 0, ""},
        {dir / "missing.zol", 1, dir / "missing.zol"},
    };
    for (const Case& c : cases) {
        CfgData.Clear();
        CfgData.SetUserNsiSum(11);
        CfgData.SetUserNsiCarries(12);
        Exception e = Raised([&] { UserNsiChecksum(c.path, nullptr); });
        EXPECT_EQ(e.HelpContext, c.helpContext) << c.path;
        if (!c.message.empty()) {
            EXPECT_EQ(e.Message, c.message);
        }
        EXPECT_EQ(CfgData.UserNsiSum(), 11u) << c.path;
        EXPECT_EQ(CfgData.UserNsiCarries(), 12u) << c.path;
        EXPECT_EQ(Raised([&] { UserNsiChanged(c.path); }).HelpContext, c.helpContext) << c.path;
    }
}

} // namespace
