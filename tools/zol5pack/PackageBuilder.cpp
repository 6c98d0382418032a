#include "PackageBuilder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <zlib.h>

#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/AnsiCompare.h"
#include "rtl/ErrorProtocol.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageStream.h"

namespace {

// Two digits of logical-file number: logical files 0 to 99 in all.
constexpr int kMaxLogFiles = 100;
constexpr int kChunk = 16384;
constexpr int8_t kRecFirst = 1;
constexpr int8_t kRecFileData = 2;
constexpr int8_t kRecEndOfFile = 0;

struct SourceFile {
    std::string Path; // on disk
    std::string Name; // in its folder
    int Folder = 0;
    uint64_t Size = 0;
};

[[noreturn]] void Fail(const std::string& text) {
    RaiseErrorByNumber(text, 0);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + "\\" + name;
}

// The setup makes only the folders of its tables, so a package folder's files lie in it directly.
void CollectFiles(const std::string& folder, int index, std::vector<SourceFile>& out) {
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder, entries)) RaiseWinError(folder);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    for (const os::DirEntry& e : entries) {
        if (e.IsDirectory) Fail("Не є папкою пакета: " + Join(folder, e.Name));
        out.push_back({Join(folder, e.Name), e.Name, index, e.Size});
    }
}

// The index of name in the table, or -1.
int FolderIndex(const std::string& name, const char* const* table, int count) {
    for (int i = 0; i < count; ++i)
        if (AnsiCompareText("\\" + name, table[i]) == 0) return i;
    return -1;
}

void CollectTree(const std::string& tree, std::vector<SourceFile> (&sections)[2]) {
    std::vector<os::DirEntry> top;
    if (!os::ListDirectory(tree, top)) RaiseWinError(tree);
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    for (const os::DirEntry& e : top) {
        if (!e.IsDirectory) {
            sections[0].push_back({Join(tree, e.Name), e.Name, 0, e.Size});
            continue;
        }
        if (AnsiCompareText(e.Name, "INF") == 0) {
            std::vector<os::DirEntry> inf;
            if (!os::ListDirectory(Join(tree, e.Name), inf)) RaiseWinError(Join(tree, e.Name));
            std::sort(inf.begin(), inf.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
            for (const os::DirEntry& d : inf) {
                int i = d.IsDirectory ? FolderIndex(d.Name, InfFolderTable, kInfFolderCount) : -1;
                if (i < 0) Fail("Не є папкою пакета: " + Join(Join(tree, e.Name), d.Name));
                CollectFiles(Join(Join(tree, e.Name), d.Name), i + 1, sections[1]);
            }
            continue;
        }
        int i = FolderIndex(e.Name, TopFolderTable + 1, kTopFolderCount - 1);
        if (i < 0) Fail("Не є папкою пакета: " + Join(tree, e.Name));
        CollectFiles(Join(tree, e.Name), i + 1, sections[0]);
    }
}

// How many data logical files each section gets: one per file while they fit, else shared in
// proportion, each logical file then holding several files one after another.
void SplitLogFiles(size_t files0, size_t files1, int& data0, int& data1) {
    int room = kMaxLogFiles - 2;
    if (files0 + files1 <= static_cast<size_t>(room)) {
        data0 = static_cast<int>(files0);
        data1 = static_cast<int>(files1);
        return;
    }
    data0 = files0 == 0 ? 0 : std::max<int>(1, static_cast<int>(room * files0 / (files0 + files1)));
    if (files1 > 0 && data0 == room) --data0;
    data1 = files1 == 0 ? 0 : room - data0;
}

class SectionWriter {
public:
    SectionWriter(WFile& file, int section, int firstLogFile, int dataLogFiles)
        : file_(file), section_(section), first_(firstLogFile), data_(dataLogFiles) {}

    void Write(const std::vector<SourceFile>& files, uint32_t& fileCount) {
        std::vector<std::string> entries;
        std::vector<char> buffer(kChunk + 1);
        buffer[0] = 1; // the byte before the data carries nothing
        for (int j = 0; j < data_; ++j) {
            int logFile = first_ + 1 + j;
            size_t from = files.size() * j / data_, to = files.size() * (j + 1) / data_;
            file_.OpenLogFileWrite(logFile);
            file_.AppendRec(kRecFirst, 4, "file");
            for (size_t k = from; k < to; ++k) {
                const SourceFile& f = files[k];
                char prefix[24];
                std::snprintf(prefix, sizeof prefix, "%02d%02d", logFile, f.Folder);
                std::string entry = prefix + f.Name;
                ParsePackageEntry(entry, section_); // refuses what the setup would refuse
                entries.push_back(entry);
                CopyData(f, buffer);
                file_.AppendRec(kRecEndOfFile, 1, "0");
                ++fileCount;
            }
            file_.CloseLogFile(logFile, true);
        }
        file_.OpenLogFileWrite(first_);
        for (const std::string& e : entries) {
            std::string data = "\x01\x01" + e; // two bytes the setup does not read
            file_.AppendRec(kRecEndOfFile, static_cast<uint16_t>(data.size()), data.data());
        }
        file_.CloseLogFile(first_, true);
    }

private:
    void CopyData(const SourceFile& f, std::vector<char>& buffer) {
        os::File in;
        if (!in.Open(f.Path, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
            RaiseWinError(f.Path);
        for (;;) {
            uint32_t got = 0;
            if (!in.Read(buffer.data() + 1, kChunk, got)) RaiseWinError(f.Path);
            if (got == 0) break;
            file_.AppendRec(kRecFileData, static_cast<uint16_t>(got + 1), buffer.data());
        }
    }

    WFile& file_;
    int section_;
    int first_;
    int data_;
};

void DeflateFile(const std::string& from, const std::string& to) {
    os::File in, out;
    if (!in.Open(from, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting)) RaiseWinError(from);
    if (!out.Open(to, os::Access::Write, os::Share::None, os::Disposition::CreateAlways)) RaiseWinError(to);
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) Fail("deflateInit");
    std::vector<uint8_t> input(kPackageBlockSize), output(kPackageBlockSize);
    int flush = Z_NO_FLUSH;
    try {
        while (flush != Z_FINISH) {
            uint32_t got = 0;
            if (!in.Read(input.data(), kPackageBlockSize, got)) RaiseWinError(from);
            flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = input.data();
            zs.avail_in = got;
            do {
                zs.next_out = output.data();
                zs.avail_out = kPackageBlockSize;
                deflate(&zs, flush);
                uint32_t n = kPackageBlockSize - zs.avail_out;
                if (n && !out.Write(output.data(), n)) RaiseWinError(to);
            } while (zs.avail_out == 0);
        }
    } catch (...) {
        deflateEnd(&zs);
        throw;
    }
    deflateEnd(&zs);
    if (!out.Close()) RaiseWinError(to);
}

} // namespace

BuildSummary BuildPackage(const std::string& tree, const std::string& package) {
    std::vector<SourceFile> sections[2];
    CollectTree(tree, sections);
    int data0 = 0, data1 = 0;
    SplitLogFiles(sections[0].size(), sections[1].size(), data0, data1);
    BuildSummary summary;
    summary.LogFiles0 = data0 + 1;
    summary.LogFiles1 = data1 + 1;

    const std::string compound = package + ".unpacked";
    os::DiscardFile(compound);
    CreateCompoundFile(compound, static_cast<int>(summary.LogFiles0 + summary.LogFiles1), nullptr);
    {
        auto file = WFile::Create(compound);
        SectionWriter(*file, 0, 0, data0).Write(sections[0], summary.Files);
        SectionWriter(*file, 1, static_cast<int>(summary.LogFiles0), data1).Write(sections[1], summary.Files);
        file->Close();
    }
    DeflateFile(compound, package);

    os::File packed;
    if (!packed.Open(package, os::Access::ReadWrite, os::Share::None, os::Disposition::OpenExisting))
        RaiseWinError(package);
    SilentProgress quiet;
    PackageStreamResult r = ReadPackageStream(packed, package, nullptr, "", quiet);
    if (!r.Complete) Fail("Файл " + package + " записано не повністю");
    TInsTrailer t;
    t.SumUnpackedLo = r.Sums.UnpackedLo;
    t.SumUnpackedHi = r.Sums.UnpackedHi;
    t.SumPackedLo = r.Sums.PackedLo;
    t.SumPackedHi = r.Sums.PackedHi;
    t.LogFiles0 = summary.LogFiles0;
    t.LogFiles1 = summary.LogFiles1;
    t.FileCount = summary.Files;
    uint8_t trailer[kTrailerSize];
    WriteTrailer(t, trailer);
    int64_t size = 0;
    if (!packed.Seek(0, os::SeekFrom::End, &size) || !packed.Write(trailer, kTrailerSize) || !packed.Close())
        RaiseWinError(package);
    summary.PackedBytes = static_cast<uint64_t>(size) + kTrailerSize;
    os::File unpacked;
    int64_t unpackedSize = 0;
    if (unpacked.Open(compound, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
        static_cast<void>(unpacked.Size(unpackedSize)); // the summary shows 0 for a size not read
    static_cast<void>(unpacked.Close());                // read only, and removed next
    summary.UnpackedBytes = static_cast<uint64_t>(unpackedSize);
    os::DiscardFile(compound);
    return summary;
}
