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
    std::vector<std::string> out;
    std::vector<std::string> lines; // stderr
};

Outcome Zol5PackRun(const std::vector<std::string>& args) {
    Outcome o;
    Console console;
    console.Out = [&](const std::string& line) { o.out.push_back(line); };
    console.Err = [&](const std::string& line) { o.lines.push_back(line); };
    o.code = Zol5Pack(args, console);
    return o;
}

} // namespace

// verify, list and extract read the unpacked package as the setup does: one whose compound file has
// a stream running past its end, or is cut short in its header, is refused with the message naming
// the package and the part of it at fault, and nothing is extracted.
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
            EXPECT_EQ(o.lines[0].rfind("zol5pack: " + dir / "bad.ins is damaged: ", 0), 0u) << o.lines[0];
            EXPECT_NE(o.lines[0].find("InsFl"), std::string::npos) << o.lines[0];
            EXPECT_EQ(o.lines[0].find("zol5pack_"), std::string::npos)
                << "names the work folder: " << o.lines[0];
        }
        EXPECT_FALSE(os::DirectoryExists(dir / "root")) << "made before the package was checked";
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
        const std::string text = "zol5pack: " + dir / "loop.ins is damaged: У файлi InsFl";
        EXPECT_EQ(o.lines[0].substr(0, text.size()), text) << o.lines[0];
        EXPECT_NE(o.lines[0].find(" неправильно задана адреса наступного запису " + std::to_string(link)),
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

// verify gives the setup's verdict on a package cut short: its checksum line, exit code 1, naming the
// package rather than its copy in the work folder, which is gone.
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
        EXPECT_EQ(o.lines[0],
                  "zol5pack: " + dir / "cut.ins is damaged: Файл tmp.ins має помилкову контрольну суму");
    }
}

// Long work shows its progress when the console has a progress line (stderr on a terminal): build
// and verify by the bytes packed or unpacked, extract by them and then by the files, to 100%, and
// the line is cleared at the end.
TEST(Zol5Pack, ShowsTheProgressOfLongWork) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(1, 1, "big.dat", std::string(3000000, 'b'));
    TempDir dir;
    WriteBytes(dir / "p.ins", b.Bytes());
    std::vector<std::string> progress;
    Console console;
    console.Out = [](const std::string&) {};
    console.Err = [](const std::string& line) { ADD_FAILURE() << line; };
    console.Progress = [&](const std::string& line) { progress.push_back(line); };
    ASSERT_EQ(Zol5Pack({"extract", dir / "p.ins", dir / "root"}, console), 0);
    const struct Case {
        std::vector<std::string> args;
        std::string last;
    } cases[] = {
        {{"verify", dir / "p.ins"}, "verify: 100%"},
        {{"extract", dir / "p.ins", dir / "root"}, "extract: 100% of the files"},
        {{"build", dir / "root", dir / "q.ins"}, "build: 100%"},
    };
    for (const Case& c : cases) {
        progress.clear();
        EXPECT_EQ(Zol5Pack(c.args, console), 0) << c.args[0];
        ASSERT_GE(progress.size(), 3u) << c.args[0];
        EXPECT_EQ(progress[progress.size() - 2], c.last);
        EXPECT_EQ(progress.back(), "") << "the line is cleared";
    }
}
