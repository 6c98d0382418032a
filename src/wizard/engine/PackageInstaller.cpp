#include "wizard/engine/PackageInstaller.h"

#include <cstring>

#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/FileServices.h"
#include "recfile/RecordBlockReader.h"
#include "recfile/RecordFormat.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "util/Checksums.h"
#include "wizard/engine/ExtractedFile.h"
#include "wizard/engine/PackageStream.h"

const char* const EtalonLbnFiles[13] = {"\\1.bs", "\\2.bs", "\\3.bs", "\\4.bs", "\\1.br", "\\2.br", "\\3.br",
                                        "\\1.bm", "\\2.bm", "\\3.bm", "\\1.bg", "\\2.bg", "\\3.bg"};
// The last one is not copied.
const char* const EtalonCfgFiles[4] = {"\\cfg.zol", "\\klsstd.zol", "\\klsuse.zol", "\\boib.sfr"};

namespace {

// The index of folder in table, as a package entry's folder number counts it.
int FolderNumber(const char* const* table, int count, const char* folder, int first) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(table[i], folder) == 0) return i + first;
    return -1;
}

constexpr int kEmptyLogFileSize = 8; // the end record alone
constexpr int8_t kRecEndOfFile = 0;
constexpr int8_t kRecFileData = 2;

} // namespace

// The lists above by the folders they are copied from: "\INF\LBN", "\INF\USERNSI" and "\Cfg".
std::vector<ReferenceSource> ReferenceCopySources() {
    const int lbn = FolderNumber(InfFolderTable, kInfFolderCount, "\\LBN", 1);
    const int userNsi = FolderNumber(InfFolderTable, kInfFolderCount, "\\USERNSI", 1);
    const int cfg = FolderNumber(TopFolderTable, kTopFolderCount, "\\Cfg", 0);
    std::vector<ReferenceSource> sources;
    for (const char* name : EtalonLbnFiles) sources.push_back({1, lbn, name + 1});
    sources.push_back({1, userNsi, "user.nsi"});
    for (int i = 0; i < 3; ++i) sources.push_back({0, cfg, EtalonCfgFiles[i] + 1});
    return sources;
}

PackageInstaller::PackageInstaller(std::string packagePath, std::string workFolder, std::string installRoot,
                                   InstallProgress& progress)
    : packagePath_(std::move(packagePath)), workFolder_(std::move(workFolder)), root_(std::move(installRoot)),
      progress_(progress) {}

PackageInstaller::~PackageInstaller() = default;

bool PackageInstaller::Install() {
    CreateFolderTree();
    progress_.SetStatus("Перевірка");
    progress_.ProcessMessages();
    if (!Verify()) return false;
    Extract();
    MakeReferenceCopies();
    return true;
}

bool PackageInstaller::Verify() {
    ReadPackageTrailer();
    progress_.SetTotalRange(trailer_.FileCount);
    MakeTrailerlessCopy();
    if (UnpackPackage(TmpPath(), UnpackedPath())) {
        ReportChecksumMismatch();
        return false;
    }
    os::DiscardFile(TmpPath());
    OpenUnpackedFile();
    return true;
}

void PackageInstaller::Extract() {
    if (!unpackedFile_) OpenUnpackedFile();
    ExtractSection(0, 0);
    ExtractSection(1, static_cast<int>(trailer_.LogFiles0));
    CloseUnpackedFile();
}

// The compressed stream is summed while it is copied: pass 1 takes the bytes of the copy in the
// same blocks. Nobody but the copy writes to it meanwhile, and the copy is read as it grows.
void PackageInstaller::MakeTrailerlessCopy() {
    const std::string from = ResolveAliasPath(packagePath_), to = ResolveAliasPath(TmpPath());
    os::File source, copy;
    if (!source.Open(from, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
        RaiseWinError(from);
    if (!copy.Open(to, os::Access::Write, os::Share::Read, os::Disposition::CreateAlways)) RaiseWinError(to);
    if (!copyRead_.Open(to, os::Access::Read, os::Share::ReadWrite, os::Disposition::OpenExisting))
        RaiseWinError(to);
    copied_ = std::make_unique<CopiedBytes>();
    copy_ = std::async(std::launch::async, [from, to, size = packedSize_, copied = copied_.get(),
                                            source = std::move(source), copy = std::move(copy)]() mutable {
        PackedPass pass{std::make_unique<PackageBlock>(), {}, {}};
        CopyPackedStream(source, from, size, copy, to, *pass.Block, pass.Sums, *copied);
        pass.Copy = std::move(copy);
        return pass;
    });
    summedCopy_ = TmpPath();
}

void PackageInstaller::ReportChecksumMismatch() {
    errorLines_.push_back("Файл " + TmpPath() + " має помилкову контрольну суму");
}

// The streams and both directories are read and checked here, before the first file is written: a
// package refused for them leaves the empty folder tree alone.
void PackageInstaller::OpenUnpackedFile() {
    unpackedFile_ = WFile::Create(UnpackedPath());
    RefuseCutShort();
    reader_ = std::make_unique<RecordBlockReader>(*unpackedFile_);
    for (int section = 0; section < 2; ++section)
        sections_[section] = ReadSection(section, FirstLogFile(section));
}

void PackageInstaller::CloseUnpackedFile() {
    reader_.reset();
    unpackedFile_->Close();
    unpackedFile_.reset();
    os::DiscardFile(UnpackedPath());
}

// A compound file cut short before it was packed, or with a record running past its end, inflates
// whole and sums right, but its streams stop at the file's end: read as they are, they would install
// empty or partial files as a sound install. Such a file ends before the used data its header gives,
// or a stream of it runs into its end before its end record. (A link out of the used data or a cycle
// fails here too, before the first file is written.) Logical files may share their records: each
// record is read once, however many logical files lead through it. The check has a reader of its own,
// so that what it keeps of the headers met goes when it ends.
void PackageInstaller::RefuseCutShort() {
    if (static_cast<uint32_t>(unpackedFile_->EndOffset()) > static_cast<uint32_t>(unpackedFile_->FileSize()))
        RaiseBadAddress(unpackedFile_->Name(), unpackedFile_->EndOffset());
    RecordBlockReader check(*unpackedFile_);
    RecordView rec;
    for (int i = 0; i < unpackedFile_->LogFileCount(); ++i) {
        check.OpenLogFile(i);
        PassStep();
        while (check.NextUnwalked(rec)) PassStep();
        if (check.CutShort()) RaiseBadAddress(unpackedFile_->Name(), static_cast<int>(check.CutAt()));
    }
}

int PackageInstaller::FirstLogFile(int section) const {
    return section == 0 ? 0 : static_cast<int>(trailer_.LogFiles0);
}

std::vector<std::pair<int, PackageEntry>> PackageInstaller::ListEntries() {
    if (!unpackedFile_) OpenUnpackedFile();
    std::vector<std::pair<int, PackageEntry>> all;
    for (int section = 0; section < 2; ++section)
        for (const PackageEntry& e : sections_[section].Entries) all.emplace_back(section, e);
    return all;
}

void PackageInstaller::CreateFolderTree() {
    // A folder that cannot be made fails the first file extracted into it, with that file's name.
    for (const char* top : {"\\Cfg", "\\Doc", "\\Exe"}) static_cast<void>(os::ForceDirectories(root_ + top));
    for (int i = 0; i < kInfFolderCount; ++i)
        static_cast<void>(os::ForceDirectories(root_ + "\\INF" + InfFolderTable[i]));
}

void PackageInstaller::ReadPackageTrailer() {
    SFile package(packagePath_, 1);
    package.SeekFrom(-static_cast<int>(kTrailerSize), os::SeekFrom::End);
    packedSize_ = package.GetPos();
    uint8_t bytes[kTrailerSize] = {};
    package.Read(bytes, kTrailerSize);
    trailer_ = ReadTrailer(bytes);
}

bool PackageInstaller::UnpackPackage(const std::string& packedPath, const std::string& unpackedPath) {
    // The copy of packedPath that is being made is read as it grows.
    const bool beside = copy_.valid() && summedCopy_ == packedPath;
    if (copy_.valid() && !beside) copy_.get();
    summedCopy_.clear();
    PackageBlock block;
    PackageSums sums;
    InflatedStream inflated;
    try {
        os::File packed = std::move(copyRead_);
        if (!beside &&
            !packed.Open(packedPath, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
            RaiseWinError(packedPath);
        os::File unpacked;
        if (os::FileExists(unpackedPath)) os::DiscardFile(unpackedPath);
        if (!unpacked.Open(unpackedPath, os::Access::Write, os::Share::None, os::Disposition::CreateAlways))
            RaiseWinError(unpackedPath);
        int64_t size = packedSize_;
        if (!beside) {
            if (!packed.Size(size)) RaiseWinError(packedPath);
            SumPackedStream(packed, packedPath, block, sums);
        }
        inflated = InflatePackedStream(packed, packedPath, size, beside ? copied_.get() : nullptr, &unpacked,
                                       unpackedPath, block, sums, progress_);
        if (!unpacked.Close()) RaiseWinError(unpackedPath);
    } catch (...) {
        // The copy comes first: it is whole before anything is raised, and its failure is the one
        // reported.
        if (beside) copy_.get();
        throw;
    }
    if (beside) {
        PackedPass copy = copy_.get();
        if (!copy.Copy.Close()) RaiseWinError(ResolveAliasPath(packedPath));
        SumBesideCopy(copy, block, inflated, sums);
    }
    const bool mismatch = sums.UnpackedLo != trailer_.SumUnpackedLo ||
                          sums.UnpackedHi != trailer_.SumUnpackedHi ||
                          sums.PackedLo != trailer_.SumPackedLo || sums.PackedHi != trailer_.SumPackedHi;
    // A package cut short (a partial download or copy) simply ends early, and its sums decide. A
    // stream that stops before its end with sums to match never counts as verified all the same.
    if (!mismatch && !inflated.Complete) RaiseDamaged(packedPath, ": пакет обрізано");
    return mismatch;
}

void PackageInstaller::SumBesideCopy(PackedPass& copy, PackageBlock& block, const InflatedStream& inflated,
                                     PackageSums& sums) {
    sums.PackedLo = copy.Sums.PackedLo;
    sums.PackedHi = copy.Sums.PackedHi;
    if (inflated.Size == 0 || inflated.Size >= kPackageBlockSize) return;
    // Summed again as one buffer serving both passes would hold it.
    std::memcpy(copy.Block->Data(), block.Data(), static_cast<size_t>(inflated.Size));
    sums.UnpackedLo = sums.UnpackedHi = 0;
    KSum64Block(kPackageBlockSize, copy.Block->Data(), sums.UnpackedLo, sums.UnpackedHi);
}

// Every line is checked, and every logical file of the section must be in the compound file.
PackageInstaller::SectionDirectory PackageInstaller::ReadSection(int section, int firstLogFile) {
    SectionDirectory d;
    d.First = firstLogFile;
    reader_->OpenLogFile(firstLogFile);
    RecordView rec;
    while (reader_->Next(rec)) {
        PassStep();
        std::string text = rec.len > 2 ? std::string(rec.data + 2, rec.len - 2) : std::string();
        if (auto entry = ParsePackageEntry(text, section)) d.Entries.push_back(std::move(*entry));
    }
    // The trailer's counts are unsigned: one past the sign bit reaches beyond the compound file,
    // which raises at its first missing logical file, long before an int could overflow.
    const int64_t count = section == 0 ? trailer_.LogFiles0 : trailer_.LogFiles1;
    for (int64_t j = 1; j < count; ++j) {
        PassStep();
        const auto i = static_cast<int>(firstLogFile + j);
        if (unpackedFile_->LogFileSize(i) != kEmptyLogFileSize) d.LogFiles.push_back(i);
    }
    return d;
}

void PackageInstaller::ExtractSection(int section, int firstLogFile) {
    for (int logFile : BeginSection(section, firstLogFile)) ExtractPackageFile(logFile, section);
    EndSection();
}

std::vector<int> PackageInstaller::BeginSection(int section, int firstLogFile) {
    SectionDirectory& d = sections_[section];
    if (d.First != firstLogFile) d = ReadSection(section, firstLogFile);
    dirEntries_ = d.Entries;
    // Each line is matched to its logical file here, once, rather than every line looked at again
    // for each logical file of the section.
    linesOf_.clear();
    for (size_t k = 0; k < dirEntries_.size(); ++k) {
        PassStep();
        const auto logFile = static_cast<size_t>(dirEntries_[k].LogFile);
        if (linesOf_.size() <= logFile) linesOf_.resize(logFile + 1);
        linesOf_[logFile].push_back(k);
    }
    return d.LogFiles;
}

void PackageInstaller::EndSection() {
    dirEntries_.clear();
    linesOf_.clear();
}

// The lines naming logFile, in their order: the second one's file gets the records after the first
// one's end.
void PackageInstaller::ExtractPackageFile(int logFile, int section) {
    PassStep();
    if (logFile < 0 || static_cast<size_t>(logFile) >= linesOf_.size() ||
        linesOf_[static_cast<size_t>(logFile)].empty())
        return;
    RecordView rec;
    reader_->OpenLogFile(logFile);
    reader_->Next(rec); // the first record carries nothing the setup uses
    for (size_t k : linesOf_[static_cast<size_t>(logFile)]) {
        const PackageEntry& entry = dirEntries_[k];
        ShowProgress(entry.Name, true);
        // Only the folders of the tree exist: a name with a folder of its own fails here with the
        // system's error for the file.
        ExtractedFile out(EntryFolder(root_, section, entry.Folder) + "\\" + entry.Name);
        while (reader_->Next(rec) && rec.type != kRecEndOfFile) {
            PassStep();
            if (rec.type == kRecFileData && rec.len > 1) out.Write(rec.data + 1, rec.len - 1u);
        }
        out.Close();
    }
}

void PackageInstaller::MakeReferenceCopies() {
    const std::string etalon = root_ + "\\INF\\ETALON\\";
    for (const ReferenceSource& r : ReferenceCopySources())
        CopyFileAliased(EntryFolder(root_, r.Section, r.Folder) + "\\" + r.Name, etalon + r.Name);
}

void PackageInstaller::PassStep() {
    if (++steps_ % kStepsPerTurn == 0) progress_.ProcessMessages();
}

void PackageInstaller::ShowProgress(const std::string& text, bool step) {
    if (step) progress_.StepTotal();
    progress_.SetStatus(text);
    progress_.ProcessMessages();
}
