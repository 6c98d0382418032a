#include "recfile/RecordBlockReader.h"

#include <algorithm>

#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"

RecordBlockReader::RecordBlockReader(WFile& file, int blockSize)
    : file_(file), blockSize_(static_cast<uint32_t>(blockSize)),
      smallRead_(std::min(blockSize_, static_cast<uint32_t>(kSmallRead))),
      fileSize_(static_cast<uint32_t>(file.FileSize())) {}

RecordBlockReader::~RecordBlockReader() = default;

void RecordBlockReader::OpenLogFile(int n) {
    // What a stream that never reached its end noted leads nowhere sound.
    if (walkOpen_) walkedBy_.clear();
    walkOpen_ = false;
    ++walk_;
    walkHeaders_ = 0;
    file_.OpenLogFile(n);
    pos_ = static_cast<uint32_t>(file_.ReadPos());
    passed_ = 0;
    cutShort_ = false;
}

const uint8_t* RecordBlockReader::Take(Block& block, uint32_t pos, uint32_t count) {
    block.taken += count;
    block.lastUse = ++uses_;
    return block.bytes.data() + (pos - block.start);
}

// Reading on from a block reads ahead as much again as was taken out of it: in-order and
// back-and-forth streams grow their reads to the block size, while a walk that jumps about costs a
// small read per record, never a block read per record.
const uint8_t* RecordBlockReader::Bytes(uint32_t pos, uint32_t count) {
    for (Block& block : blocks_)
        if (block.Holds(pos, count)) return Take(block, pos, count);
    if (pos >= fileSize_) return nullptr;
    Block* refilled = nullptr;
    uint64_t want = smallRead_;
    for (Block& block : blocks_) {
        if (block.len > 0 && pos >= block.start && uint64_t{pos} <= uint64_t{block.start} + block.len) {
            refilled = &block;
            want = std::clamp<uint64_t>(2 * block.taken, smallRead_, blockSize_);
            break;
        }
    }
    if (!refilled) refilled = blocks_[0].lastUse <= blocks_[1].lastUse ? &blocks_[0] : &blocks_[1];
    want = std::max<uint64_t>(want, count);
    if (refilled->bytes.size() < want) refilled->bytes.resize(want);
    refilled->start = pos;
    refilled->len = 0;
    refilled->taken = 0;
    refilled->len = static_cast<uint32_t>(
        file_.ReadBytesAt(static_cast<int>(pos), refilled->bytes.data(), static_cast<int>(want)));
    if (count > refilled->len) return nullptr;
    return Take(*refilled, pos, count);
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

// A stream that runs into the way of an earlier one goes the earlier one's way from there on, so it
// meets one of its noted headers within kNoteEvery headers: noting the first header of a stream and
// every kNoteEvery-th after it bounds both what is kept and what is read again.
bool RecordBlockReader::Walked(uint32_t pos) {
    walkOpen_ = true;
    const auto at = walkedBy_.find(pos);
    if (at != walkedBy_.end()) {
        // Met again by the same stream: a link cycle, which the guard of FollowLink refuses.
        if (at->second == walk_) return false;
        walkOpen_ = false;
        return true;
    }
    if (walkHeaders_++ % kNoteEvery == 0) walkedBy_.emplace(pos, walk_);
    return false;
}

bool RecordBlockReader::Next(RecordView& rec) {
    return Read(rec, false);
}

bool RecordBlockReader::NextUnwalked(RecordView& rec) {
    return Read(rec, true);
}

bool RecordBlockReader::Read(RecordView& rec, bool unwalked) {
    for (;;) {
        if (unwalked && Walked(pos_)) return false;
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
        if (len == 1 && rec.data[0] == '@') { // the end record
            walkOpen_ = false;
            return false;
        }
        if (link == NextFollows) {
            passed_ += size;
            pos_ += size;
        } else {
            FollowLink(link, size);
        }
        return true;
    }
}
