/*
 * Computes a checksum over a data file's records, stores it in the settings and compares it later.
 * Both user functions go through ChecksumOf, so the stored and the fresh value are made the same
 * way.
 */
#include "recfile/DataChecksums.h"

#include <memory>

#include "recfile/Settings.h"
#include "util/Checksums.h"

namespace {

struct FileSum {
    uint32_t Sum = 0;
    uint32_t Carries = 0;
};

FileSum ChecksumOf(const std::string& path, WFile* file) {
    std::unique_ptr<WFile> opened;
    if (file == nullptr) {
        opened = WFile::Create(path);
        file = opened.get();
    }
    FileSum s;
    DataFileChecksum(*file, s.Sum, s.Carries);
    // Only a file opened here is closed; one passed in by the caller stays open, with its current
    // logical file changed.
    if (opened) opened->Close();
    return s;
}

} // namespace

void DataFileChecksum(WFile& file, uint32_t& sum, uint32_t& carries) {
    sum = 0;
    carries = 0;
    WRec rec;
    for (int n = 0; n < kChecksumLogFiles; ++n) {
        file.OpenLogFile(n);
        while (file.ReadRec(rec)) KSum32(rec.len, rec.data.data(), sum, carries);
    }
}

void UserNsiChecksum(const std::string& path, WFile* file) {
    FileSum s = ChecksumOf(path, file);
    CfgData.SetUserNsiSum(s.Sum);
    CfgData.SetUserNsiCarries(s.Carries);
}

bool UserNsiChanged(const std::string& path) {
    FileSum s = ChecksumOf(path, nullptr);
    return s.Sum != CfgData.UserNsiSum() || s.Carries != CfgData.UserNsiCarries();
}
