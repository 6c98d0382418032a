/*
 * Keeps one trace stream and the moment of the last stamp for the whole program. TraceStamp
 * formats the elapsed time and passes the line to TraceWriteLine, which drops it while no stream
 * is open.
 */
#include "recfile/TraceLog.h"

#include <cstdio>
#include <memory>

#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/EditHelpers.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Paths.h"

namespace {

std::unique_ptr<os::File> TraceStream;
std::string TraceName;

} // namespace

TDateTime TraceStart = 0;
TDateTime (*TraceNow)() = Now;

void TraceOpen(const std::string& Folder) {
    std::string folder = Folder.empty() ? ExtractFilePath(os::ProgramFileName()) : Folder;
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    const std::string name = folder + "trassa.txt";
    TraceStream.reset();
    // Held locally until it is open and emptied; if either step raises, no stream is set and later
    // lines are dropped.
    auto file = std::make_unique<os::File>();
    if (!file->Open(name, os::Access::ReadWrite, os::Share::ReadWrite, os::Disposition::OpenAlways) ||
        !file->Truncate())
        RaiseWinError(name);
    TraceStream = std::move(file);
    TraceName = name;
    TraceStart = TraceNow();
}

void TraceStamp(const std::string& Text) {
    const TDateTime now = TraceNow();
    const TDateTime elapsed = ElapsedTime(&now, &TraceStart);
    // Moved before the empty-text return, so a call without text just restarts the interval.
    TraceStart = now;
    if (Text.empty()) return;
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(elapsed, h, m, s, ms);
    char stamp[32];
    // An interval of 62 seconds and 5 ms gives "00:01:02.005 ".
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d ", h, m, s, ms);
    TraceWriteLine(stamp + Text);
}

void TraceWriteLine(const std::string& Text) {
    if (!TraceStream) return;
    const std::string line = Text + "\r\n";
    if (!TraceStream->Write(line.data(), static_cast<uint32_t>(line.size()))) RaiseWinError(TraceName);
}

void TraceClose() {
    TraceStream.reset();
}
