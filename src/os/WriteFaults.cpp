#include "os/WriteFaults.h"

#include "os/Error.h"

namespace os {

namespace {

thread_local uint64_t writes = 0;
// The count of the write that is to fail; 0 for none.
thread_local uint64_t failAt = 0;

} // namespace

void FailWriteAt(uint64_t k) {
    failAt = k == 0 ? 0 : writes + k;
}

bool WriteFailurePending() {
    return failAt != 0;
}

uint64_t WritesCounted() {
    return writes;
}

bool WriteFailsNow() {
    if (++writes != failAt) return false;
    failAt = 0;
    SetLastError(kErrorIoDevice);
    return true;
}

} // namespace os
