// The install engine against the floor of its work, in one run: (a) the floor reads the package,
// inflates it once and writes every file of the tree once, with its size and in its folder, in
// blocks of the engine's size; (b) the engine does the whole install (copy, both checksum passes,
// unpacking, the check of the unpacked package, extraction, reference copies), timed by phase. Each runs in a
// child process of its own so that its peak memory can be read. Prints engine / floor, the engine's phases
// and its peak resident memory for each package size, best of several interleaved rounds. Then the
// same records of one file laid out in order and running back and forth between two places more
// than a block apart: prints alternating / in order for the engine's phases. Then packages laid out
// to make the engine's work grow faster than their size (logical files sharing one stream, a directory
// of many lines naming none of many logical files): prints their cost per byte of the package against
// the first ordinary package's. Usage:
// install_bench [MB ...]   (default: 20 200). Build without sanitizers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "PackageBuilder.h"
#include "os/File.h"
#include "os/FileSystem.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageInstaller.h"
#include "wizard/engine/PackageStream.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h, whose types it uses
#include <psapi.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// A tree file the floor writes: its path below the root and its size.
struct TreeFile {
    std::string Path;
    uint64_t Size;
};

struct Layout {
    std::string Dir, Tree, Package, FileList;
    std::vector<TreeFile> Files;
};

void Fail(const std::string& what) {
    std::fprintf(stderr, "install_bench: %s\n", what.c_str());
    std::exit(2);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    os::File f;
    if (!f.Open(path, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !f.Write(bytes.data(), static_cast<uint32_t>(bytes.size())))
        Fail("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    os::File f;
    int64_t size = 0;
    if (!f.Open(path, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) || !f.Size(size))
        Fail("cannot read " + path);
    std::string bytes(static_cast<size_t>(size), '\0');
    uint32_t got = 0;
    if (!f.Read(bytes.data(), static_cast<uint32_t>(size), got) || got != size) Fail("cannot read " + path);
    return bytes;
}

void AddFile(Layout& l, const std::string& path, const std::string& bytes) {
    WriteFile(l.Tree + path, bytes);
    l.Files.push_back({path, bytes.size()});
}

// About ten files per MB, half of them text that compresses well, half random bytes.
Layout MakePackage(int megabytes) {
    Layout l;
    l.Dir = os::TempFolder() + "install_bench_" + std::to_string(megabytes);
    l.Tree = l.Dir + "\\tree";
    l.Package = l.Dir + "\\zol5_3110.ins";
    l.FileList = l.Dir + "\\files";
    std::mt19937 gen(megabytes);
    // The files go into the first five; the last two hold the settings files.
    const char* const folders[] = {"\\INF\\Base", "\\INF\\LSS",     "\\INF\\EXAMPLE", "\\Doc",
                                   "\\INF\\LBN",  "\\INF\\USERNSI", "\\Cfg"};
    for (const char* f : folders)
        if (!os::ForceDirectories(l.Tree + f)) Fail("cannot make " + l.Tree + f);
    const uint64_t total = static_cast<uint64_t>(megabytes) << 20;
    const int files = megabytes * 10;
    std::string words = "кошторис норма ресурс розцінка будівництво матеріал ";
    for (int i = 0; i < files; ++i) {
        uint64_t size = total / files / 2 + gen() % (total / files);
        std::string bytes(size, '\0');
        if (i % 2 == 0)
            for (uint64_t k = 0; k < size; ++k) bytes[k] = words[(k * 7 + gen() % 3) % words.size()];
        else
            for (char& c : bytes) c = static_cast<char>(gen());
        AddFile(l, folders[i % 5] + std::string("\\f") + std::to_string(i) + ".dat", bytes);
    }
    for (const char* n : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                          "1.bg", "2.bg", "3.bg"})
        AddFile(l, std::string("\\INF\\LBN\\") + n, n);
    AddFile(l, "\\INF\\USERNSI\\user.nsi", "nsi");
    for (const char* n : {"cfg.zol", "klsstd.zol", "klsuse.zol"}) AddFile(l, std::string("\\Cfg\\") + n, n);
    std::string list;
    for (const TreeFile& f : l.Files) list += f.Path + "\t" + std::to_string(f.Size) + "\n";
    WriteFile(l.FileList, list);
    BuildPackage(l.Tree, l.Package);
    return l;
}

std::vector<TreeFile> ReadFileList(const std::string& path) {
    std::vector<TreeFile> files;
    std::string text = ReadFile(path);
    for (size_t at = 0; at < text.size();) {
        size_t tab = text.find('\t', at), end = text.find('\n', at);
        files.push_back({text.substr(at, tab - at), std::stoull(text.substr(tab + 1, end - tab - 1))});
        at = end + 1;
    }
    return files;
}

// The floor: the folders, then the package inflated once in 1 MB blocks and its bytes written out
// once, cut into the tree's files with their sizes and in their folders.
void RunFloor(const std::string& package, const std::string& root, const std::string& fileList) {
    std::vector<TreeFile> files = ReadFileList(fileList);
    os::File in;
    int64_t size = 0;
    if (!in.Open(package, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) || !in.Size(size))
        Fail("cannot open " + package);
    // As the engine does: a folder that cannot be made fails the first file written into it.
    for (const char* top : {"\\Cfg", "\\Doc", "\\Exe"}) static_cast<void>(os::ForceDirectories(root + top));
    for (int i = 0; i < kInfFolderCount; ++i)
        static_cast<void>(os::ForceDirectories(root + "\\INF" + InfFolderTable[i]));
    z_stream zs{};
    inflateInit(&zs);
    std::vector<uint8_t> input(65536), block(kPackageBlockSize);
    int64_t left = size - kTrailerSize;
    size_t index = 0;
    uint64_t written = 0;
    os::File target;
    int rc = Z_OK;
    while (rc != Z_STREAM_END && index < files.size()) {
        zs.next_out = block.data();
        zs.avail_out = kPackageBlockSize;
        while (zs.avail_out > 0 && rc != Z_STREAM_END) {
            if (zs.avail_in == 0) {
                uint32_t got = 0;
                if (!in.Read(input.data(), static_cast<uint32_t>(std::min<int64_t>(input.size(), left)), got))
                    Fail("cannot read " + package);
                left -= got;
                zs.next_in = input.data();
                zs.avail_in = got;
                if (got == 0) break;
            }
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) Fail("inflate");
        }
        uint32_t n = kPackageBlockSize - zs.avail_out;
        if (n == 0) break;
        for (uint32_t at = 0; at < n && index < files.size();) {
            if (!target.IsOpen()) {
                if (!target.Open(root + files[index].Path, os::Access::Write, os::Share::None,
                                 os::Disposition::CreateAlways))
                    Fail("cannot create " + files[index].Path);
                written = 0;
            }
            uint32_t k = static_cast<uint32_t>(std::min<uint64_t>(n - at, files[index].Size - written));
            if (k > 0 && !target.Write(block.data() + at, k)) Fail("cannot write " + files[index].Path);
            written += k;
            at += k;
            if (written == files[index].Size) {
                if (!target.Close()) Fail("cannot close " + files[index].Path);
                ++index;
            }
        }
    }
    inflateEnd(&zs);
    for (; index < files.size(); ++index) WriteFile(root + files[index].Path, ""); // not reached in practice
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void AddRecord(std::string& bytes, int8_t type, int32_t link, const std::string& data) {
    const size_t at = bytes.size();
    bytes.resize(at + 7);
    bytes[at] = static_cast<char>(type);
    PutU32(bytes, at + 1, static_cast<uint32_t>(link));
    bytes[at + 5] = static_cast<char>(data.size());
    bytes[at + 6] = static_cast<char>(data.size() >> 8);
    bytes += data;
}

// The file's bytes each record carries.
constexpr size_t kRecordBytes = 40;

const std::string kEndRecord("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8);

// A package of one file of records data records, in order or with every other record in a second
// place behind the first (each linking to the next in the file's order), and the same bytes: logical
// file 0 the directory of section 0 naming the file, 1 the file, 2 the empty directory of section 1.
std::string LinkedCompound(int records, bool alternating) {
    std::string bytes(8 + 3 * 8, '\0');
    PutU32(bytes, 4, 3);
    const size_t dirStart = bytes.size();
    AddRecord(bytes, 0, -1,
              "\x01\x02"
              "0103records.dat");
    bytes += kEndRecord;
    const size_t emptyStart = bytes.size();
    bytes += kEndRecord;
    const size_t fileStart = bytes.size();
    const std::string data = "\x01" + std::string(kRecordBytes, 'r');
    const size_t size = 7 + data.size();
    const size_t half = (static_cast<size_t>(records) + 1) / 2;
    // The place of record i in the file's order.
    auto place = [&](int i) {
        if (!alternating) return fileStart + i * size;
        return fileStart + (i % 2 == 0 ? i / 2 : half + i / 2) * size;
    };
    const size_t endAt = fileStart + records * size;
    std::vector<std::pair<size_t, int32_t>> laid; // place, link
    for (int i = 0; i < records; ++i)
        laid.emplace_back(place(i),
                          !alternating ? -1 : static_cast<int32_t>(i + 1 < records ? place(i + 1) : endAt));
    std::sort(laid.begin(), laid.end());
    for (const auto& [at, link] : laid) AddRecord(bytes, 2, link, data);
    bytes += kEndRecord;
    PutU32(bytes, 0, static_cast<uint32_t>(bytes.size()));
    const size_t starts[3] = {dirStart, fileStart, emptyStart};
    const size_t sizes[3] = {7 + 17 + 8, records * size + 8, 8};
    for (int n = 0; n < 3; ++n) {
        PutU32(bytes, 8 + 8 * n, static_cast<uint32_t>(starts[n]));
        PutU32(bytes, 12 + 8 * n, static_cast<uint32_t>(sizes[n]));
    }
    return bytes;
}

// The compound file deflated, with the trailer the engine's own passes sum it to.
void WriteCompoundPackage(const std::string& path, const std::string& compound, uint32_t logFiles0,
                          uint32_t logFiles1, uint32_t fileCount) {
    uLongf packedSize = compressBound(compound.size());
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(compound.data()), compound.size(), 6) != Z_OK)
        Fail("deflate");
    packed.resize(packedSize);
    WriteFile(path, packed);
    os::File in;
    if (!in.Open(path, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
        Fail("cannot read " + path);
    SilentProgress quiet;
    const PackageStreamResult r = ReadPackageStream(in, path, nullptr, "", quiet);
    if (!in.Close()) Fail("cannot close " + path);
    TInsTrailer t;
    t.SumUnpackedLo = r.Sums.UnpackedLo;
    t.SumUnpackedHi = r.Sums.UnpackedHi;
    t.SumPackedLo = r.Sums.PackedLo;
    t.SumPackedHi = r.Sums.PackedHi;
    t.LogFiles0 = logFiles0;
    t.LogFiles1 = logFiles1;
    t.FileCount = fileCount;
    uint8_t trailer[kTrailerSize];
    WriteTrailer(t, trailer);
    WriteFile(path, packed + std::string(reinterpret_cast<char*>(trailer), kTrailerSize));
}

void WriteLinkedPackage(const std::string& path, int records, bool alternating) {
    WriteCompoundPackage(path, LinkedCompound(records, alternating), 2, 1, 1);
}

// Logical files that all name one stream, and a directory of lines that name none of them: section 0
// its empty directory alone; section 1 its directory, the given lines and one naming logical file 2
// ("shared.dat" in "\INF\Base"), then sharing logical files that name the stream: a first record
// and records - 1 records of kRecordBytes bytes.
std::string SharedCompound(int sharing, int records, int lines) {
    std::string bytes(8 + 8 * static_cast<size_t>(2 + sharing), '\0');
    PutU32(bytes, 4, static_cast<uint32_t>(2 + sharing));
    auto entry = [&](int n, size_t start, size_t size) {
        PutU32(bytes, 8 + 8 * static_cast<size_t>(n), static_cast<uint32_t>(start));
        PutU32(bytes, 12 + 8 * static_cast<size_t>(n), static_cast<uint32_t>(size));
    };
    entry(0, bytes.size(), 8);
    bytes += kEndRecord;
    const size_t directory = bytes.size();
    for (int i = 0; i < lines; ++i)
        AddRecord(bytes, 0, -1,
                  "\x01\x02"
                  "0001elsewhere.dat");
    AddRecord(bytes, 0, -1,
              "\x01\x02"
              "0201shared.dat");
    bytes += kEndRecord;
    entry(1, directory, bytes.size() - directory);
    const size_t stream = bytes.size();
    AddRecord(bytes, 1, -1, "file");
    const std::string data = "\x01" + std::string(kRecordBytes, 's');
    for (int i = 1; i < records; ++i) AddRecord(bytes, 2, -1, data);
    bytes += kEndRecord;
    for (int i = 0; i < sharing; ++i) entry(2 + i, stream, bytes.size() - stream);
    PutU32(bytes, 0, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

uint64_t FileSize(const std::string& path) {
    os::File f;
    int64_t size = 0;
    if (!f.Open(path, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) || !f.Size(size))
        Fail("cannot read " + path);
    return static_cast<uint64_t>(size);
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point& start) {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

// The install step by step, as the install page drives it, timing its phases.
std::vector<double> RunEngine(const std::string& package, const std::string& work, const std::string& root) {
    if (!os::ForceDirectories(work)) Fail("cannot make " + work);
    SilentProgress quiet;
    PackageInstaller installer(package, work + "\\", root, quiet);
    std::vector<double> phases;
    Clock::time_point start = Clock::now();
    installer.CreateFolderTree();
    installer.ReadPackageTrailer();
    installer.MakeTrailerlessCopy();
    phases.push_back(Since(start));
    if (installer.UnpackPackage(installer.TmpPath(), installer.UnpackedPath()))
        Fail("the engine refused the package");
    os::DiscardFile(installer.TmpPath());
    phases.push_back(Since(start));
    installer.OpenUnpackedFile();
    phases.push_back(Since(start));
    installer.ExtractSection(0, 0);
    installer.ExtractSection(1, static_cast<int>(installer.Trailer().LogFiles0));
    installer.CloseUnpackedFile();
    phases.push_back(Since(start));
    installer.MakeReferenceCopies();
    phases.push_back(Since(start));
    return phases;
}

// The install of a linked package as the page drives it, without the reference copies it lacks:
// unpacking, the check of the unpacked package and the extraction, timed.
std::vector<double> RunLinked(const std::string& package, const std::string& work, const std::string& root) {
    if (!os::ForceDirectories(work)) Fail("cannot make " + work);
    SilentProgress quiet;
    PackageInstaller installer(package, work + "\\", root, quiet);
    std::vector<double> phases;
    Clock::time_point start = Clock::now();
    installer.CreateFolderTree();
    installer.ReadPackageTrailer();
    installer.MakeTrailerlessCopy();
    if (installer.UnpackPackage(installer.TmpPath(), installer.UnpackedPath()))
        Fail("the engine refused the package");
    os::DiscardFile(installer.TmpPath());
    phases.push_back(Since(start));
    installer.OpenUnpackedFile();
    phases.push_back(Since(start));
    installer.ExtractSection(0, 0);
    installer.ExtractSection(1, static_cast<int>(installer.Trailer().LogFiles0));
    installer.CloseUnpackedFile();
    phases.push_back(Since(start));
    return phases;
}

// What a child measured in its own process: the whole work, its phases (the engine's) and its peak.
struct ChildResult {
    double Seconds = 1e9;
    std::vector<double> Phases;
    double PeakMB = 0;
};

// A child measures its own peak just before it ends (a parent's query of an ended process reads
// nothing under Wine) and leaves it with its times in a file beside the package.
double OwnPeakMB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS pmc{};
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PeakWorkingSetSize / 1048576.0;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
#endif
}

void Report(const std::string& file, double seconds, const std::vector<double>& phases) {
    std::string text = std::to_string(OwnPeakMB()) + " " + std::to_string(seconds);
    for (double p : phases) text += " " + std::to_string(p);
    WriteFile(file, text);
}

ChildResult ReadReport(const std::string& file) {
    std::string text = ReadFile(file);
    ChildResult r;
    char* at = text.data();
    r.PeakMB = std::strtod(at, &at);
    r.Seconds = std::strtod(at, &at);
    for (char* next = at;; at = next) {
        double p = std::strtod(at, &next);
        if (next == at) break;
        r.Phases.push_back(p);
    }
    return r;
}

ChildResult RunChild(std::vector<std::string> args, const std::string& reportFile) {
    args.push_back(reportFile);
#ifdef _WIN32
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(exe) + L"\"";
    for (const std::string& a : args) line += L" \"" + std::wstring(a.begin(), a.end()) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        Fail("start");
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (code != 0) Fail("child failed");
#else
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>("install_bench")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("child failed");
#endif
    return ReadReport(reportFile);
}

void RemoveTree(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder, entries)) return;
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory)
            RemoveTree(folder + "\\" + e.Name);
        else
            os::DiscardFile(folder + "\\" + e.Name);
    }
    static_cast<void>(os::RemoveFolder(folder)); // what cannot be removed stays in the temporary folder
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "floor") {
        Clock::time_point start = Clock::now();
        RunFloor(argv[2], argv[3], argv[4]);
        Report(argv[5], Since(start), {});
        return 0;
    }
    if (argc == 6 && (std::string(argv[1]) == "engine" || std::string(argv[1]) == "linked")) {
        std::vector<double> phases = std::string(argv[1]) == "engine" ? RunEngine(argv[2], argv[3], argv[4])
                                                                      : RunLinked(argv[2], argv[3], argv[4]);
        double total = 0;
        for (double p : phases) total += p;
        Report(argv[5], total, phases);
        return 0;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {20, 200};
    const int rounds = 5;
    std::printf("best of %d interleaved rounds, seconds inside each process; copy: starting the trailer-less "
                "copy, which sums the compressed stream on a thread of its own; sums+inflate: unpacking into "
                "InsFl with the other sum, from the copy as it grows and until it ends; check: every stream "
                "and both directories of InsFl read before the first file is written\n",
                rounds);
    std::printf("%8s %6s %7s %7s %13s | %6s %13s %6s %10s %10s | %7s\n", "package", "files", "floor",
                "engine", "engine/floor", "copy", "sums+inflate", "check", "extract", "reference", "peak MB");
    // The first package's cost per byte: the ordinary package the crafted layouts are set against.
    double ordinaryPerByte = 0, ordinaryPerUnpacked = 0;
    for (int mb : sizes) {
        Layout l = MakePackage(mb);
        ChildResult floor, engine;
        for (int round = 0; round < rounds; ++round) { // alternating, on a shared machine
            RemoveTree(l.Dir + "\\floor");
            ChildResult f = RunChild({"floor", l.Package, l.Dir + "\\floor", l.FileList}, l.Dir + "\\report");
            RemoveTree(l.Dir + "\\root");
            RemoveTree(l.Dir + "\\work");
            ChildResult e =
                RunChild({"engine", l.Package, l.Dir + "\\work", l.Dir + "\\root"}, l.Dir + "\\report");
            if (f.Seconds < floor.Seconds) floor = f;
            if (e.Seconds < engine.Seconds) engine = e;
        }
        std::printf("%5d MB %6zu %7.3f %7.3f %13.2f | %6.3f %13.3f %6.3f %10.3f %10.3f | %7.1f\n", mb,
                    l.Files.size(), floor.Seconds, engine.Seconds, engine.Seconds / floor.Seconds,
                    engine.Phases[0], engine.Phases[1], engine.Phases[2], engine.Phases[3], engine.Phases[4],
                    engine.PeakMB);
        std::fflush(stdout);
        if (ordinaryPerByte == 0) {
            ordinaryPerByte = engine.Seconds / static_cast<double>(FileSize(l.Package));
            uint64_t tree = 0;
            for (const TreeFile& f : l.Files) tree += f.Size;
            ordinaryPerUnpacked = engine.Seconds / static_cast<double>(tree);
        }
        RemoveTree(l.Dir);
    }

    std::printf("\none file of records of 48 bytes, in order and alternating between two places more than "
                "1 MB apart (each record linking to the next); seconds: the whole (unpack: copy, sums and "
                "inflate; check: every stream read before the first file is written; extract); best of %d "
                "interleaved rounds\n",
                rounds);
    std::printf("%9s %12s %7s %7s %7s %7s %12s %12s\n", "records", "layout", "whole", "unpack", "check",
                "extract", "alt/order", "check a/o");
    const char* const layouts[2] = {"in order", "alternating"};
    for (int records : {200000, 1000000}) {
        const std::string dir = os::TempFolder() + "install_bench_links";
        if (!os::ForceDirectories(dir)) Fail("cannot make " + dir);
        for (int alternating = 0; alternating < 2; ++alternating)
            WriteLinkedPackage(dir + "\\" + std::to_string(alternating) + ".ins", records, alternating == 1);
        ChildResult best[2];
        for (int round = 0; round < rounds; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const int alternating = (round + turn) % 2; // each layout first every other round
                RemoveTree(dir + "\\root");
                RemoveTree(dir + "\\work");
                ChildResult r = RunChild({"linked", dir + "\\" + std::to_string(alternating) + ".ins",
                                          dir + "\\work", dir + "\\root"},
                                         dir + "\\report");
                // All but the first record, which carries nothing the setup uses.
                if (ReadFile(dir + "\\root\\Exe\\records.dat").size() != (records - 1) * kRecordBytes)
                    Fail("records.dat is not whole");
                if (r.Seconds < best[alternating].Seconds) best[alternating] = r;
            }
        }
        for (int alternating = 0; alternating < 2; ++alternating) {
            const ChildResult& r = best[alternating];
            std::printf("%9d %12s %7.3f %7.3f %7.3f %7.3f", records, layouts[alternating], r.Seconds,
                        r.Phases[0], r.Phases[1], r.Phases[2]);
            if (alternating)
                std::printf(" %12.2f %12.2f", r.Seconds / best[0].Seconds, r.Phases[1] / best[0].Phases[1]);
            std::printf("\n");
        }
        std::fflush(stdout);
        RemoveTree(dir);
    }
    std::printf("\nlayouts a package may have, against the ordinary %d MB package above: sharing, logical "
                "files that all name one stream of as many records; lines, a directory of as many lines "
                "naming none of as many logical files (of a stream of 3 records); seconds: the whole "
                "(unpack, check, extract), best of %d; cost per byte of the package and of the unpacked "
                "package (against the ordinary package's tree) as a multiple of the ordinary package's\n",
                sizes[0], rounds);
    std::printf("%8s %8s %9s %11s %7s %7s %7s %7s %11s %11s %7s\n", "layout", "count", "package", "unpacked",
                "whole", "unpack", "check", "extract", "per byte", "per unpack", "peak MB");
    struct Crafted {
        const char* name;
        int count;
    } crafted[] = {{"sharing", 20000}, {"sharing", 200000}, {"lines", 100000}, {"lines", 1000000}};
    for (const Crafted& c : crafted) {
        const std::string dir = os::TempFolder() + "install_bench_crafted";
        if (!os::ForceDirectories(dir)) Fail("cannot make " + dir);
        const bool sharing = std::string(c.name) == "sharing";
        const std::string compound =
            sharing ? SharedCompound(c.count, c.count, 0) : SharedCompound(c.count, 3, c.count);
        const std::string package = dir + "\\zol5_3110.ins";
        WriteCompoundPackage(package, compound, 1, static_cast<uint32_t>(c.count) + 1, 1);
        ChildResult best;
        for (int round = 0; round < rounds; ++round) {
            RemoveTree(dir + "\\root");
            RemoveTree(dir + "\\work");
            ChildResult r = RunChild({"linked", package, dir + "\\work", dir + "\\root"}, dir + "\\report");
            const uint64_t records = sharing ? static_cast<uint64_t>(c.count) - 1 : 2;
            if (ReadFile(dir + "\\root\\INF\\Base\\shared.dat").size() != records * kRecordBytes)
                Fail("shared.dat is not whole");
            if (r.Seconds < best.Seconds) best = r;
        }
        const double bytes = static_cast<double>(FileSize(package));
        std::printf("%8s %8d %9.0f %11zu %7.3f %7.3f %7.3f %7.3f %11.1f %11.1f %7.1f\n", c.name, c.count,
                    bytes, compound.size(), best.Seconds, best.Phases[0], best.Phases[1], best.Phases[2],
                    best.Seconds / bytes / ordinaryPerByte,
                    best.Seconds / static_cast<double>(compound.size()) / ordinaryPerUnpacked, best.PeakMB);
        std::fflush(stdout);
        RemoveTree(dir);
    }
    return 0;
}
