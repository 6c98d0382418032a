#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "PackageFixture.h"
#include "os/FileSystem.h"
#include "recfile/Raised.h"
#include "rtl/Exception.h"
#include "support/Polling.h"
#include "support/TempDir.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

class CountingProgress : public SilentProgress {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetTotalRange(int64_t max) override { total = max; }
    void StepTotal() override { ++steps; }
    void ProcessMessages() override { ++pumps; }
    std::vector<std::string> statuses;
    int64_t total = -1;
    int steps = 0;
    int pumps = 0;
};

// A setup folder with the package beside the program, and a root to install into.
struct Site {
    TempDir dir;
    std::string Work() const { return dir.Path() + "\\setup\\"; }
    std::string PackagePath() const { return Work() + "zol5_3110.ins"; }
    std::string Root() const { return dir / "ZOL5_3110"; }

    explicit Site(const std::string& package) {
        EXPECT_TRUE(os::ForceDirectories(Work()));
        WriteBytes(PackagePath(), package);
    }
    bool Install(CountingProgress& progress) {
        PackageInstaller installer(PackagePath(), Work(), Root(), progress);
        bool ok = installer.Install();
        errors = installer.ErrorLines();
        return ok;
    }
    bool Install() {
        CountingProgress progress;
        return Install(progress);
    }
    std::string Read(const std::string& relative) const { return ReadBytes(Root() + relative); }
    bool Exists(const std::string& relative) const { return os::FileExists(Root() + relative); }
    std::vector<std::string> errors;
};

// The files below a folder, by path below it.
void FilesBelow(const std::string& folder, const std::string& below, std::vector<std::string>& files) {
    std::vector<os::DirEntry> entries;
    EXPECT_TRUE(os::ListDirectory(folder, entries)) << folder;
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory)
            FilesBelow(folder + "\\" + e.Name, below + "\\" + e.Name, files);
        else
            files.push_back(below + "\\" + e.Name);
    }
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    FilesBelow(folder, "", files);
    return files;
}

// Changes the package when the unpacking starts, before it inflates a byte.
class ChangingProgress : public CountingProgress {
public:
    explicit ChangingProgress(std::function<void()> change) : change_(std::move(change)) {}
    void SetStepRange(int64_t) override {
        if (changed) return;
        changed = true;
        change_();
    }
    bool changed = false;

private:
    std::function<void()> change_;
};

// The user interface has its turn once every so many records, lines or logical files the engine
// goes through: its turns count the engine's work.
constexpr int kStepsPerTurn = static_cast<int>(PackageInstaller::kStepsPerTurn);

// Unpacks the site's package into its work folder, ready for the check of OpenUnpackedFile.
void Unpack(PackageInstaller& installer) {
    installer.CreateFolderTree();
    installer.ReadPackageTrailer();
    installer.MakeTrailerlessCopy();
    ASSERT_FALSE(installer.UnpackPackage(installer.TmpPath(), installer.UnpackedPath()));
}

uint64_t SizeOf(const std::string& folder, const std::string& name) {
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder, entries)) return 0;
    for (const os::DirEntry& e : entries)
        if (e.Name == name) return e.Size;
    return 0;
}

} // namespace

TEST(PackageInstaller, InstallsEveryFileIntoItsFolderWithReferenceCopies) {
    fixture::Builder b;
    b.WithReferenceFiles()
        .Add(0, 0, "readme.txt", "at the root")
        .Add(0, 3, "zol.exe", std::string(70000, 'x') + "tail")
        .Add(0, 2, "Довідка.doc", "")
        .Add(1, 1, "base.dat", std::string(5000, '\0'))
        .Add(1, 26, "auto.sav", "autosave");
    Site site(b.Bytes());
    CountingProgress progress;
    ASSERT_TRUE(site.Install(progress));
    EXPECT_TRUE(site.errors.empty());
    EXPECT_EQ(site.Read("\\readme.txt"), "at the root");
    EXPECT_EQ(site.Read("\\Exe\\zol.exe"), std::string(70000, 'x') + "tail");
    EXPECT_EQ(site.Read("\\Doc\\Довідка.doc"), "");
    EXPECT_EQ(site.Read("\\INF\\Base\\base.dat"), std::string(5000, '\0'));
    EXPECT_EQ(site.Read("\\INF\\AUTOSAVE\\auto.sav"), "autosave");
    // Reference copies: 13 lists, user.nsi and three configuration files, never boib.sfr.
    EXPECT_EQ(site.Read("\\INF\\ETALON\\3.bg"), "list 3.bg");
    EXPECT_EQ(site.Read("\\INF\\ETALON\\user.nsi"), "user data");
    EXPECT_EQ(site.Read("\\INF\\ETALON\\klsuse.zol"), "config klsuse.zol");
    std::vector<os::DirEntry> etalon;
    ASSERT_TRUE(os::ListDirectory(site.Root() + "\\INF\\ETALON", etalon));
    EXPECT_EQ(etalon.size(), 17u);
    // The whole tree: 3 top folders, INF with its 26 folders; the work files are gone.
    for (int i = 0; i < kInfFolderCount; ++i)
        EXPECT_TRUE(os::DirectoryExists(site.Root() + "\\INF" + InfFolderTable[i]));
    EXPECT_FALSE(os::FileExists(site.Work() + "tmp.ins"));
    EXPECT_FALSE(os::FileExists(site.Work() + "InsFl"));
    EXPECT_EQ(progress.total, b.FileCount());
    EXPECT_EQ(progress.steps, static_cast<int>(b.FileCount()));
    EXPECT_EQ(progress.statuses.front(), "Перевірка");
}

TEST(PackageInstaller, PackagesOfSeveralBlocksKeepTheBlockRuleThroughTheCopy) {
    for (size_t size : {1200000u, 2300000u}) { // two and three blocks, the last one short
        std::mt19937 gen(static_cast<uint32_t>(size));
        std::string content(size, '\0');
        for (char& c : content) c = static_cast<char>(gen()); // incompressible
        fixture::Builder b;
        b.WithReferenceFiles().Add(0, 3, "big.bin", content);
        ASSERT_GT(b.Bytes().size(), size);
        Site site(b.Bytes());
        ASSERT_TRUE(site.Install()) << size;
        EXPECT_TRUE(site.Read("\\Exe\\big.bin") == content) << size;
    }
    // Inflated data of one short block in a compressed stream of two: the only inflated block is
    // summed over what the last compressed block left in the buffer.
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "big.bin", std::string(1000000, 'z'));
    const std::string compound = b.Compound();
    const std::string packed = fixture::FlushedDeflate(compound, 2);
    ASSERT_LT(compound.size(), kPackageBlockSize);
    ASSERT_GT(packed.size(), kPackageBlockSize);
    Site site(fixture::PackageOver(packed, compound, b.LogFiles(0), b.LogFiles(1), b.FileCount()));
    ASSERT_TRUE(site.Install());
    EXPECT_TRUE(site.Read("\\Exe\\big.bin") == std::string(1000000, 'z'));
}

TEST(PackageInstaller, AChecksumMismatchReportsOneLineAndInstallsNothing) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", "program");
    for (size_t word : {0u, 4u, 8u, 12u}) { // each of the four sum words
        std::string package = b.Bytes();
        package[package.size() - kTrailerSize + word] ^= 1;
        Site site(package);
        EXPECT_FALSE(site.Install()) << word;
        ASSERT_EQ(site.errors.size(), 1u);
        EXPECT_EQ(site.errors[0], "Файл " + site.Work() + "tmp.ins має помилкову контрольну суму");
        EXPECT_FALSE(site.Exists("\\Exe\\zol.exe"));
        EXPECT_TRUE(os::FileExists(site.Work() + "tmp.ins"));
        EXPECT_TRUE(os::FileExists(site.Work() + "InsFl"));
    }
}

// A package cut short, as a partial download or copy leaves it, is a checksum failure: its last 32
// bytes are no trailer of what precedes them. Cut inside its compressed stream, at its end or within
// its trailer, it reports the one line and installs nothing.
TEST(PackageInstaller, APackageCutShortIsAChecksumMismatch) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(200000, 'q')).Add(1, 2, "last.dat", "last");
    const std::string package = b.Bytes();
    for (size_t kept : {size_t{40}, package.size() / 2, package.size() - kTrailerSize, package.size() - 1}) {
        Site site(package.substr(0, kept));
        EXPECT_FALSE(site.Install()) << kept;
        EXPECT_EQ(site.errors,
                  (std::vector<std::string>{"Файл " + site.Work() + "tmp.ins має помилкову контрольну суму"}))
            << kept;
        EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{}) << kept;
        EXPECT_TRUE(os::FileExists(site.Work() + "tmp.ins")) << kept;
        EXPECT_TRUE(os::FileExists(site.Work() + "InsFl")) << kept;
    }
}

TEST(PackageInstaller, ATruncatedStreamFailsEvenWhenTheSumsMatchWhatIsThere) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(200000, 'q'));
    std::string cut = fixture::Deflate(b.Compound()).substr(0, 60); // no end of stream
    // The trailer carries the sums of exactly what a reader gets out of the cut stream.
    TempDir dir;
    WriteBytes(dir / "cut", cut);
    os::File in;
    ASSERT_TRUE(in.Open(dir / "cut", os::Access::Read, os::Share::Read, os::Disposition::OpenExisting));
    SilentProgress silent;
    PackageStreamResult r = ReadPackageStream(in, "cut", nullptr, "", silent);
    EXPECT_FALSE(r.Complete);
    TInsTrailer t;
    t.SumUnpackedLo = r.Sums.UnpackedLo;
    t.SumUnpackedHi = r.Sums.UnpackedHi;
    t.SumPackedLo = r.Sums.PackedLo;
    t.SumPackedHi = r.Sums.PackedHi;
    t.LogFiles0 = b.LogFiles(0);
    t.LogFiles1 = b.LogFiles(1);
    uint8_t trailer[kTrailerSize];
    WriteTrailer(t, trailer);
    Site site(cut + std::string(reinterpret_cast<char*>(trailer), kTrailerSize));
    EXPECT_EQ(Raised([&] { site.Install(); }).Message,
              "Стиснені дані файлу " + site.Work() + "tmp.ins пошкоджено: пакет обрізано");
    EXPECT_TRUE(site.errors.empty()) << "a damaged package, not a wrong checksum";
    EXPECT_TRUE(FilesBelow(site.Root()).empty());
    EXPECT_TRUE(os::FileExists(site.Work() + "tmp.ins"));
    EXPECT_TRUE(os::FileExists(site.Work() + "InsFl"));
}

// The compound file inflates whole and its sums match, but it was cut short before it was packed:
// cut in its header or directory, at the start of any logical file's stream, after a record's header
// or before its last byte, the install fails naming it and writes no file.
TEST(PackageInstaller, AnUnpackedPackageCutShortFailsNamingItAndWritesNoFile) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(700, 'x')).Add(1, 2, "last.dat", "last");
    const std::string compound = b.Compound();
    std::vector<size_t> cuts = {0, 6, 20, compound.size() - 1};
    const uint32_t count = b.LogFiles(0) + b.LogFiles(1);
    for (uint32_t i = 0; i < count; ++i) {
        const auto start = static_cast<unsigned char>(compound[8 + 8 * i]) |
                           static_cast<unsigned char>(compound[9 + 8 * i]) << 8;
        cuts.insert(cuts.end(), {static_cast<size_t>(start), static_cast<size_t>(start) + 7});
    }
    for (size_t cut : cuts) {
        Site site(fixture::Package(compound.substr(0, cut), b.LogFiles(0), b.LogFiles(1), b.FileCount()));
        bool installed = false;
        const std::string message = Raised([&] { installed = site.Install(); }).Message;
        EXPECT_FALSE(installed) << cut;
        EXPECT_NE(message.find(site.Work() + "InsFl"), std::string::npos) << cut << ": " << message;
        EXPECT_TRUE(site.errors.empty()) << cut;
        EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{}) << cut;
    }
}

TEST(PackageInstaller, DamagedDeflateDataIsReportedInTheSystemsWordsNamingTheFile) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(200000, 'q'));
    std::string packed = fixture::Deflate(b.Compound());
    packed[2] = '\x07'; // a deflate block of the reserved type
    Site site(packed + b.Bytes().substr(b.Bytes().size() - kTrailerSize));
    std::string message = Raised([&] { site.Install(); }).Message;
    const std::string words = "Стиснені дані файлу " + site.Work() + "tmp.ins пошкоджено (";
    EXPECT_EQ(message.substr(0, words.size()), words) << message;
    EXPECT_EQ(message.back(), ')') << "zlib's own text only in parentheses: " << message;
}

TEST(PackageInstaller, HostileEntriesFailNamingTheEntryAndWriteNothingOutsideTheRoot) {
    for (const char* entry : {"0101..\\..\\escaped.txt", "0101C:\\escaped.txt", "0127x", "0199x", "xx01x",
                              "0101CONOUT$", "0101x#"}) {
        fixture::Builder b;
        b.WithReferenceFiles();
        b.Raw(1, fixture::FileStream("evil"));
        b.Entry(1, entry);
        Site site(b.Bytes());
        std::string message = Raised([&] { site.Install(); }).Message;
        EXPECT_NE(message.find(entry), std::string::npos) << message;
        std::vector<os::DirEntry> top;
        ASSERT_TRUE(os::ListDirectory(site.dir.Path(), top));
        EXPECT_EQ(top.size(), 2u) << "only the setup folder and the root";
        EXPECT_FALSE(os::FileExists(site.dir / "escaped.txt"));
    }
}

TEST(PackageInstaller, DirectoryRulesOfTheFormat) {
    fixture::Builder b;
    b.WithReferenceFiles();
    // A type-0 record mid-file ends it; a second entry of the same logical file takes what follows.
    int twice =
        b.Raw(0, {{1, "first"}, {2, "\x01one"}, {0, "stop"}, {2, "\x01two"}, {5, "ignored"}, {2, "\x01!"}});
    b.Entry(0, "0" + std::to_string(twice) + "00a.txt");
    b.Entry(0, "0" + std::to_string(twice) + "02b.txt");
    b.Entry(0, "");
    // Section 0 is complete: section 1's logical files are numbered after it.
    int empty = static_cast<int>(b.LogFiles(0)) + b.Raw(1, {});
    // An empty logical file is passed over even when named, blanks around the entry or not.
    b.Entry(1, "  " + std::to_string(empty) + "05empty.txt  ");
    // An entry naming a logical file of the other section extracts nothing.
    b.Entry(0, std::to_string(empty) + "00other.txt");
    Site site(b.Bytes());
    ASSERT_TRUE(site.Install());
    EXPECT_FALSE(site.Exists("\\INF\\UPDT\\empty.txt"));
    EXPECT_FALSE(site.Exists("\\other.txt"));
    EXPECT_EQ(site.Read("\\a.txt"), "one");
    EXPECT_EQ(site.Read("\\Doc\\b.txt"), "two!");
}

TEST(PackageInstaller, APackageRefusedForItsDirectoryWritesNoFile) {
    struct Case {
        const char* what;
        std::string entry;      // a second entry of section 1
        uint32_t extraLogFiles; // added to section 1's count in the trailer
    } cases[] = {
        {"a bad number", "xx01x", 0},
        {"an unknown folder", "0127x", 0},
        {"a name leaving its folder", "0101..\\x", 0},
        {"section 1 reaching beyond the compound file", "", 5},
        {"section 1's count past the sign bit", "", 0x80000000u},
    };
    for (const Case& c : cases) {
        fixture::Builder b;
        b.WithReferenceFiles().Add(0, 3, "zol.exe", "program").Add(0, 0, "readme.txt", "root");
        if (!c.entry.empty()) b.Entry(1, c.entry);
        Site site(
            fixture::Package(b.Compound(), b.LogFiles(0), b.LogFiles(1) + c.extraLogFiles, b.FileCount()));
        Raised([&] { site.Install(); }).Message;
        EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{}) << c.what;
        for (int i = 0; i < kInfFolderCount; ++i)
            EXPECT_TRUE(os::DirectoryExists(site.Root() + "\\INF" + InfFolderTable[i])) << c.what;
    }
}

// The counts of logical files in the trailer are not summed: a damaged one must not pass a section
// over as empty, also when every reference file lies in the other section.
TEST(PackageInstaller, ASectionCountPastTheSignBitFailsInsteadOfExtractingNothing) {
    fixture::Builder b;
    for (const char* name : EtalonLbnFiles) b.Add(0, 0, std::string("INF\\LBN") + name, "list");
    b.Add(0, 0, "INF\\USERNSI\\user.nsi", "user data");
    for (int i = 0; i < 3; ++i) b.Add(0, 1, EtalonCfgFiles[i] + 1, "config");
    b.Add(1, 1, "base.dat", "section 1");
    ASSERT_TRUE(Site(b.Bytes()).Install());
    for (uint32_t count : {b.LogFiles(1) | 0x80000000u, 0xFFFFFFFFu}) {
        Site site(fixture::Package(b.Compound(), b.LogFiles(0), count, b.FileCount()));
        std::string message = Raised([&] { site.Install(); }).Message;
        EXPECT_NE(message.find(site.Work() + "InsFl"), std::string::npos) << count << ": " << message;
        EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{}) << count;
    }
}

TEST(PackageInstaller, AFileInAFolderTheTreeLacksFailsWithTheSystemsErrorForIt) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(1, 7, "sub\\x.txt", "example");
    Site site(b.Bytes());
    std::string message = Raised([&] { site.Install(); }).Message;
    EXPECT_NE(message.find(site.Root() + "\\INF\\EXAMPLE\\sub\\x.txt"), std::string::npos) << message;
    EXPECT_FALSE(os::DirectoryExists(site.Root() + "\\INF\\EXAMPLE\\sub")) << "no folder beyond the tree";
}

// The compound file inflates whole, its sums match and its header is sound, but a stream of it runs
// out of the file or never ends: read as it stands, the file it holds would be installed empty or
// short. The install fails naming the unpacked package before the first file is written, and so
// does verifying it.
TEST(PackageInstaller, AStreamRunningOutOfTheUnpackedPackageFailsBeforeTheFirstFileIsWritten) {
    struct Case {
        const char* what;
        bool link; // value is the link of the file's first data record, else its length
        int32_t value;
    } cases[] = {
        {"a length reaching past the file's end", false, 20000},
        {"a length above the longest record, stepped over past the end", false, 30000},
        {"a link loop", true, -1},
        {"a link beyond the used data", true, 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::Builder b;
        b.WithReferenceFiles().Add(0, 0, "first.txt", std::string(100000, 'f'));
        b.Add(1, 2, "last.dat", std::string(1000, 'l')); // the last logical file, at the file's end
        const int last = static_cast<int>(b.LogFiles(0) + b.LogFiles(1)) - 1;
        const std::string compound =
            c.link ? fixture::WithLink(b.Compound(), last, c.value)
                   : fixture::WithLength(b.Compound(), last, static_cast<uint16_t>(c.value));
        Site site(fixture::Package(compound, b.LogFiles(0), b.LogFiles(1), b.FileCount()));
        bool installed = false;
        std::string message = Raised([&] { installed = site.Install(); }).Message;
        EXPECT_FALSE(installed);
        EXPECT_NE(message.find(site.Work() + "InsFl"), std::string::npos) << message;
        EXPECT_TRUE(site.errors.empty()) << "a damaged package, not a wrong checksum";
        EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{});

        SilentProgress quiet;
        PackageInstaller verifier(site.PackagePath(), site.Work(), "", quiet);
        message = Raised([&] { verifier.Verify(); }).Message;
        EXPECT_NE(message.find(site.Work() + "InsFl"), std::string::npos) << message;
    }
}

// Logical files that name one stream: the check of the unpacked package reads its records once,
// not once per logical file, and each logical file the directory names still gets the whole stream.
TEST(PackageInstaller, LogicalFilesSharingAStreamAreCheckedReadingItsRecordsOnce) {
    const int sharing = 2000, records = 2000;
    const std::string compound =
        fixture::SharedStreamCompound(sharing, records, {"0201first.txt", "0301second.txt"});
    Site site(fixture::Package(compound, 1, sharing + 1, 2));
    CountingProgress progress;
    PackageInstaller installer(site.PackagePath(), site.Work(), site.Root(), progress);
    Unpack(installer);
    progress.pumps = 0;
    installer.OpenUnpackedFile();
    EXPECT_LE(progress.pumps, (sharing + records) / kStepsPerTurn + 2)
        << "records read: about " << progress.pumps * kStepsPerTurn;
    installer.Extract();
    EXPECT_EQ(site.Read("\\INF\\Base\\first.txt"), std::string(records - 1, 'r'));
    EXPECT_EQ(site.Read("\\INF\\Base\\second.txt"), std::string(records - 1, 'r'));
}

// A section of many logical files and a directory of many lines naming none of them: the
// extraction matches the lines to the logical files once, and lets the user interface have its turn
// all along.
TEST(PackageInstaller, TheExtractionMatchesLinesToLogicalFilesOnceAndKeepsTheUserInterfaceAnswering) {
    const int sharing = 20000, lines = 20000;
    std::vector<std::string> entries(lines, "0001elsewhere.txt"); // logical file 0 is section 0's
    entries.push_back("0201named.txt");
    Site site(fixture::Package(fixture::SharedStreamCompound(sharing, 3, entries), 1, sharing + 1, 1));
    CountingProgress progress;
    PackageInstaller installer(site.PackagePath(), site.Work(), site.Root(), progress);
    Unpack(installer);
    installer.OpenUnpackedFile();
    progress.pumps = 0;
    installer.Extract();
    const int steps = sharing + lines;
    EXPECT_GE(progress.pumps, steps / kStepsPerTurn) << "a turn every so many lines or logical files";
    EXPECT_LE(progress.pumps, steps / kStepsPerTurn + 3) << "each line matched once";
    EXPECT_EQ(site.Read("\\INF\\Base\\named.txt"), "rr");
}

TEST(PackageInstaller, AFileThatCannotBeCreatedEndsTheInstallAtThatFile) {
    fixture::Builder b; // no reference files: logical file 1 is the first file written
    b.Add(0, 0, "first.txt", std::string(100000, 'f'));
    b.Add(0, 0, "INF", "in the way"); // a folder of that name is in the way
    b.Add(0, 3, "later.exe", "never written");
    Site site(b.Bytes());
    EXPECT_NE(Raised([&] { site.Install(); }).Message.find(site.Root() + "\\INF"), std::string::npos);
    EXPECT_EQ(FilesBelow(site.Root()), std::vector<std::string>{"\\first.txt"});
    EXPECT_EQ(site.Read("\\first.txt"), std::string(100000, 'f'));
}

// The package is read once: what is inflated is what was copied to "tmp.ins" and summed, never the
// package read again. A package cut or changed on disk once its copy is whole, before a byte of it
// is inflated, changes nothing.
TEST(PackageInstaller, APackageChangedAfterItsCopyIsWholeInstallsTheVerifiedBytes) {
    std::mt19937 gen(7);
    std::string content(2500000, '\0'); // inflated over several blocks, packed below one
    for (char& c : content) c = "zol5"[gen() % 4];
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", content);
    const std::string package = b.Bytes();
    ASSERT_LT(package.size(), kPackageBlockSize);
    ASSERT_GT(content.size(), 2 * kPackageBlockSize);
    struct Case {
        const char* what;
        std::function<void(os::File&)> change;
    } cases[] = {
        {"cut to half its size",
         [&](os::File& f) { EXPECT_TRUE(f.Seek(package.size() / 2, os::SeekFrom::Begin) && f.Truncate()); }},
        {"bytes in its middle changed",
         [&](os::File& f) {
             EXPECT_TRUE(f.Seek(package.size() / 2, os::SeekFrom::Begin) && f.Write("\xFF\x00\xFF\x00", 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site(package);
        ChangingProgress progress([&] {
            EXPECT_TRUE(
                PollUntil([&] { return SizeOf(site.Work(), "tmp.ins") == package.size() - kTrailerSize; },
                          Stretched(std::chrono::seconds(30)),
                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }))
                << "no whole copy";
            os::File f;
            ASSERT_TRUE(f.Open(site.PackagePath(), os::Access::ReadWrite, os::Share::Read,
                               os::Disposition::OpenExisting));
            c.change(f);
        });
        ASSERT_TRUE(site.Install(progress));
        EXPECT_TRUE(progress.changed);
        EXPECT_NE(ReadBytes(site.PackagePath()), package) << "the package did change";
        EXPECT_TRUE(site.Read("\\Exe\\zol.exe") == content);
    }
}

TEST(PackageInstaller, ZeroFileCountStillExtractsAndASecondRunOverwritesTheWorkFiles) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", "program");
    std::string good = b.Bytes();
    std::string bad = good;
    bad[bad.size() - kTrailerSize] ^= 1;
    Site site(bad);
    EXPECT_FALSE(site.Install());
    WriteBytes(site.PackagePath(),
               fixture::Package(b.Compound(), b.LogFiles(0), b.LogFiles(1), 0)); // FileCount 0
    CountingProgress progress;
    ASSERT_TRUE(site.Install(progress));
    EXPECT_EQ(progress.total, 0);
    EXPECT_EQ(site.Read("\\Exe\\zol.exe"), "program");
    EXPECT_FALSE(os::FileExists(site.Work() + "tmp.ins"));
}

TEST(PackageInstaller, OtherFailuresRaiseErrorsNamingTheFile) {
    Site tiny("short");
    EXPECT_NE(Raised([&] { tiny.Install(); }).Message.find("zol5_3110.ins"), std::string::npos);

    fixture::Builder noReference;
    noReference.Add(0, 3, "zol.exe", "program");
    Site site(noReference.Bytes());
    std::string message = Raised([&] { site.Install(); }).Message;
    EXPECT_NE(message.find("=>"), std::string::npos) << message;
    EXPECT_EQ(site.Read("\\Exe\\zol.exe"), "program") << "the files were extracted before";

    std::string corrupt = fixture::Builder().WithReferenceFiles().Bytes();
    corrupt[0] = 0x79;
    Site damaged(corrupt);
    EXPECT_NE(Raised([&] { damaged.Install(); }).Message.find("tmp.ins"), std::string::npos);
}

#ifdef _WIN32
// Windows file names ignore case: the later entry replaces the earlier file, and the file on disk
// takes the later entry's spelling with its content.
TEST(PackageInstaller, AFileExtractedOverAnotherSpellingOfItsNameTakesTheLaterSpelling) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 2, "readme.txt", "the first").Add(0, 2, "README.TXT", "the second");
    Site site(b.Bytes());
    ASSERT_TRUE(site.Install());
    std::vector<os::DirEntry> doc;
    ASSERT_TRUE(os::ListDirectory(site.Root() + "\\Doc", doc));
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0].Name, "README.TXT");
    EXPECT_EQ(site.Read("\\Doc\\README.TXT"), "the second");
}
#endif

#ifndef _WIN32
#include <csignal>

#include <sys/resource.h>

namespace {

// A file-size limit stands in for a full disk: a write that would grow a file beyond it fails.
// Runs the install in the child process of a death test, which the limit applies to alone; exits
// with 0 when the install failed with an error naming File.
[[noreturn]] void InstallUnderFileSizeLimit(Site& site, rlim_t size, const std::string& file) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        site.Install();
    } catch (const Exception& e) {
        std::_Exit(e.Message.find(file) != std::string::npos ? 0 : 2);
    }
    std::_Exit(1);
}

} // namespace

TEST(PackageInstallerFullDisk, AShortWriteFailsTheInstallNamingTheFile) {
    fixture::Builder b;
    b.WithReferenceFiles().Add(0, 3, "zol.exe", std::string(200000, 'x'));
    Site site(b.Bytes());
    ASSERT_LT(b.Bytes().size(), 20000u); // the copy of the package fits under the first limit
    EXPECT_EXIT(InstallUnderFileSizeLimit(site, 100000, site.Work() + "InsFl"), ::testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(InstallUnderFileSizeLimit(site, 64, site.Work() + "tmp.ins"), ::testing::ExitedWithCode(0),
                "");
}
#endif
