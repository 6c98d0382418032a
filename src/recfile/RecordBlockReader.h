#pragma once

#include <cstdint>
#include <memory>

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

// Reads the record streams of a compound file through one large block of memory: a stream written
// contiguously comes out of a few large reads instead of two reads and two seeks per record. It
// reads exactly the records WFile::ReadRec reads, with the same errors (a link above the used data
// or a link cycle: error 10), and expects the file not to change while it reads.
class RecordBlockReader {
public:
    static constexpr int kDefaultBlock = 1048576;
    explicit RecordBlockReader(WFile& file, int blockSize = kDefaultBlock);
    ~RecordBlockReader();
    RecordBlockReader(const RecordBlockReader&) = delete;
    RecordBlockReader& operator=(const RecordBlockReader&) = delete;

    // Makes logical file n the stream read (as WFile::OpenLogFile, with its errors).
    void OpenLogFile(int n);
    // The next record of the stream; false at the end record and where the stream is cut short.
    bool Next(RecordView& rec);
    // After Next gave false: whether the stream ran into the end of the file instead of reaching its
    // end record (a record cut by the end, a length stepped over past it, or no end record at all),
    // and the offset it reached there (where the cut record would end, or the next one start).
    bool CutShort() const { return cutShort_; }
    uint32_t CutAt() const { return cutAt_; }

private:
    // The count bytes from pos, or null when the file ends before them.
    const uint8_t* Bytes(uint32_t pos, uint32_t count);
    void FollowLink(int32_t link, uint32_t size);
    // Ends the stream where it runs into the end of the file, having reached the given offset.
    bool CutOff(uint32_t reached);

    WFile& file_;
    const int blockSize_;
    std::unique_ptr<uint8_t[]> block_;
    uint32_t blockStart_ = 0;
    uint32_t blockLen_ = 0;
    uint32_t fileSize_ = 0;
    uint32_t pos_ = 0;
    // Bytes of the records passed since the stream was opened (cycle guard, as WFile keeps it).
    uint64_t passed_ = 0;
    bool cutShort_ = false;
    uint32_t cutAt_ = 0;
};
