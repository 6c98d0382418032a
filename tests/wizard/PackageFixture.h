#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageStream.h"

// Builds distribution packages by hand, independently of the package tool, so that tests can make
// sound, damaged and hostile ones.
namespace fixture {

struct Rec {
    int8_t Type;
    std::string Data;
};
using Stream = std::vector<Rec>;

// A file's logical file: a first record, then the content in type-2 records of up to chunk bytes.
Stream FileStream(const std::string& content, size_t chunk = 3000);
// A directory stream: one record per entry text, two leading bytes before each.
Stream DirectoryStream(const std::vector<std::string>& entries);
// A compound record file holding the streams as logical files 0, 1, ...
std::string CompoundBytes(const std::vector<Stream>& logicalFiles);

// The compound file with the link of the second record of logical file logFile set to link; a
// negative link makes the record link to itself. Returns the link set through *set when given.
std::string WithLink(const std::string& compound, int logFile, int32_t link, int32_t* set = nullptr);
// The compound file with the length of the second record of logical file logFile set to length.
std::string WithLength(const std::string& compound, int logFile, uint16_t length);
// A compound file of two sections: section 0 its directory alone (1 logical file), section 1 its
// directory of the given entry texts and then sharing logical files that all name one stream: a
// first record and records - 1 records of type 2 carrying the byte 'r' each (sharing + 1 logical
// files).
std::string SharedStreamCompound(int sharing, int records, const std::vector<std::string>& entries);

std::string Deflate(const std::string& data, int level = 6);
// The block rule written out plainly: one buffer, zero at first, never cleared.
PackageSums ReferenceSums(const std::string& packed, const std::string& unpacked);
// A zlib stream flushed after every piece bytes: larger than the data it holds.
std::string FlushedDeflate(const std::string& data, size_t piece);
// Compressed stream + trailer with the right sums.
std::string Package(const std::string& compound, uint32_t logFiles0, uint32_t logFiles1, uint32_t fileCount);
// The same over a compressed stream of compound made elsewhere.
std::string PackageOver(const std::string& packed, const std::string& compound, uint32_t logFiles0,
                        uint32_t logFiles1, uint32_t fileCount);

// A package in the making: files by section, folder index and name.
class Builder {
public:
    // With the reference files that a sound install copies into "\INF\ETALON".
    Builder& WithReferenceFiles();
    // The same, "cfg.zol" and "user.nsi" with the given bytes, and the generated "boib.zol" beside
    // "cfg.zol": what the settings form opens after the install.
    Builder& WithSettingsFiles(const std::string& cfg, const std::string& userNsi);
    Builder& Add(int section, int folder, const std::string& name, const std::string& content);
    // An entry text as it stands, for hostile or odd directories.
    Builder& Entry(int section, const std::string& text);
    // A logical file as it stands, appended to a section; returns its number within the section.
    int Raw(int section, const Stream& stream);
    std::string Compound() const;
    std::string Bytes() const;
    uint32_t LogFiles(int section) const { return static_cast<uint32_t>(files_[section].size() + 1); }
    uint32_t FileCount() const { return fileCount_; }

private:
    void AddReferenceFiles(const std::string& cfg, const std::string& userNsi);
    struct EntrySpec {
        std::string Text; // as it stands when LogFile is -1
        int LogFile = -1; // within the section
        int Folder = 0;
    };
    std::vector<std::string> Entries(int section) const;

    std::vector<EntrySpec> entries_[2];
    std::vector<Stream> files_[2];
    uint32_t fileCount_ = 0;
};

// A settings file: the block (1492 bytes) and the ten strings, each after its uint16 length.
std::string CfgBytes(const std::string& block, const std::vector<std::string>& strings);
// A compound file of logicalFiles logical files; UserNsiRecord(i) is the one record of file i, if any.
std::string UserNsiBytes(int logicalFiles);
std::string UserNsiRecord(int logicalFile);
// The "boib.zol" the generator makes.
std::string BoibBytes();

} // namespace fixture
