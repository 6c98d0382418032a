#include "wizard/engine/PackageInstaller.h"

#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "wizard/engine/PackageStream.h"

const char* const EtalonLbnFiles[13] = {"\\1.bs", "\\2.bs", "\\3.bs", "\\4.bs", "\\1.br", "\\2.br", "\\3.br",
                                        "\\1.bm", "\\2.bm", "\\3.bm", "\\1.bg", "\\2.bg", "\\3.bg"};
// The last one is not copied.
const char* const EtalonCfgFiles[4] = {"\\cfg.zol", "\\klsstd.zol", "\\klsuse.zol", "\\boib.sfr"};

namespace {

constexpr int kEmptyLogFileSize = 8; // the end record alone
constexpr int8_t kRecEndOfFile = 0;
constexpr int8_t kRecFileData = 2;
constexpr int kOutBuffer = 65536;

void CutTrailer(const std::string& path, int64_t size) {
    os::File file;
    if (!file.Open(path, os::Access::ReadWrite, os::Share::None, os::Disposition::OpenExisting) ||
        !file.Seek(size, os::SeekFrom::Begin) || !file.Truncate() || !file.Close())
        RaiseWinError(path);
}

} // namespace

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
    os::RemoveFile(TmpPath());
    return true;
}

void PackageInstaller::Extract() {
    OpenUnpackedFile();
    ExtractSection(0, 0);
    ExtractSection(1, static_cast<int>(trailer_.LogFiles0));
    CloseUnpackedFile();
}

void PackageInstaller::MakeTrailerlessCopy() {
    CopyFileAliased(packagePath_, TmpPath());
    CutTrailer(TmpPath(), packedSize_);
}

void PackageInstaller::ReportChecksumMismatch() {
    errorLines_.push_back("Файл " + TmpPath() + " має помилкову контрольну суму");
}

void PackageInstaller::OpenUnpackedFile() {
    unpackedFile_ = WFile::Create(UnpackedPath());
}

void PackageInstaller::CloseUnpackedFile() {
    unpackedFile_->Close();
    unpackedFile_.reset();
    os::RemoveFile(UnpackedPath());
}

std::vector<std::pair<int, PackageEntry>> PackageInstaller::ListEntries() {
    std::vector<std::pair<int, PackageEntry>> all;
    unpackedFile_ = WFile::CreateReadOnly(UnpackedPath());
    for (int section = 0; section < 2; ++section) {
        ReadDirectory(section, section == 0 ? 0 : static_cast<int>(trailer_.LogFiles0));
        for (PackageEntry& e : dirEntries_) all.emplace_back(section, std::move(e));
    }
    dirEntries_.clear();
    unpackedFile_->Close();
    unpackedFile_.reset();
    return all;
}

void PackageInstaller::CreateFolderTree() {
    for (const char* top : {"\\Cfg", "\\Doc", "\\Exe"}) os::ForceDirectories(root_ + top);
    for (int i = 0; i < kInfFolderCount; ++i) os::ForceDirectories(root_ + "\\INF" + InfFolderTable[i]);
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
    os::File packed, unpacked;
    if (!packed.Open(packedPath, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting))
        RaiseWinError(packedPath);
    if (os::FileExists(unpackedPath)) os::RemoveFile(unpackedPath);
    if (!unpacked.Open(unpackedPath, os::Access::Write, os::Share::None, os::Disposition::CreateAlways))
        RaiseWinError(unpackedPath);
    PackageStreamResult r = ReadPackageStream(packed, packedPath, &unpacked, unpackedPath, progress_);
    if (!unpacked.Close()) RaiseWinError(unpackedPath);
    // A stream that stops before its end is damaged whatever its sums say.
    return !r.Complete || r.Sums.UnpackedLo != trailer_.SumUnpackedLo ||
           r.Sums.UnpackedHi != trailer_.SumUnpackedHi || r.Sums.PackedLo != trailer_.SumPackedLo ||
           r.Sums.PackedHi != trailer_.SumPackedHi;
}

// Every line is checked before anything of the section is written.
void PackageInstaller::ReadDirectory(int section, int firstLogFile) {
    dirEntries_.clear();
    unpackedFile_->OpenLogFile(firstLogFile);
    while (unpackedFile_->ReadRec(dirRec_)) {
        std::string text =
            dirRec_.len > 2 ? std::string(dirRec_.data.data() + 2, dirRec_.len - 2) : std::string();
        if (auto entry = ParsePackageEntry(text, section)) dirEntries_.push_back(std::move(*entry));
    }
}

void PackageInstaller::ExtractSection(int section, int firstLogFile) {
    for (int logFile : BeginSection(section, firstLogFile)) ExtractPackageFile(logFile, section);
    EndSection();
}

std::vector<int> PackageInstaller::BeginSection(int section, int firstLogFile) {
    ReadDirectory(section, firstLogFile);
    std::vector<int> logFiles;
    int count = static_cast<int>(section == 0 ? trailer_.LogFiles0 : trailer_.LogFiles1);
    for (int j = 1; j < count; ++j) {
        int i = firstLogFile + j;
        if (unpackedFile_->LogFileSize(i) != kEmptyLogFileSize) logFiles.push_back(i);
    }
    return logFiles;
}

void PackageInstaller::EndSection() {
    dirEntries_.clear();
}

void PackageInstaller::ExtractPackageFile(int logFile, int section) {
    WRec rec;
    unpackedFile_->OpenLogFile(logFile);
    unpackedFile_->ReadRec(rec); // the first record carries nothing the setup uses
    for (const PackageEntry& entry : dirEntries_) {
        if (entry.LogFile != logFile) continue;
        ShowProgress(entry.Name, true);
        std::string path = EntryFolder(root_, section, entry.Folder) + "\\" + entry.Name;
        size_t slash = path.find_last_of('\\');
        os::ForceDirectories(path.substr(0, slash)); // names may carry subfolders of their own
        SFile out(path, 6);
        out.SetBuffer(kOutBuffer);
        while (unpackedFile_->ReadRec(rec) && rec.type != kRecEndOfFile)
            if (rec.type == kRecFileData && rec.len > 1) out.WriteBuffered(rec.data.data() + 1, rec.len - 1);
        out.Close();
    }
}

void PackageInstaller::MakeReferenceCopies() {
    const std::string inf = root_ + "\\INF";
    const std::string etalon = inf + "\\ETALON";
    for (const char* name : EtalonLbnFiles) CopyFileAliased(inf + "\\LBN" + name, etalon + name);
    CopyFileAliased(inf + "\\USERNSI\\user.nsi", etalon + "\\user.nsi");
    for (int i = 0; i < 3; ++i)
        CopyFileAliased(root_ + "\\Cfg" + EtalonCfgFiles[i], etalon + EtalonCfgFiles[i]);
}

void PackageInstaller::ShowProgress(const std::string& text, bool step) {
    if (step) progress_.StepTotal();
    progress_.SetStatus(text);
    progress_.ProcessMessages();
}
