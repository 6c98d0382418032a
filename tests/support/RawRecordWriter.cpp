/*
 * Assembles a record file in one byte string. Records are appended and their offsets returned,
 * while header fields, directory entries and links are patched in place, low byte first.
 * CompoundHeader() replaces all that was built before, so it has to come first and earlier offsets
 * no longer hold. Nothing reaches the disk before Save().
 */
#include "support/RawRecordWriter.h"

#include <stdexcept>

#include "os/File.h"

namespace {

void AppendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

} // namespace

RawRecordWriter RawRecordWriter::NewCompound(uint32_t count) {
    RawRecordWriter w;
    w.CompoundHeader(count);
    // For count 2 the header and directory take 24 bytes and each end record 8: end is 40, the
    // entries point at 24 and 32.
    w.SetEnd(8 + 16 * count);
    for (uint32_t i = 0; i < count; ++i) w.SetEntry(i, 8 + 8 * count + 8 * i, 8);
    for (uint32_t i = 0; i < count; ++i) w.End();
    return w;
}

uint32_t RawRecordWriter::Record(int8_t type, int32_t link, const std::string& data) {
    return RecordWithLength(type, link, static_cast<uint16_t>(data.size()), data);
}

uint32_t RawRecordWriter::RecordWithLength(int8_t type, int32_t link, uint16_t len, const std::string& data) {
    uint32_t at = Size();
    bytes_.push_back(static_cast<char>(type));
    AppendU32(bytes_, static_cast<uint32_t>(link));
    bytes_.push_back(static_cast<char>(len & 0xFF));
    bytes_.push_back(static_cast<char>(len >> 8));
    bytes_ += data;
    return at;
}

uint32_t RawRecordWriter::Deleted(int32_t link, const std::string& data) {
    return Record(static_cast<int8_t>(0x80), link, data);
}

uint32_t RawRecordWriter::End() {
    // The explicit length is needed because the literal starts with a zero byte, at which a plain
    // C string would end.
    return Raw(std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8));
}

uint32_t RawRecordWriter::Raw(const std::string& bytes) {
    uint32_t at = Size();
    bytes_ += bytes;
    return at;
}

void RawRecordWriter::CompoundHeader(uint32_t count) {
    bytes_.assign(8 + 8 * static_cast<size_t>(count), '\0');
    PutU32At(4, count);
}

void RawRecordWriter::SetEnd(uint32_t end) {
    PutU32At(0, end);
}

void RawRecordWriter::SetEntry(uint32_t n, uint32_t offset, uint32_t size) {
    PutU32At(8 + 8 * n, offset);
    PutU32At(12 + 8 * n, size);
}

void RawRecordWriter::EndHere() {
    SetEnd(Size());
}

void RawRecordWriter::SetLink(uint32_t recordOffset, int32_t link) {
    // The link follows the record's one-byte type, hence the 1.
    PutU32At(recordOffset + 1, static_cast<uint32_t>(link));
}

void RawRecordWriter::PutU32At(uint32_t offset, uint32_t value) {
    // A field beyond the current end grows the bytes, with zeros filling the gap.
    if (bytes_.size() < offset + 4) bytes_.resize(offset + 4, '\0');
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>(value >> (8 * i));
}

void RawRecordWriter::CutTo(uint32_t size) {
    bytes_.resize(size);
}

void RawRecordWriter::Save(const std::string& fileName) const {
    os::File f;
    if (!f.Open(fileName, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !f.Write(bytes_.data(), Size()) || !f.Close())
        throw std::runtime_error("cannot write " + fileName);
}
