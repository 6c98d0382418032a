#include "PackageBuilder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <zlib.h>

#include "TreeScan.h"
#include "WorkPaths.h"
#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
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

[[noreturn]] void Fail(const std::string& text) {
    RaiseErrorByNumber(text, 0);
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

// The size of the unpacked package SectionWriter makes of the tree's files in logFiles logical
// files: the header and directory, the end records the file is created with, then one stream per
// logical file (a first record, each file's data records and its end-of-file record, the entries of
// a section's directory, each stream's end record).
uint64_t CompoundSize(const PackageTree& tree, int logFiles, int dataLogFiles) {
    constexpr uint64_t kEmptyStream = EndRecordSize;
    uint64_t size = 8 + 8 * uint64_t(logFiles) + kEmptyStream * logFiles + kEmptyStream * logFiles;
    size += (RecHeaderSize + 4) * uint64_t(dataLogFiles);
    for (const auto& section : tree.Sections)
        for (const SourceFile& f : section) {
            const uint64_t records = (f.Size + kChunk - 1) / kChunk;
            size += records * (RecHeaderSize + 1) + f.Size + RecHeaderSize + 1;
            size += RecHeaderSize + 2 + 4 + f.Name.size();
        }
    return size;
}

// Positions in a record file are 32-bit signed numbers: a tree that would pass them is refused
// before anything is written.
void RefuseOverLimit(const std::string& path, const PackageTree& tree, uint64_t compound) {
    constexpr uint64_t kLimit = 0x7FFFFFFF;
    if (compound <= kLimit) return;
    Fail(path + ": the tree holds " + std::to_string(tree.Bytes) + " bytes; a package holds at most " +
         std::to_string(kLimit - (compound - tree.Bytes)) +
         " bytes of these files (2 GiB less its own records)");
}

class SectionWriter {
public:
    SectionWriter(WFile& file, int section, int firstLogFile, int dataLogFiles, InstallProgress& progress,
                  uint64_t& copied)
        : file_(file), section_(section), first_(firstLogFile), data_(dataLogFiles), progress_(progress),
          copied_(copied) {}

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
                ParsePackageEntry(entry, section_); // the tree's check has let through nothing it refuses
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
            copied_ += got;
            progress_.SetStepPosition(static_cast<int64_t>(copied_));
        }
    }

    WFile& file_;
    int section_;
    int first_;
    int data_;
    InstallProgress& progress_;
    uint64_t& copied_;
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
    SilentProgress quiet;
    return BuildPackage(tree, package, quiet);
}

BuildSummary BuildPackage(const std::string& tree, const std::string& package, InstallProgress& progress) {
    const PackageTree files = ScanTree(tree);
    int data0 = 0, data1 = 0;
    SplitLogFiles(files.Sections[0].size(), files.Sections[1].size(), data0, data1);
    BuildSummary summary;
    summary.LogFiles0 = data0 + 1;
    summary.LogFiles1 = data1 + 1;
    const int logFiles = static_cast<int>(summary.LogFiles0 + summary.LogFiles1);
    summary.UnpackedBytes = CompoundSize(files, logFiles, data0 + data1);
    RefuseOverLimit(tree, files, summary.UnpackedBytes);

    // The unpacked package and its logical files' temporary file in a work folder; the package under
    // a name of its own beside its place, which it takes only when whole.
    WorkFolder work;
    const std::string compound = work.Path() + "unpacked";
    CreateCompoundFile(compound, logFiles, nullptr);
    progress.SetStepRange(static_cast<int64_t>(files.Bytes));
    uint64_t copied = 0;
    {
        auto file = WFile::Create(compound);
        SectionWriter(*file, 0, 0, data0, progress, copied).Write(files.Sections[0], summary.Files);
        SectionWriter(*file, 1, static_cast<int>(summary.LogFiles0), data1, progress, copied)
            .Write(files.Sections[1], summary.Files);
        file->Close();
    }
    PartFile part(package);
    DeflateFile(compound, part.Path());

    os::File packed;
    if (!packed.Open(part.Path(), os::Access::ReadWrite, os::Share::None, os::Disposition::OpenExisting))
        RaiseWinError(part.Path());
    SilentProgress quiet;
    PackageStreamResult r = ReadPackageStream(packed, part.Path(), nullptr, "", quiet);
    if (!r.Complete) Fail("Файл " + part.Path() + " записано не повністю");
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
        RaiseWinError(part.Path());
    summary.PackedBytes = static_cast<uint64_t>(size) + kTrailerSize;
    part.Commit();
    return summary;
}
