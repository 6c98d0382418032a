#include "wizard/engine/ExtractedFile.h"

#include <cstring>

#include "os/Error.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/SFile.h"
#include "rtl/ErrorProtocol.h"

namespace {

constexpr uint32_t kBufferSize = 262144;

} // namespace

ExtractedFile::ExtractedFile(const std::string& path) : name_(ResolveAliasPath(path)) {
    // A new file takes one create call. A file already there is left to the record files' own open
    // of a new file: it deletes the file before creating it, so that the file takes the package's
    // spelling of its name (a replacing open keeps the old one), waits out a sharing conflict and
    // raises with the system's error for a missing folder or a folder in the way. The empty file it
    // leaves is then opened as it is.
    if (!handle_.Open(name_, os::Access::Write, os::Share::None, os::Disposition::CreateNew)) {
        SFile(path, 6).Close();
        if (!handle_.Open(name_, os::Access::Write, os::Share::None, os::Disposition::OpenExisting))
            RaiseWinError(name_);
    }
    buffer_.reset(new char[kBufferSize]);
}

ExtractedFile::~ExtractedFile() {
    if (!handle_.IsOpen()) return;
    static_cast<void>(handle_.Close()); // the half-written file goes anyway
    os::DiscardFile(name_);
}

void ExtractedFile::Write(const char* data, uint32_t count) {
    if (used_ + count > kBufferSize) Flush();
    if (count >= kBufferSize) {
        if (!handle_.Write(data, count)) RaiseWinError(name_);
        return;
    }
    std::memcpy(buffer_.get() + used_, data, count);
    used_ += count;
}

void ExtractedFile::Flush() {
    if (used_ > 0 && !handle_.Write(buffer_.get(), used_)) RaiseWinError(name_);
    used_ = 0;
}

void ExtractedFile::Close() {
    Flush();
    if (!handle_.Close()) {
        uint32_t error = os::LastError();
        os::DiscardFile(name_);
        os::SetLastError(error);
        RaiseWinError(name_);
    }
}
