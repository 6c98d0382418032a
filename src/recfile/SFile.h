#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "os/File.h"
#include "recfile/WRec.h"

// A file opened by name (resolved through the aliases) in one of six open modes:
//   1 read, 2 read with others reading, 3 read and write, 4 read and write shared,
//   5 new file asking before an existing one is replaced, 6 new file replacing silently.
// It exists only open: the constructor opens or raises. Every failure is an Exception of the error
// protocol: a missing file 1, a refused replacement 999, a wrong mode 0, a read from a new file 17,
// a write to a read-only one 18, and any failing system call 99 with the system's text.
class SFile {
public:
    SFile(const std::string& fileName, int openMode);
    // Closes the handle. Bytes still waiting in the write buffer are dropped: Close() writes them.
    ~SFile() = default;
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;

    // Writes the waiting buffered bytes and closes the file.
    void Close();

    const std::string& Name() const { return name; }
    int Mode() const { return mode; }
    int LastRead() const { return lastRead; }
    bool IsOpen() const { return handle.IsOpen(); }

    // Up to count bytes; fewer only at the end of the file.
    int Read(void* buffer, int count);
    // True only when all count bytes came; never raises. LastRead() holds what came.
    bool ReadExact(void* buffer, int count);
    int Write(const void* buffer, int count);
    // The text followed by CR LF.
    void WriteLine(const std::string& text);
    // Writes at pos (not beyond the current position), then moves to the end of the file.
    int WriteAt(int pos, const void* buffer, int count);

    void Seek(int pos);
    void SeekFrom(int distance, os::SeekFrom method);
    int GetPos();
    // Cuts the file at pos and stays there; false when that failed. Never raises: what error paths
    // use to take back a part-written write.
    bool CutAt(int pos) noexcept;
    int Size();
    // When the file was created, in 100-ns units since 1601 (a Windows FILETIME).
    uint64_t CreationTime();
    void FlushBuffers();

    // Closes and opens the file again with the given access; the mode stays.
    bool Reopen(os::Access access);
    // Closes the file and returns its position; Resume opens it there again (a new file as mode 3).
    int Suspend();
    void Resume(int pos);
    // Copies the file to target (aliases resolved), replacing it, and reopens it where it was.
    void CopyTo(const std::string& target);

    // The next record of a record stream, stepping over deleted records; false at the end record
    // or where the stream is cut short. Length 0 raises 9, a length beyond MaxRecLen (or the
    // record's capacity) raises 11, a bad link of a deleted record raises 10.
    bool ReadRec(WRec& rec);
    // Header and data at the current position; returns the bytes written.
    int WriteRec(const WRec& rec);
    // Parses the record's data as a version text and compares it with the running version;
    // text = the parsed text; returns the SZOLVER flags. The record itself is left as it is.
    int CheckVersionRecord(const WRec& rec, std::string& text) const;

    // Gives the file a write buffer of capacity bytes (only when it has none).
    void SetBuffer(int capacity);
    // Collects bytes in the buffer; a full buffer is written out first, in order.
    void WriteBuffered(const void* buffer, int count);

private:
    void OpenByMode();
    bool OpenHandle(os::Access access, os::Disposition disposition);
    void OpenAgain();
    void WriteWaiting();
    void RefuseRead() const;
    void RefuseWrite() const;

    std::string name;
    os::File handle;
    int mode;
    int bufSize = 0;
    std::unique_ptr<char[]> buf;
    int bufCount = 0;
    int lastRead = 0;
    // Where the last ReadRec ended and the stream bytes it had passed since the stream's start.
    int64_t streamPos = -1;
    uint64_t streamPassed = 0;
};

// An open that meets a sharing violation is tried five times with a pause of 250 ms after each
// failure. The pause can be replaced (tests count the pauses instead of waiting); an empty
// function restores sleeping. Returns the previous pause.
using OpenRetryPause = std::function<void(int milliseconds)>;
OpenRetryPause SetOpenRetryPause(OpenRetryPause pause);
