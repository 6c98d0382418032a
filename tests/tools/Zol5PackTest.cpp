#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "PackageFixture.h"
#include "Zol5Pack.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"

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

// The library's errors read as the setup's message window shows them: error 10 of a link loop is
// its text with the unpacked file and the link in their places, not its raw parameters.
TEST(Zol5Pack, ShowsALibraryErrorByTheTextOfItsNumber) {
    fixture::Builder b;
    b.WithReferenceFiles();
    const int broken = b.Raw(0, fixture::FileStream(std::string(10000, 'b'), 1000));
    b.Entry(0, "0" + std::to_string(broken) + "00broken.dat");
    int32_t link = 0;
    TempDir dir;
    WriteBytes(dir / "loop.ins", fixture::Package(fixture::WithLink(b.Compound(), broken, -1, &link),
                                                  b.LogFiles(0), b.LogFiles(1), b.FileCount()));
    for (const char* command : {"verify", "list"}) {
        const Outcome o = Zol5PackRun({command, dir / "loop.ins"});
        EXPECT_EQ(o.code, 1) << command;
        ASSERT_EQ(o.lines.size(), 1u) << command;
        const std::string text = "zol5pack: У файлi ";
        EXPECT_EQ(o.lines[0].substr(0, text.size()), text) << o.lines[0];
        EXPECT_NE(
            o.lines[0].find("InsFl неправильно задана адреса наступного запису " + std::to_string(link)),
            std::string::npos)
            << o.lines[0];
    }
}

// A temporary folder that cannot be made ends the tool with an error naming where it was asked
// for, instead of trying other names for ever.
TEST(Zol5Pack, EndsNamingTheTemporaryFolderWhenItCannotBeMade) {
    TempDir dir;
    fixture::Builder b;
    b.WithReferenceFiles();
    WriteBytes(dir / "sound.ins", b.Bytes());
    std::vector<std::string> temps = {dir / "removed\\"};
#ifdef _WIN32
    temps.push_back("Q:\\Temp\\"); // a drive that is gone
#endif
    for (const std::string& temp : temps) {
        SCOPED_TRACE(temp);
        TempFolderScope scope(temp);
        const std::string asked = os::TempFolder();
        for (const std::vector<std::string>& args : {std::vector<std::string>{"verify", dir / "sound.ins"},
                                                     {"list", dir / "sound.ins"},
                                                     {"extract", dir / "sound.ins", dir / "root"}}) {
            auto run = std::async(std::launch::async, [&] { return Zol5PackRun(args); });
            if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
                ADD_FAILURE() << args[0] << " still runs after 30 s";
                std::_Exit(1); // a spinning tool leaves nothing to join
            }
            const Outcome o = run.get();
            EXPECT_EQ(o.code, 1) << args[0];
            ASSERT_EQ(o.lines.size(), 1u) << args[0];
            EXPECT_EQ(o.lines[0].rfind("zol5pack: Не вдалося створити робочу теку в теці " + asked, 0), 0u)
                << o.lines[0];
        }
    }
}

// verify gives the setup's verdict on a package cut short: its checksum line, exit code 1.
TEST(Zol5Pack, APackageCutShortFailsItsChecksums) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(200000, 'q'));
    const std::string package = b.Bytes();
    TempDir dir;
    for (size_t kept : {package.size() / 2, package.size() - 1}) {
        WriteBytes(dir / "cut.ins", package.substr(0, kept));
        const Outcome o = Zol5PackRun({"verify", dir / "cut.ins"});
        EXPECT_EQ(o.code, 1) << kept;
        ASSERT_EQ(o.lines.size(), 1u) << kept;
        const std::string tail = "\\tmp.ins має помилкову контрольну суму";
        EXPECT_EQ(o.lines[0].rfind("Файл ", 0), 0u) << o.lines[0];
        ASSERT_GE(o.lines[0].size(), tail.size());
        EXPECT_EQ(o.lines[0].substr(o.lines[0].size() - tail.size()), tail) << o.lines[0];
    }
}
