#pragma once

#include <cstdint>

// A test seam of the file layer: every File::Write is counted, and one chosen write can be made to
// fail as a disk does that reports an I/O error, so that tests can stop an operation at each of its
// writes in turn. Disarmed, it costs a counter per write and changes nothing. Per thread.
namespace os {

// The k-th File::Write from now (1: the next one) fails once, writing nothing, with
// kErrorIoDevice; 0 disarms.
void FailWriteAt(uint64_t k);
// Whether an armed failure is still waiting for its write.
bool WriteFailurePending();
// Writes counted on this thread since the thread began.
uint64_t WritesCounted();
// Called by File::Write before it writes: true when this write is to fail (the error is set).
bool WriteFailsNow();

} // namespace os
