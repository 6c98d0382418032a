/*
 * Moves file writes off the caller's thread by passing four fixed buffers round: the caller fills
 * one and queues it, and the writing thread writes it and puts it back among the free ones.
 * filling_ and used_ belong to the caller; once the thread runs, the lists, the flags and error_
 * are shared under mutex_, and changed_ wakes whichever side waits. A failed write is noted by the
 * thread and raised on the caller's side.
 */
#include "wizard/engine/QueuedFileWriter.h"

#include <algorithm>
#include <cstring>

#include "os/Error.h"
#include "rtl/ErrorProtocol.h"

namespace {

// Large writes, and room for the thread to fall a little behind.
constexpr uint32_t kBufferSize = 262144;
constexpr int kBufferCount = 4;

} // namespace

QueuedFileWriter::QueuedFileWriter(os::File& file, std::string name)
    : file_(file), name_(std::move(name)), storage_(new uint8_t[size_t{kBufferSize} * kBufferCount]) {
    // Buffer 0 is already the one being filled, so 1 to 3 start free; the list must be ready
    // before the thread runs.
    for (int i = 1; i < kBufferCount; ++i) free_.push_back(i);
    thread_ = std::thread([this] { Run(); });
}

QueuedFileWriter::~QueuedFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (used_ > 0) queued_.push_back({filling_, used_});
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

uint8_t* QueuedFileWriter::Bytes(int buffer) const {
    return storage_.get() + size_t{kBufferSize} * buffer;
}

void QueuedFileWriter::Write(const void* data, uint32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (count > 0) {
        // 300000 bytes given to an empty buffer fill its 262144 and hand it over; the other 37856
        // start the next one.
        uint32_t n = std::min(count, kBufferSize - used_);
        std::memcpy(Bytes(filling_) + used_, bytes, n);
        used_ += n;
        bytes += n;
        count -= n;
        if (used_ == kBufferSize) HandOver();
    }
}

void QueuedFileWriter::Finish() {
    if (used_ > 0) HandOver();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return (queued_.empty() && !writing_) || failed_; });
    }
    RaiseIfFailed();
}

void QueuedFileWriter::HandOver() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        queued_.push_back({filling_, used_});
        used_ = 0;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !free_.empty() || failed_; });
        if (!failed_) {
            filling_ = free_.front();
            free_.pop_front();
            return;
        }
    }
    RaiseIfFailed();
}

void QueuedFileWriter::RaiseIfFailed() {
    uint32_t error = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failed_) return;
        error = error_;
    }
    os::SetLastError(error);
    RaiseWinError(name_);
}

void QueuedFileWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        // When stopping, the thread leaves only once the queue is empty; after a failure it leaves
        // at once and what is still queued stays unwritten.
        if (queued_.empty() || failed_) return;
        Filled next = queued_.front();
        queued_.pop_front();
        writing_ = true;
        lock.unlock();
        bool ok = file_.Write(Bytes(next.Buffer), next.Used);
        // Taken before anything else can replace it: the system keeps the last error per thread,
        // so RaiseIfFailed sets it again on the caller's.
        uint32_t error = ok ? 0 : os::LastError();
        lock.lock();
        writing_ = false;
        if (!ok) {
            failed_ = true;
            error_ = error;
        }
        free_.push_back(next.Buffer);
        changed_.notify_all();
    }
}
