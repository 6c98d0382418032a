/*
 * Builds a record file on disk from raw record strings and publishes a read-only handle to it
 * through the global BoibFile, so that code under test reads real records.
 */
#include "CatalogueFixture.h"

#include "messages/core/Catalogue.h"
#include "recfile/BoibFile.h"
#include "support/RawRecordWriter.h"

namespace {

// Low byte first: 2001 (0x07D1) gives D1 07. A value above 65535 loses its upper bits.
std::string U16(size_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

void WriteLogFile(WFile& file, int n, const std::vector<std::string>& records) {
    file.OpenLogFileWrite(n);
    for (const std::string& data : records)
        file.AppendRec(0, static_cast<uint16_t>(data.size()), data.data());
    file.CloseLogFile(n, true);
}

} // namespace

std::string CatalogueData(uint8_t kind, uint16_t number, const std::string& text, const std::string& text2) {
    return std::string(1, static_cast<char>(kind)) + U16(number) + U16(text.size()) + text +
           U16(text2.size()) + text2;
}

CatalogueFile::CatalogueFile(const std::vector<std::string>& messages,
                             const std::vector<std::string>& status) {
    RawRecordWriter::NewCompound(kBoibLogFileCount).Save(Name());
    auto file = WFile::Create(Name());
    WriteLogFile(*file, kMsgCatalogueLogFile, messages);
    WriteLogFile(*file, kStatusTextsLogFile, status);
    file->Close();
    file_ = WFile::CreateReadOnly(Name());
    BoibFile = file_.get();
}

CatalogueFile::~CatalogueFile() {
    // Runs before file_ is destroyed, so the global does not outlive the WFile it points to.
    BoibFile = nullptr;
}
