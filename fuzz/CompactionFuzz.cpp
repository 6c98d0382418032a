// Compacts arbitrary bytes as a compound record file; the input's last byte also picks one write of
// the compaction to fail with an I/O error (or none). Either compaction fails and leaves the file as
// it was with no copy behind, or every logical file still yields to the reader exactly the records
// it yielded before and the compacted file passes its integrity check. Anything else (a difference,
// a crash, a sanitizer report, a hang) is a finding.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FailingWrite.h"
#include "FuzzFile.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"

namespace {

// The failing write is the k-th of the compaction, k below this; the other values fail none.
constexpr int kFailingWrites = 24;

const FuzzFile& Input() {
    static const FuzzFile input("compaction");
    return input;
}

// Type and data of every record the reader reaches, logical file by logical file; a logical file
// whose reading fails ends with a marker.
std::vector<std::string> Reachable() {
    std::vector<std::string> all;
    try {
        auto file = WFile::CreateReadOnly(Input().Name());
        WRec rec;
        for (int n = 0; n < file->LogFileCount(); ++n) {
            std::string got;
            try {
                file->OpenLogFile(n);
                while (file->ReadRec(rec))
                    got += std::to_string(rec.type) + ":" + std::string(rec.data.data(), rec.len) + "\n";
            } catch (const Exception&) {
                got += "failed";
            }
            all.push_back(got);
        }
    } catch (const Exception&) {
        all.push_back("not a compound file");
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input().Store(data, size);
    std::vector<std::string> before = Reachable();
    // Nothing but the compaction writes while the failure is armed.
    const FailingWrite failing(size == 0 ? 0 : data[size - 1], kFailingWrites);
    try {
        CompactCompoundFile(Input().Name(), INT_MIN);
    } catch (const Exception&) {
        if (Input().Load() != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
        if (os::FileExists(Input().Name() + "$")) __builtin_trap();
        return 0;
    }
    if (Reachable() != before) __builtin_trap();
    if (!WFile::CreateReadOnly(Input().Name())->CheckIntegrity().empty()) __builtin_trap();
    if (CompoundFileHasDeadSpace(Input().Name())) __builtin_trap();
    return 0;
}
