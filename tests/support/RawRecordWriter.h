#pragma once

#include <cstdint>
#include <string>

// Builds record-file bytes by hand, wrong ones on purpose as well: links anywhere, deleted records,
// dead space, directories with any offsets and sizes, streams cut short. Independent of the library's
// own writers, so that the fixtures test them rather than repeat them.
class RawRecordWriter {
public:
    // A compound file of count empty logical files as a new one is laid out: end = 8 + 16 count,
    // entry i = (8 + 8 count + 8 i, 8), then one end record per logical file.
    static RawRecordWriter NewCompound(uint32_t count);

    // Appends a record whose length field is data's length; returns its offset.
    uint32_t Record(int8_t type, int32_t link, const std::string& data);
    // Appends a record whose length field says len, whatever data holds.
    uint32_t RecordWithLength(int8_t type, int32_t link, uint16_t len, const std::string& data);
    // Appends a deleted record (type 0x80).
    uint32_t Deleted(int32_t link, const std::string& data);
    // Appends the end record 00 FF FF FF FF 01 00 40.
    uint32_t End();
    // Appends bytes as they are (dead space, garbage).
    uint32_t Raw(const std::string& bytes);

    // A compound header of count logical files: end and directory zero, to be set.
    void CompoundHeader(uint32_t count);
    void SetEnd(uint32_t end);
    void SetEntry(uint32_t n, uint32_t offset, uint32_t size);
    // Sets end to the current size.
    void EndHere();
    void SetLink(uint32_t recordOffset, int32_t link);
    void PutU32At(uint32_t offset, uint32_t value);
    // Cuts the bytes to size.
    void CutTo(uint32_t size);

    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    const std::string& Bytes() const { return bytes_; }
    // Writes the bytes to a file, replacing it; throws std::runtime_error on failure.
    void Save(const std::string& fileName) const;

private:
    std::string bytes_;
};
