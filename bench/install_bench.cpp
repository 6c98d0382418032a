// The install engine against the floor of its work, in one run: (a) the floor reads the package,
// inflates it once and writes every file once, in blocks of the engine's size; (b) the engine does
// the whole install (copy, both checksum passes, unpacking, extraction, reference copies). Each runs
// in a child process of its own so that its peak memory can be read. Prints engine / floor and the
// engine's peak resident memory for each package size.
// Usage: install_bench [MB ...]   (default: 20 200). Build without sanitizers.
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

struct Layout {
    std::string Dir, Tree, Package;
    std::vector<uint64_t> Sizes; // of the data files, in the order they are packed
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

// About ten files per MB, half of them text that compresses well, half random bytes.
Layout MakePackage(int megabytes) {
    Layout l;
    l.Dir = os::TempFolder() + "install_bench_" + std::to_string(megabytes);
    l.Tree = l.Dir + "\\tree";
    l.Package = l.Dir + "\\zol5_3110.ins";
    std::mt19937 gen(megabytes);
    const char* folders[] = {"\\INF\\Base", "\\INF\\LSS", "\\INF\\EXAMPLE", "\\Doc", "\\INF\\LBN"};
    for (const char* f : folders) os::ForceDirectories(l.Tree + f);
    os::ForceDirectories(l.Tree + "\\INF\\USERNSI");
    os::ForceDirectories(l.Tree + "\\Cfg");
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
        WriteFile(l.Tree + folders[i % 5] + "\\f" + std::to_string(i) + ".dat", bytes);
    }
    for (const char* n : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                          "1.bg", "2.bg", "3.bg"})
        WriteFile(l.Tree + "\\INF\\LBN\\" + n, n);
    WriteFile(l.Tree + "\\INF\\USERNSI\\user.nsi", "nsi");
    for (const char* n : {"cfg.zol", "klsstd.zol", "klsuse.zol"}) WriteFile(l.Tree + "\\Cfg\\" + n, n);
    BuildPackage(l.Tree, l.Package);
    return l;
}

// The floor: inflate once, 1 MB blocks, and write the inflated bytes out once across as many files.
void RunFloor(const std::string& package, const std::string& out, int files) {
    os::File in;
    int64_t size = 0;
    if (!in.Open(package, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) || !in.Size(size))
        Fail("cannot open " + package);
    os::ForceDirectories(out);
    z_stream zs{};
    inflateInit(&zs);
    std::vector<uint8_t> input(65536), block(kPackageBlockSize);
    int64_t left = size - kTrailerSize;
    int64_t written = 0;
    int64_t perFile = 0;
    int index = 0;
    os::File target;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = block.data();
        zs.avail_out = kPackageBlockSize;
        while (zs.avail_out > 0 && rc != Z_STREAM_END) {
            if (zs.avail_in == 0) {
                uint32_t got = 0;
                in.Read(input.data(), static_cast<uint32_t>(std::min<int64_t>(input.size(), left)), got);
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
        if (perFile == 0) perFile = std::max<int64_t>(1, (size * 3) / files);
        for (uint32_t at = 0; at < n;) {
            if (!target.IsOpen() || written >= perFile) {
                target.Open(out + "\\f" + std::to_string(index++), os::Access::Write, os::Share::None,
                            os::Disposition::CreateAlways);
                written = 0;
            }
            uint32_t k = static_cast<uint32_t>(std::min<int64_t>(n - at, perFile - written));
            target.Write(block.data() + at, k);
            written += k;
            at += k;
        }
    }
    inflateEnd(&zs);
}

void RunEngine(const std::string& package, const std::string& work, const std::string& root) {
    os::ForceDirectories(work);
    SilentProgress quiet;
    PackageInstaller installer(package, work + "\\", root, quiet);
    if (!installer.Install()) Fail("the engine refused the package");
}

struct ChildResult {
    double Seconds;
    double PeakMB;
};

// A child measures its own peak just before it ends (a parent's query of an ended process reads
// nothing under Wine) and leaves it in a file beside the package.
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

void ReportPeak(const std::string& file) {
    WriteFile(file, std::to_string(OwnPeakMB()));
}

double ReadPeak(const std::string& file) {
    os::File f;
    char text[64] = {};
    uint32_t got = 0;
    if (!f.Open(file, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) ||
        !f.Read(text, sizeof text - 1, got))
        Fail("no peak from the child in " + file);
    return std::atof(text);
}

ChildResult RunChild(std::vector<std::string> args, const std::string& peakFile) {
    auto start = std::chrono::steady_clock::now();
    args.push_back(peakFile);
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
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, ReadPeak(peakFile)};
}

void RemoveTree(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder, entries)) return;
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory)
            RemoveTree(folder + "\\" + e.Name);
        else
            os::RemoveFile(folder + "\\" + e.Name);
    }
    os::RemoveFolder(folder);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "floor") {
        RunFloor(argv[2], argv[3], std::atoi(argv[4]));
        ReportPeak(argv[5]);
        return 0;
    }
    if (argc == 6 && std::string(argv[1]) == "engine") {
        RunEngine(argv[2], argv[3], argv[4]);
        ReportPeak(argv[5]);
        return 0;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {20, 200};
    std::printf("%8s %6s %10s %10s %14s %16s\n", "package", "files", "floor s", "engine s", "engine/floor",
                "engine peak MB");
    for (int mb : sizes) {
        Layout l = MakePackage(mb);
        ChildResult floor{1e9, 0}, engine{1e9, 0};
        for (int round = 0; round < 2; ++round) { // best of two, alternating, on a shared machine
            RemoveTree(l.Dir + "\\floor");
            ChildResult f =
                RunChild({"floor", l.Package, l.Dir + "\\floor", std::to_string(mb * 10)}, l.Dir + "\\peak");
            RemoveTree(l.Dir + "\\root");
            RemoveTree(l.Dir + "\\work");
            ChildResult e =
                RunChild({"engine", l.Package, l.Dir + "\\work", l.Dir + "\\root"}, l.Dir + "\\peak");
            if (f.Seconds < floor.Seconds) floor = f;
            if (e.Seconds < engine.Seconds) engine = e;
        }
        std::printf("%6d MB %6d %10.2f %10.2f %14.2f %16.1f\n", mb, mb * 10, floor.Seconds, engine.Seconds,
                    engine.Seconds / floor.Seconds, engine.PeakMB);
        RemoveTree(l.Dir);
    }
    return 0;
}
