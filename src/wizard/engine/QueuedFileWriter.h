#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "os/File.h"

// Writes a file on a thread of its own, so that the caller goes on working while the system takes
// the bytes: what Write is given is gathered into one of a few buffers, and each full buffer is
// written by the thread in the order given. The first failed write ends the writing; the next
// Write or Finish raises the system's error for the file.
class QueuedFileWriter {
public:
    QueuedFileWriter(os::File& file, std::string name);
    // Writes what was given (unless a write failed) and ends the thread, raising nothing: a stream
    // abandoned for an error keeps what was produced before it, as if it had been written at once.
    ~QueuedFileWriter();
    QueuedFileWriter(const QueuedFileWriter&) = delete;
    QueuedFileWriter& operator=(const QueuedFileWriter&) = delete;

    void Write(const void* data, uint32_t count);
    // Waits until every byte given is written; raises when a write failed.
    void Finish();

private:
    struct Filled {
        int Buffer;
        uint32_t Used;
    };
    uint8_t* Bytes(int buffer) const;
    // Queues the buffer being filled and takes a free one, waiting while none is free.
    void HandOver();
    void RaiseIfFailed();
    void Run();

    os::File& file_;
    const std::string name_;
    std::unique_ptr<uint8_t[]> storage_;
    int filling_ = 0;
    uint32_t used_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> free_;
    std::deque<Filled> queued_;
    bool writing_ = false; // the thread is writing a buffer it took from the queue
    bool stopping_ = false;
    bool failed_ = false;
    uint32_t error_ = 0;
    std::thread thread_;
};
