#include "wizard/engine/CopiedBytes.h"

// The reader is woken only when it waits: each wake-up costs a round trip to the server under Wine.
void CopiedBytes::Add(uint32_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    written_ += count;
    if (waiting_) changed_.notify_all();
}

void CopiedBytes::End() {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

int64_t CopiedBytes::WaitBeyond(int64_t have) {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_ = true;
    changed_.wait(lock, [&] { return written_ > have || ended_; });
    waiting_ = false;
    return written_;
}
