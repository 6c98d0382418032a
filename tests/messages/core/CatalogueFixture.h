#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recfile/WFile.h"
#include "support/TempDir.h"

// The record data of one catalogue text: kind, number, counted text, counted second text.
std::string CatalogueData(uint8_t kind, uint16_t number, const std::string& text,
                          const std::string& text2 = "");

// A "boib.zol" of the shared file's 1448 logical files whose catalogue (1420) and status texts (1424)
// hold the given record data, written with the record-file writer, and opened as BoibFile while the
// fixture lives.
class CatalogueFile {
public:
    CatalogueFile(const std::vector<std::string>& messages, const std::vector<std::string>& status = {});
    ~CatalogueFile();
    CatalogueFile(const CatalogueFile&) = delete;
    CatalogueFile& operator=(const CatalogueFile&) = delete;

    std::string Name() const { return dir_ / "boib.zol"; }

private:
    TempDir dir_;
    std::unique_ptr<WFile> file_;
};
