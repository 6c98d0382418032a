#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "os/Error.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kHeaderSize = 8;
constexpr int kEntrySize = 8;
constexpr int kMaxDataLen = 0xFFFF;

struct Usage {
    int64_t data = 0; // bytes of the data area
    int64_t used = 0; // bytes the logical files count as theirs
};

// Shown, not raised: the measurement is advice, its failure must not stop the caller.
bool Measure(const std::string& name, Usage& usage) {
    try {
        auto file = WFile::CreateReadOnly(name);
        int count = file->LogFileCount();
        usage.data =
            int64_t{static_cast<uint32_t>(file->EndOffset())} - kHeaderSize - int64_t{kEntrySize} * count;
        for (int n = 0; n < count; ++n) usage.used += static_cast<uint32_t>(file->LogFileSize(n));
        file->Close();
        return true;
    } catch (const Exception& e) {
        CurrentUserPrompt().ShowExceptionMessage(e);
        return false;
    }
}

void MakeEndRecord(WRec& rec) {
    DecodeRecHeader(EndRecordBytes, rec);
    rec.data[0] = static_cast<char>(EndRecordBytes[RecHeaderSize]);
}

// Writes the records of every logical file one after the other into the skeleton made by
// CreateEmptyDirectory, then its header and directory.
void WriteCompacted(WFile& source, const std::string& target) {
    uint32_t count = static_cast<uint32_t>(source.LogFileCount());
    CreateEmptyDirectory(target, static_cast<int>(count));
    SFile out(target, 3);
    int64_t pos = kHeaderSize + int64_t{kEntrySize} * count;
    out.Seek(static_cast<int>(pos));
    std::vector<uint8_t> directory(kHeaderSize + size_t{kEntrySize} * count);
    WRec rec(kMaxDataLen);
    for (uint32_t n = 0; n < count; ++n) {
        int64_t start = pos;
        source.OpenLogFile(static_cast<int>(n));
        bool more;
        do {
            more = source.ReadRecLong(rec);
            // A stream cut short still ends with an end record in the copy.
            if (!more && !IsEndRecord(rec)) MakeEndRecord(rec);
            rec.link = NextFollows;
            pos += out.WriteRec(rec);
            if (pos > std::numeric_limits<int32_t>::max())
                RaiseErrorByNumber(target + "|" + std::to_string(pos), 0);
        } while (more);
        PutU32(&directory[kHeaderSize + kEntrySize * n], static_cast<uint32_t>(start));
        PutU32(&directory[kHeaderSize + kEntrySize * n + 4], static_cast<uint32_t>(pos - start));
    }
    PutU32(&directory[0], static_cast<uint32_t>(pos));
    PutU32(&directory[4], count);
    out.Seek(0);
    out.Write(directory.data(), static_cast<int>(directory.size()));
    out.Close();
}

} // namespace

int CompoundFileDeadPercent(const std::string& name) {
    Usage usage;
    if (!Measure(name, usage) || usage.data == 0) return 0;
    double share = std::trunc(static_cast<double>(usage.used) * 100.0 / static_cast<double>(usage.data));
    // A damaged header can make the share anything; it must still be an int.
    share = std::fmax(std::fmin(share, 1e9), -1e9);
    return 100 - static_cast<int>(share);
}

bool CompoundFileHasDeadSpace(const std::string& name) {
    Usage usage;
    return Measure(name, usage) && usage.used != usage.data;
}

bool CompactCompoundFile(const std::string& name, int minPercent) {
    if (CompoundFileDeadPercent(name) < minPercent) return false;
    std::string target;
    try {
        auto source = WFile::CreateReadOnly(name);
        target = source->Name() + "$";
        os::DiscardFile(target);
        WriteCompacted(*source, target);
        std::string original = source->Name();
        source->Close();
        source.reset();
        if (!os::MoveFileTo(target, original, true)) RaiseWinError(original);
    } catch (const Exception&) {
        uint32_t error = os::LastError();
        if (!target.empty()) os::DiscardFile(target);
        os::SetLastError(error);
        RaiseWinError(name);
    }
    return false;
}
