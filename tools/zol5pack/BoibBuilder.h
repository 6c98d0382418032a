#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The content of "boib.zol" as it is put together: records by logical file, then written at once.
struct BoibRecord {
    int8_t Type = 0;
    std::string Data;
};
using BoibLogFile = std::vector<BoibRecord>;

class BoibBuilder {
public:
    // Logical file n (0 to 1447), created empty on first use.
    BoibLogFile& LogFile(int n);
    const std::map<int, BoibLogFile>& LogFiles() const { return files_; }
    // A new compound file of 1448 logical files holding the records; an existing file is replaced.
    void Write(const std::string& path) const;

private:
    std::map<int, BoibLogFile> files_;
};

// Record data put together field by field, little-endian.
class RecordBytes {
public:
    RecordBytes& U8(uint8_t v);
    RecordBytes& U16(uint16_t v);
    RecordBytes& U32(uint32_t v);
    RecordBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    RecordBytes& Double(double v);
    // A uint16 length and the bytes.
    RecordBytes& Counted(const std::string& text);
    RecordBytes& Bytes(const std::string& bytes);
    const std::string& Data() const { return data_; }
    BoibRecord Record(int8_t type = 0) const { return {type, data_}; }

private:
    std::string data_;
};

// The parts of the file, each in a source file of its own.
void AddStructDict(BoibBuilder& boib);
void AddScreens(BoibBuilder& boib);
void AddMsgCatalogue(BoibBuilder& boib);
void AddStatusTexts(BoibBuilder& boib);

// The file as the package carries it: every part above.
void MakeBoibFile(const std::string& path);
