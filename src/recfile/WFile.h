#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recfile/SFile.h"
#include "recfile/WRec.h"

// An open record file: a simple file (one record stream from offset 0) or a compound file (header,
// directory of numbered logical files, one record stream each). Created open by the factories;
// all positions are absolute file offsets.
class WFile {
public:
    // Compound file opened for reading and writing, not shared (file mode 3).
    static std::unique_ptr<WFile> Create(const std::string& name);
    // Mode 0: compound as Create; 1 to 6: simple file in the file mode of that number; 7: simple
    // file opened for appending (file mode 3, positioned over its end record).
    static std::unique_ptr<WFile> CreateMode(const std::string& name, int mode);
    // Compound file, read only (file mode 1).
    static std::unique_ptr<WFile> CreateReadOnly(const std::string& name);
    // Compound file: access 1 = file mode 1, 2 = file mode 4 (shared), any other = file mode 3.
    static std::unique_ptr<WFile> CreateAccess(const std::string& name, int8_t access);

    // Closes the handle without what Close() writes.
    ~WFile() = default;
    WFile(const WFile&) = delete;
    WFile& operator=(const WFile&) = delete;

    // Finishes the file: a simple file opened in mode 5, 6 or 7 gets its end record. Runs once.
    void Close();

    // The next record of the current stream; false at the end record and where the stream is cut
    // short. Records of length 0 or above MaxRecLen are stepped over, deleted ones skipped or
    // followed by their link. A link above the used data or a link cycle raises error 10.
    bool ReadRec(WRec& rec);
    // As ReadRec, but of a live record only the first data byte is read.
    bool ReadRecHead(WRec& rec);
    bool ReadRecAt(int pos, WRec& rec);
    // A cursor: reads at pos and leaves pos where the next record starts.
    bool ReadRecNext(WRec& rec, int& pos);
    // Reads the head at pos and leaves pos on the record found (after deleted ones).
    bool ReadRecHeadAt(int& pos, WRec& rec);

    // Positions the stream; above EndOffset() raises error 10.
    void Seek(int pos);
    void SeekRaw(int pos);
    void SetReadPos(int pos);
    void SetLastRecPos(int pos) { lastRecPos = pos; }
    int EndOffset() const { return static_cast<int>(hdr.end); }
    int LogFileSize(int n) const;
    // From the read position: for the first live record its link when it has one, else its size
    // (header and data); NextFollows when the stream ends before one.
    int NextRecOffset();

    // Makes logical file n the current stream and returns its size (compound files only).
    int OpenLogFile(int n);
    int OpenLogFileAt(int n, int& pos);
    // Reads end, count and the directory again, into the directory held since opening.
    void ReloadHeader();
    // Moves a simple file over its end record, where the next record is appended.
    void PrepareAppend();

    const std::string& Name() const { return name; }
    bool IsCompound() const { return compound; }
    int Mode() const { return mode; }
    int LogFileCount() const { return static_cast<int>(hdr.count); }
    int TopLogFile() const { return topLogFile; }
    int ReadPos() const { return readPos; }
    int LastRecPos() const { return lastRecPos; }
    // The compound file's creation time at opening (a Windows FILETIME).
    uint64_t Created() const { return created; }

private:
    struct Header {
        uint32_t end = 0;
        uint32_t count = 0;
    };
    struct DirEntry {
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    WFile(const std::string& fileName, int openMode, bool isCompound);
    void OpenSimple(const std::string& fileName);
    void OpenCompound(const std::string& fileName);
    void ReadDirectory(uint32_t entries);
    [[noreturn]] void RaiseNotCompound() const;
    void CheckLogFileNumber(int n) const;
    int OpenStream(int n, const std::string& refusal);

    bool ReadNext(WRec& rec, bool headOnly);
    void MoveTo(int pos);
    void StepOver(uint32_t size);
    void FollowLink(int32_t link, uint32_t size, uint64_t& passed);

    Header hdr;
    std::vector<DirEntry> dir;
    std::string name;
    bool compound;
    std::unique_ptr<SFile> file;
    int readPos = -1;
    int lastRecPos = -1;
    int topLogFile = 0;
    int mode;
    uint64_t created = 0;
    // Bytes of the records passed since the stream was positioned by a caller (cycle guard).
    uint64_t passed = 0;
};
