// Compacts arbitrary bytes as a compound record file. Either compaction fails and leaves the file as
// it was with no copy behind, or every logical file still yields to the reader exactly the records
// it yielded before. Anything else (a difference, a crash, a sanitizer report, a hang) is a finding.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"

namespace {

std::string Name() {
    static const std::string name =
        os::TempFolder() + "fuzz_compaction_" + std::to_string(::getpid()) + ".zol";
    return name;
}

void Store(const uint8_t* data, size_t size) {
    os::File f;
    if (!f.Open(Name(), os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !f.Write(data, static_cast<uint32_t>(size)))
        __builtin_trap();
}

std::string Load() {
    os::File f;
    int64_t size = 0;
    if (!f.Open(Name(), os::Access::Read, os::Share::None, os::Disposition::OpenExisting) || !f.Size(size))
        __builtin_trap();
    std::string bytes(static_cast<size_t>(size), '\0');
    uint32_t done = 0;
    if (!f.Read(bytes.data(), static_cast<uint32_t>(size), done) || done != size) __builtin_trap();
    return bytes;
}

// Type and data of every record the reader reaches, logical file by logical file; a logical file
// whose reading fails ends with a marker.
std::vector<std::string> Reachable() {
    std::vector<std::string> all;
    try {
        auto file = WFile::CreateReadOnly(Name());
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
    Store(data, size);
    std::vector<std::string> before = Reachable();
    try {
        CompactCompoundFile(Name(), INT_MIN);
    } catch (const Exception&) {
        if (Load() != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
        if (os::FileExists(Name() + "$")) __builtin_trap();
        return 0;
    }
    if (Reachable() != before) __builtin_trap();
    if (CompoundFileHasDeadSpace(Name())) __builtin_trap();
    return 0;
}
