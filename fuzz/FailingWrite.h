#pragma once

#include <cstdint>

#include "os/WriteFaults.h"

// One write of what runs while the guard lives made to fail with an I/O error, picked by a byte of
// the input: the k-th write for k = byte % (2 * writes) below writes; 0 and the values from writes on
// fail none, so that about half the inputs run with no failure. Disarmed when the guard ends.
class FailingWrite {
public:
    FailingWrite(uint8_t byte, int writes) {
        const int k = byte % (2 * writes);
        os::FailWriteAt(k < writes ? static_cast<uint64_t>(k) : 0);
    }
    ~FailingWrite() { os::FailWriteAt(0); }
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;
};
