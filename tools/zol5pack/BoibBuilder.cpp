/*
 * Collects records in memory by logical file number, then writes them out as one compound file.
 * RecordBytes builds the data of a record by chained appends, and its wider numbers all pass
 * through U8, which fixes the byte order whatever the machine's own.
 */
#include "BoibBuilder.h"

#include <cstring>

#include "os/FileSystem.h"
#include "recfile/BoibFile.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"

BoibLogFile& BoibBuilder::LogFile(int n) {
    return files_[n];
}

void BoibBuilder::Write(const std::string& path) const {
    os::DiscardFile(path);
    // The empty compound file has to exist with all its logical files before WFile opens it;
    // numbers without records stay as created here.
    CreateCompoundFile(path, kBoibLogFileCount, nullptr);
    auto file = WFile::Create(path);
    for (const auto& [n, records] : files_) {
        file->OpenLogFileWrite(n);
        for (const BoibRecord& r : records)
            file->AppendRec(r.Type, static_cast<uint16_t>(r.Data.size()), r.Data.data());
        file->CloseLogFile(n, true);
    }
    file->Close();
}

RecordBytes& RecordBytes::U8(uint8_t v) {
    data_.push_back(static_cast<char>(v));
    return *this;
}

RecordBytes& RecordBytes::U16(uint16_t v) {
    return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8));
}

RecordBytes& RecordBytes::U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16));
}

RecordBytes& RecordBytes::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Low half first: 1.0 becomes six zero bytes, then F0 3F.
    return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}

RecordBytes& RecordBytes::Counted(const std::string& text) {
    return U16(static_cast<uint16_t>(text.size())).Bytes(text);
}

RecordBytes& RecordBytes::Bytes(const std::string& bytes) {
    data_ += bytes;
    return *this;
}
