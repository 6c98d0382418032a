#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageFixture.h"
#include "Zol5Pack.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int code = -1;
    std::vector<std::string> lines;
};

Outcome Zol5PackRun(const std::vector<std::string>& args) {
    Outcome o;
    o.code = Zol5Pack(args, [&](const std::string& line) { o.lines.push_back(line); });
    return o;
}

size_t FilesBelow(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    size_t files = 0;
    for (const os::DirEntry& e : entries) files += e.IsDirectory ? FilesBelow(folder + "\\" + e.Name) : 1;
    return files;
}

} // namespace

// verify, list and extract read the unpacked package as the setup does: one whose compound file has
// a stream running past its end, or is cut short in its header, is refused with the message naming
// the unpacked file, and nothing is extracted.
TEST(Zol5Pack, RefusesAPackageWhoseUnpackedFileRunsPastItsEnd) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(1, 2, "last.dat", std::string(1000, 'l'));
    const int last = static_cast<int>(b.LogFiles(0) + b.LogFiles(1)) - 1;
    const struct Case {
        const char* what;
        std::string compound;
    } cases[] = {
        {"a record's length past the end", fixture::WithLength(b.Compound(), last, 20000)},
        {"a record above the longest stepped over past the end",
         fixture::WithLength(b.Compound(), last, 30000)},
        {"cut short in its directory", b.Compound().substr(0, 20)},
    };
    TempDir dir;
    WriteBytes(dir / "sound.ins", b.Bytes());
    EXPECT_EQ(Zol5PackRun({"verify", dir / "sound.ins"}).code, 0);
    EXPECT_EQ(Zol5PackRun({"extract", dir / "sound.ins", dir / "sound"}).code, 0);
    EXPECT_EQ(ReadBytes(dir / "sound\\INF\\ImDocUse\\last.dat"), std::string(1000, 'l'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir / "bad.ins",
                   fixture::Package(c.compound, b.LogFiles(0), b.LogFiles(1), b.FileCount()));
        for (const std::vector<std::string>& args : {std::vector<std::string>{"verify", dir / "bad.ins"},
                                                     {"list", dir / "bad.ins"},
                                                     {"extract", dir / "bad.ins", dir / "root"}}) {
            const Outcome o = Zol5PackRun(args);
            EXPECT_EQ(o.code, 1) << args[0];
            ASSERT_EQ(o.lines.size(), 1u) << args[0];
            EXPECT_EQ(o.lines[0].rfind("zol5pack: ", 0), 0u) << o.lines[0];
            EXPECT_NE(o.lines[0].find("InsFl"), std::string::npos) << o.lines[0];
        }
        EXPECT_EQ(FilesBelow(dir / "root"), 0u);
    }
}
