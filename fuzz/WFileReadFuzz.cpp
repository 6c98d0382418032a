// Reads arbitrary bytes as a compound and as a simple record file, by every reader, record by
// record, and checks the compound file's integrity. Any outcome but the library's Exception (a crash, a
// sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"

namespace {

// The logical files read per input: enough to reach every kind of directory entry.
constexpr int kLogFilesRead = 64;

void ReadStream(WFile& file, WRec& rec) {
    while (file.ReadRec(rec)) {
    }
}

void ReadCompound(const std::string& name) {
    try {
        auto file = WFile::CreateReadOnly(name);
        WRec rec;
        WRec small(2);
        for (int n = 0; n < file->LogFileCount() && n < kLogFilesRead; ++n) {
            try {
                file->LogFileSize(n);
                int pos = 0;
                file->OpenLogFileAt(n, pos);
                ReadStream(*file, rec);
                file->OpenLogFile(n);
                file->NextRecOffset();
                while (file->ReadRecNext(small, pos)) {
                }
            } catch (const Exception&) {
            }
            try {
                int pos = 0;
                file->OpenLogFileAt(n, pos);
                file->ReadRecHeadAt(pos, small);
                while (file->ReadRecHead(small)) {
                }
            } catch (const Exception&) {
            }
        }
        file->CheckIntegrity();
        file->ReloadHeader();
    } catch (const Exception&) {
    }
}

void ReadSimple(const std::string& name) {
    try {
        auto file = WFile::CreateMode(name, 1);
        WRec rec;
        ReadStream(*file, rec);
        file->SetReadPos(0);
        while (file->ReadRecHead(rec)) {
        }
        file->SeekRaw(0);
        file->NextRecOffset();
    } catch (const Exception&) {
    }
}

void ReadWithFileHandle(const std::string& name) {
    try {
        SFile file(name, 1);
        WRec rec(16);
        while (file.ReadRec(rec)) {
        }
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile input("wfile");
    const std::string& name = input.Store(data, size);
    ReadCompound(name);
    ReadSimple(name);
    ReadWithFileHandle(name);
    return 0;
}
