#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// How much of a copy that is being made on another thread is written: the reader of the copy waits
// here for the bytes it wants next, and so reads only what the copy wrote and summed.
class CopiedBytes {
public:
    // The copying side: count more bytes are written; the copy is over (made whole, or given up).
    void Add(uint32_t count);
    void End();
    // The reading side: the bytes written so far once more than have are there, or the copy is over.
    int64_t WaitBeyond(int64_t have);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t written_ = 0;
    bool ended_ = false;
    bool waiting_ = false;
};
