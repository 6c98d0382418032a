#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class WFile;

// A record as it lies in the reader's block: valid until the next read.
struct RecordView {
    int8_t type = 0;
    int32_t link = 0;
    uint16_t len = 0;
    const char* data = nullptr;
    // Where the record's header lies (what WFile::LastRecPos tells after WFile::ReadRec).
    uint32_t pos = 0;
};

// Reads the record streams of a compound file through two blocks of memory. A stream that runs on
// from where a block ends is read ahead in reads as large as what the reader took out of that block
// (up to the block size), so a stream written contiguously, or running back and forth between two
// places, comes out of a few large reads; a record elsewhere is read with one small read (two for a
// record longer than it). Whatever the order of the links, no record costs more than two reads, and
// no read more than a small one or twice the record bytes taken out of its block before. It reads
// exactly the records WFile::ReadRec reads, with the same errors (a link above the used data or a
// link cycle: error 10), and expects the file not to change while it reads.
class RecordBlockReader {
public:
    static constexpr int kDefaultBlock = 1048576;
    // The read of a record away from both blocks.
    static constexpr int kSmallRead = 4096;
    // NextUnwalked notes a stream's first record header and every kNoteEvery-th after it.
    static constexpr uint32_t kNoteEvery = 64;
    explicit RecordBlockReader(WFile& file, int blockSize = kDefaultBlock);
    ~RecordBlockReader();
    RecordBlockReader(const RecordBlockReader&) = delete;
    RecordBlockReader& operator=(const RecordBlockReader&) = delete;

    // Makes logical file n the stream read (as WFile::OpenLogFile, with its errors).
    void OpenLogFile(int n);
    // The next record of the stream; false at the end record and where the stream is cut short.
    bool Next(RecordView& rec);
    // As Next, for a check that every stream reaches its end record: a stream that runs into the way
    // of an earlier stream read this way to its end record ends (as one that reached its end record)
    // within kNoteEvery headers, the rest having been read then. Logical files sharing their records
    // cost them about once. A stream that ends otherwise (cut short, or an error raised) leaves
    // nothing counted as read.
    bool NextUnwalked(RecordView& rec);
    // After Next gave false: whether the stream ran into the end of the file instead of reaching its
    // end record (a record cut by the end, a length stepped over past it, or no end record at all),
    // and the offset it reached there (where the cut record would end, or the next one start).
    bool CutShort() const { return cutShort_; }
    uint32_t CutAt() const { return cutAt_; }

private:
    // Bytes of the file in memory.
    struct Block {
        std::vector<uint8_t> bytes;
        uint32_t start = 0;
        uint32_t len = 0;
        // Bytes taken out of it since it was read, and when it was used last.
        uint64_t taken = 0;
        uint64_t lastUse = 0;
        bool Holds(uint32_t pos, uint32_t count) const {
            return pos >= start && uint64_t{pos} + count <= uint64_t{start} + len;
        }
    };

    // Next, or NextUnwalked when unwalked is set.
    bool Read(RecordView& rec, bool unwalked);
    // Whether the header at pos was met by an earlier stream on its way to its end record; notes it
    // for the stream being read.
    bool Walked(uint32_t pos);
    // The count bytes from pos, or null when the file ends before them.
    const uint8_t* Bytes(uint32_t pos, uint32_t count);
    const uint8_t* Take(Block& block, uint32_t pos, uint32_t count);
    void FollowLink(int32_t link, uint32_t size);
    // Ends the stream where it runs into the end of the file, having reached the given offset.
    bool CutOff(uint32_t reached);

    WFile& file_;
    const uint32_t blockSize_;
    const uint32_t smallRead_;
    Block blocks_[2];
    uint64_t uses_ = 0;
    uint32_t fileSize_ = 0;
    uint32_t pos_ = 0;
    // Bytes of the records passed since the stream was opened (cycle guard, as WFile keeps it).
    uint64_t passed_ = 0;
    bool cutShort_ = false;
    uint32_t cutAt_ = 0;
    // The headers noted by NextUnwalked, by the stream that noted them (its number since the reader
    // was made); walk_ is the stream being read and walkHeaders_ the headers it met, walkOpen_ set
    // while it has met headers and not reached its end.
    std::unordered_map<uint32_t, uint32_t> walkedBy_;
    uint32_t walk_ = 0;
    uint64_t walkHeaders_ = 0;
    bool walkOpen_ = false;
};
