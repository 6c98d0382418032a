#include "recfile/RecordBlockReader.h"

#include <string>

#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"

RecordBlockReader::RecordBlockReader(WFile& file, int blockSize)
    : file_(file), blockSize_(blockSize), block_(new uint8_t[static_cast<size_t>(blockSize)]),
      fileSize_(static_cast<uint32_t>(file.FileSize())) {}

RecordBlockReader::~RecordBlockReader() = default;

void RecordBlockReader::OpenLogFile(int n) {
    file_.OpenLogFile(n);
    pos_ = static_cast<uint32_t>(file_.ReadPos());
    passed_ = 0;
    cutShort_ = false;
}

const uint8_t* RecordBlockReader::Bytes(uint32_t pos, uint32_t count) {
    if (pos < blockStart_ || uint64_t{pos} + count > uint64_t{blockStart_} + blockLen_) {
        if (pos >= fileSize_) return nullptr;
        blockStart_ = pos;
        blockLen_ = 0;
        blockLen_ = static_cast<uint32_t>(file_.ReadBytesAt(static_cast<int>(pos), block_.get(), blockSize_));
        if (count > blockLen_) return nullptr;
    }
    return block_.get() + (pos - blockStart_);
}

void RecordBlockReader::FollowLink(int32_t link, uint32_t size) {
    passed_ += size;
    if (static_cast<uint32_t>(link) > static_cast<uint32_t>(file_.EndOffset()) || passed_ > fileSize_)
        RaiseBadAddress(file_.Name(), link);
    pos_ = static_cast<uint32_t>(link);
}

bool RecordBlockReader::CutOff(uint32_t reached) {
    cutShort_ = true;
    cutAt_ = reached;
    return false;
}

bool RecordBlockReader::Next(RecordView& rec) {
    for (;;) {
        const uint8_t* header = Bytes(pos_, RecHeaderSize);
        if (!header) return CutOff(pos_ >= fileSize_ ? pos_ : pos_ + RecHeaderSize);
        auto type = static_cast<int8_t>(header[0]);
        auto link = static_cast<int32_t>(GetU32(header + 1));
        auto len = static_cast<uint16_t>(header[5] | header[6] << 8);
        uint32_t size = RecHeaderSize + len;
        if (len == 0 || len > MaxRecLen || (type < 0 && link == NextFollows)) { // stepped over
            passed_ += size;
            pos_ += size;
            continue;
        }
        if (type < 0) {
            FollowLink(link, size);
            continue;
        }
        const uint8_t* bytes = Bytes(pos_, size);
        if (!bytes) return CutOff(pos_ + size);
        rec.type = type;
        rec.link = link;
        rec.len = len;
        rec.pos = pos_;
        rec.data = reinterpret_cast<const char*>(bytes + RecHeaderSize);
        if (len == 1 && rec.data[0] == '@') return false; // the end record
        if (link == NextFollows) {
            passed_ += size;
            pos_ += size;
        } else {
            FollowLink(link, size);
        }
        return true;
    }
}
