#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "wizard/engine/InstallProgress.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageStream.h"

class RecordBlockReader;
class WFile;

// Installs a distribution package into an install root: creates the folder tree, verifies the
// package by its two checksums, unpacks it into the work folder and extracts every file into its
// folder, then makes the reference copies. Failures other than a checksum mismatch raise the
// library's Exception; a mismatch is reported in ErrorLines() and installs nothing.
class PackageInstaller {
public:
    // workFolder ends in '\' and receives the work files "tmp.ins" and "InsFl".
    PackageInstaller(std::string packagePath, std::string workFolder, std::string installRoot,
                     InstallProgress& progress);
    ~PackageInstaller();
    PackageInstaller(const PackageInstaller&) = delete;
    PackageInstaller& operator=(const PackageInstaller&) = delete;

    // Steps of work between two turns of the user interface: a few milliseconds at most, whatever
    // the order of the records' links.
    static constexpr uint32_t kStepsPerTurn = 4096;

    // True when the package was verified, extracted and the reference copies made; false after a
    // checksum mismatch.
    bool Install();
    // Reads the trailer and unpacks the package into the work folder, checking both sums; false
    // (with the error line) when a sum does not match. Then opens "InsFl" and checks all that is
    // checked before the first file is written, leaving it open for Extract or ListEntries.
    bool Verify();
    // Extracts both sections of the unpacked package and deletes it.
    void Extract();
    // The entries of both package directories of the verified package, by section; it stays open
    // for Extract, so that a caller can check them before anything is written.
    std::vector<std::pair<int, PackageEntry>> ListEntries();

    // The steps of Install, for a caller that drives them one by one.
    void CreateFolderTree();
    void ReadPackageTrailer();
    // Copies the package to "tmp.ins" without its trailer, summing the compressed stream on the way.
    // The copy runs on a thread of its own: UnpackPackage of TmpPath() inflates the copy meanwhile,
    // reading only what the copy has written and summed, never the package again, and waits for the
    // copy before anything else is done or raised.
    void MakeTrailerlessCopy();
    // True when a checksum does not match (the package is bad, a package cut short among them). A
    // compressed stream that stops before its end while the sums match raises instead.
    bool UnpackPackage(const std::string& packedPath, const std::string& unpackedPath);
    // Records the error line of a package whose checksums do not match.
    void ReportChecksumMismatch();
    // Opens "InsFl" for extraction, checks that every record stream of it ends within it and reads
    // and checks the directories of both sections; CloseUnpackedFile closes and deletes it.
    void OpenUnpackedFile();
    void CloseUnpackedFile();
    void ExtractSection(int section, int firstLogFile);
    // Takes up a section's directory and gives the logical files that hold its files; EndSection
    // drops the directory.
    std::vector<int> BeginSection(int section, int firstLogFile);
    void EndSection();
    void ExtractPackageFile(int logFile, int section);
    void MakeReferenceCopies();
    void ShowProgress(const std::string& text, bool step);

    const TInsTrailer& Trailer() const { return trailer_; }
    const std::vector<std::string>& ErrorLines() const { return errorLines_; }
    std::string TmpPath() const { return workFolder_ + "tmp.ins"; }
    std::string UnpackedPath() const { return workFolder_ + "InsFl"; }

private:
    // A section's directory: its checked entries and the logical files that are not empty.
    struct SectionDirectory {
        int First = -1;
        std::vector<PackageEntry> Entries;
        std::vector<int> LogFiles;
    };
    // What the copy leaves: its block buffer, the compressed stream's sums, and the copy, kept open
    // so that no one else writes to it until it has been unpacked.
    struct PackedPass {
        std::unique_ptr<PackageBlock> Block;
        PackageSums Sums;
        os::File Copy;
    };
    void RefuseCutShort();
    // Counts a step of work whose count the package sets (a record read from "InsFl", a directory
    // line or a logical file gone through); lets the user interface have its turn every so many, so
    // that the page keeps answering however the package is laid out.
    void PassStep();
    SectionDirectory ReadSection(int section, int firstLogFile);
    int FirstLogFile(int section) const;
    // The sums of the inflated data of InflatePackedStream beside the copy: its only block, when
    // short, is summed over what the copy left in its buffer.
    static void SumBesideCopy(PackedPass& copy, PackageBlock& block, const InflatedStream& inflated,
                              PackageSums& sums);

    std::string packagePath_;
    std::string workFolder_;
    std::string root_;
    InstallProgress& progress_;
    TInsTrailer trailer_;
    int64_t packedSize_ = 0;
    std::unique_ptr<WFile> unpackedFile_;
    std::unique_ptr<RecordBlockReader> reader_;
    // The copy while it runs: how much of it is written, the copy read as it grows, and the copy it
    // makes.
    std::unique_ptr<CopiedBytes> copied_;
    os::File copyRead_;
    std::future<PackedPass> copy_;
    std::string summedCopy_;
    SectionDirectory sections_[2];
    std::vector<PackageEntry> dirEntries_;
    // The lines of dirEntries_ that name each logical file, in their order, by logical file.
    std::vector<std::vector<size_t>> linesOf_;
    std::vector<std::string> errorLines_;
    uint32_t steps_ = 0;
};

// Files copied into "\INF\ETALON" after a successful install.
extern const char* const EtalonLbnFiles[13];
extern const char* const EtalonCfgFiles[4];

// A file the install copies into "\INF\ETALON": where the package installs it (section and folder
// index as in a package entry) and its name, which the copy keeps. A package must hold every one.
struct ReferenceSource {
    int Section = 0;
    int Folder = 0;
    std::string Name;
};
std::vector<ReferenceSource> ReferenceCopySources();
