#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "recfile/RecordFormat.h"
#include "recfile/SFile.h"
#include "recfile/WRec.h"
#include "util/Version.h"

// The edits of a line's record in a logical file that WFile::EditRec makes (any other code changes
// nothing); the table grid writes its lines with them.
enum EditOp : int {
    kEditDelete = 1,       // the record at pos becomes deleted
    kEditReplaceAtEnd = 2, // rec written at the end; the record at pos deleted, linking to it
    kEditInsertAfter = 3,  // rec written at the end, linked in after pos (-1: at the start)
    kEditRewrite = 4,      // the record at pos rewritten in place (lengths equal)
    kEditReplace = 5,      // as 4 when the lengths are equal, else as 2
    kEditBlockStart = 6,   // the first record of a block appended at the end
    kEditBlockNext = 7,    // the next record of the block
    kEditBlockFinish = 8   // the last record; the block linked in after pos
};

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

    // Closes the handles without what Close() writes: a logical file still being written is thrown
    // away (its temporary file deleted), never committed half-written.
    ~WFile();
    WFile(const WFile&) = delete;
    WFile& operator=(const WFile&) = delete;

    // Finishes the file. An open block is given up. A logical file still being written is committed,
    // and with Warn() set the user is told and the application asked to end; a simple file opened in
    // mode 5, 6 or 7 gets its end record. Runs once.
    void Close();
    // False once Close() has run.
    bool IsOpen() const { return file != nullptr; }

    // The next record of the current stream; false at the end record and where the stream is cut
    // short. Records of length 0 or above MaxRecLen are stepped over, deleted ones skipped or
    // followed by their link. A link above the used data or a link cycle raises error 10.
    bool ReadRec(WRec& rec);
    // As ReadRec, but records longer than MaxRecLen are read too, as far as rec's capacity goes:
    // copies of a stream keep what the readers step over.
    bool ReadRecLong(WRec& rec);
    // As ReadRec, but of a live record only the first data byte is read.
    bool ReadRecHead(WRec& rec);
    bool ReadRecAt(int pos, WRec& rec);
    // A cursor: reads at pos and leaves pos where the next record starts.
    bool ReadRecNext(WRec& rec, int& pos);
    // Reads the head at pos and leaves pos on the record found (after deleted ones).
    bool ReadRecHeadAt(int& pos, WRec& rec);

    // Up to count bytes of the file from pos, fewer only at its physical end, for readers that cut
    // records out of large blocks (RecordBlockReader). The next ReadRec is not disturbed.
    int ReadBytesAt(int pos, void* buffer, int count);
    int FileSize() { return file->Size(); }

    // Positions the stream; above EndOffset() raises error 10, but within the open block.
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
    // Checks a compound file as a database checks its integrity: the header, the directory and the
    // open block as this object holds them against the disk; every logical file followed as the
    // readers follow it to its end record within the used data, its stored size equal to the bytes
    // of its live records and end record, no record passed by two logical files. Returns what is
    // wrong, one sentence each naming the file, the logical file and the offset at fault; nothing
    // for a sound file. Changes nothing.
    std::vector<std::string> CheckIntegrity();
    // Moves a simple file over its end record, where the next record is appended (behind its last
    // record when it has none).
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

    // Whether a logical file left open is an error when another is opened for writing, and a notice
    // when the file is closed. Set by every factory.
    bool Warn() const { return warn; }
    void SetWarn(bool on) { warn = on; }
    // The logical file being written, -1 for none.
    int WriteLogFile() const { return writeLogFile; }
    // Bytes written since the logical file was opened for writing (simple file: since opening).
    int Written() const { return written; }

    // The name of the temporary file that a logical file of the compound file name is written to.
    static std::string TemporaryNameOf(const std::string& name) { return name + "$$"; }
    // Writing a logical file of a compound file: its records go to the temporary file
    // (TemporaryNameOf) and, when it is closed with keep, are copied to the end of the used
    // data and replace its old stream. A number outside the directory is refused.
    void OpenLogFileWrite(int n);
    // Returns the bytes of the new stream, end record included.
    int CloseLogFile(int n, bool keep);
    // Throws away the logical file being written, if any: its temporary file is deleted and the
    // directory keeps the old stream. Never raises; what error paths use instead of closing.
    void AbandonLogFile() noexcept { DiscardTemporary(); }
    // OpenLogFileWrite(n), one record of type 0 holding text, CloseLogFile(n, keep).
    void WriteTextLogFile(int n, const std::string& text);

    // Appending: to the logical file being written, or to a simple file opened in mode 5, 6 or 7.
    // Each returns the record's offset within the stream being written. WriteRec sets rec's link
    // to NextFollows.
    int WriteRec(WRec& rec);
    int AppendRec(int8_t type, uint16_t length, const void* data);
    // Type 0; the data are the text's length as a uint16 followed by the text.
    int WriteStringRec(const std::string& text);
    // Overwrites the record that WriteRec put at pos (its returned offset) with rec, link
    // NextFollows; with 0 < k < rec.len only the first k data bytes. The write position stays.
    void WriteRecAt(int pos, WRec& rec, int k);
    // Simple files only: rec, link NextFollows, after the physical end of the file; returns where it
    // starts. A write that fails leaves the file as long as it was. An empty record or one longer
    // than MaxRecLen is refused, as by EditRec.
    int AppendRecAtEnd(const WRec& rec);

    // In-place changes of the record file itself (file mode 3 or 4).
    // Writes rec with its own link at the current position; returns Written() as it was before.
    int WriteRecRaw(const WRec& rec);
    // Replaces the data of the live record at pos, which must have rec's length (else 16; a
    // deleted record: 8); its stored type and link stay.
    void RewriteRec(int pos, const WRec& rec);
    // ORs bits into the stored type (0x80 = deleted); returns the record's length.
    int FlagRec(int pos, int8_t bits);
    // Stores link as the record's link and ORs bits into its type; returns its length.
    int RelinkRec(int pos, int32_t link, int8_t bits);
    void SetLogFileStart(int n, int offset);
    // Logical file n becomes empty (its end record written over the start of its stream); a failure
    // leaves it as it was.
    void ClearLogFile(int n);
    // Closes and reopens the file so that every change reaches the disk.
    void Flush();
    // The grid's edits of the line at pos of logical file n (EditOp); returns the position of the
    // record that holds the line afterwards (delete, replace, insert, rewrite), else 0. An edit that
    // raises has changed nothing of logical file n, whichever of its writes failed; one that returns
    // is made, on the disk and in this object alike. A record the readers would step over (empty,
    // or longer than MaxRecLen), and with it its link, is refused before anything is written; so is
    // a pos that is no line: a deleted record (error 8, the file's name) or an end record.
    // The file has at most one open block, whoever started it: a block is started only while none
    // is open, and continued and finished only in the logical file it was started for. While it is
    // open it owns the end of the used data: any other append to the file is refused. A block that
    // the end moved away from is broken: its next record is refused and the block given up. Each
    // refusal comes before anything is written. A finish that fails gives the block up.
    int EditRec(int op, int n, WRec& rec, int link, int pos);
    // Gives up the open block, if any: its records stay behind the used data, linked nowhere. What
    // the block's starter calls when it will not finish it.
    void AbandonBlock() noexcept;

    // Chain operations of a logical file n, built from the edits above (sizes and end kept).
    // The live record at pos re-inserted after the record at after (-1: at the start), followed by
    // the record at link; the old place becomes a deleted record. Returns the new position.
    int MoveRecAfter(int n, int pos, int after, int link);
    // The records at pos1 and pos2 change places (their data; in place when the lengths agree); one
    // that raises leaves both where they were.
    void ExchangeRecs(int n, int pos1, int pos2);
    // Every record of logical file srcN of src (this file too) appended at the end of n, all or none.
    void AppendLogFile(int n, WFile& src, int srcN);
    // Every record of a simple record file appended at the end of n.
    void AppendSimpleFile(int n, const std::string& simpleName);

    // Bytes at a record position plus an offset, written or read in place.
    void PatchAt(int pos, int offset, const void* data, int count);
    void PeekAt(int pos, int offset, void* data, int count);

    // The version text of a compound file: the first record of logical file 0, parsed into
    // Version() and compared with the running version (the SZOLVER flags).
    int ReadVersion();
    // ReadVersion, text = the file's version text; another edition with askEdition shows error
    // 989 (edition 2) or 990, else a newer version with a caption shows warning 12.
    int CheckVersion(bool askEdition, std::string& text, const std::string& caption);
    const SZOLVER& Version() const { return version; }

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

    bool ReadNext(WRec& rec, bool headOnly, int longest);
    void MoveTo(int pos);
    void StepOver(uint32_t size);
    // Counts a record whose link is followed; error 10 for a link above the used data or a cycle.
    void CheckLink(int32_t link, uint32_t size, uint64_t& counter);

    [[noreturn]] void RaiseMessage(const std::string& text) const;
    // Refuses a line's record that the readers would step over or take for the end record; pos is
    // where it would go.
    void CheckLineRecord(const WRec& rec, int pos) const;
    // A line's record header as an edit read it before writing.
    struct LineHead {
        int8_t Type = 0;
        int32_t Link = NextFollows;
        uint16_t Len = 0;
    };
    // The header of the live record at pos that an edit names: a pos outside the used data, a deleted
    // record (error 8) or an end record is refused.
    LineHead LineAt(int pos);
    // Writes the type of head with bits ORed in, and link, over the header at pos.
    void WriteHeader(int pos, const LineHead& head, int8_t bits, int32_t link);
    // Refuses a live record of the single byte "@": the readers take it for the end of its stream
    // and lose every record behind it.
    void RefuseEndRecord(int8_t type, uint16_t length, const void* data, int pos) const;
    // Where appended records go: the temporary file, or a simple file opened for writing.
    SFile& AppendTarget(const char* refusal);
    // A record from separate values; refusal is the caller's text for a simple file not open for
    // writing.
    int AppendFields(const char* refusal, int8_t type, uint16_t length, const void* data);
    // Refuses, before anything is written, a record of the stream being written that the readers
    // would take for its end, or that would reach past the largest position.
    void CheckAppended(int8_t type, uint16_t length, const void* data) const;
    void CountAppended(int size);
    // Positions are 32-bit signed numbers: refuses, before anything is written, size more bytes at
    // position from when they would reach past the largest.
    void CheckRoom(int64_t from, int64_t size) const;
    void MergeTemporary(int n);
    std::string TemporaryName() const { return TemporaryNameOf(name); }
    void DiscardTemporary() noexcept;
    void CheckInPlace(int pos, int count) const;
    // Refuses an append while a block owns the end of the used data.
    void RefuseOpenBlock() const;
    // Records of size bytes are appended at end: refused while a block is open, when they would
    // reach past the largest position, and (error 10) when end lies beyond the file.
    void CheckAppendAtEnd(int64_t size);
    void FlushAfterCommit() noexcept;
    int ChangeHeader(int pos, const int32_t* link, int8_t bits);
    void WriteU32At(int pos, uint32_t value);
    // WriteU32At for a failure path: false when the write failed too.
    bool RestoreU32At(int pos, uint32_t value) noexcept;
    uint32_t& SizeOf(int n);
    // The end of the used data moved, on the disk and then in memory.
    void MoveEnd(uint32_t end);
    // Logical file n's directory entry, start and size in one write, on the disk and then in memory.
    void SetDirEntry(int n, const DirEntry& entry);
    // The last writes of an edit of logical file n: its size changed by delta, then commit, the
    // write that makes the edit. A commit that fails takes the size back and raises.
    void CommitWithSize(int n, int64_t delta, const std::function<void()>& commit);
    // Writes rec, linking to link, behind the used data, then moves the end over it: dead space
    // until a commit links it in. Returns where it starts.
    uint32_t AppendBehindEnd(WRec& rec, int link);
    int DeleteLine(int n, int pos);
    int ReplaceAtEnd(int n, WRec& rec, int link, int pos, const LineHead& old);
    int InsertAfter(int n, WRec& rec, int link, int pos);
    // The commit of what starts at start, bytes long, within the used data: linked in behind the
    // line at pos (after: its header read before), at pos -1 at the head of logical file n.
    void LinkIn(int n, int pos, const LineHead& after, uint32_t start, uint32_t bytes);
    // Refuses a block record of size bytes for logical file n unless n's block is open and whole and
    // the record fits behind it.
    void CheckOpenBlock(int n, int64_t size);
    void AppendToBlock(WRec& rec);
    void StartBlock(int n, WRec& rec);
    void FinishBlock(int n, WRec& rec, int link, int pos);
    // CheckIntegrity's part: the header, directory and open block held in memory against the disk.
    void CompareWithDisk(std::vector<std::string>& found);
    int ReadLiveAt(int pos, WRec& rec);
    void AppendStream(int n, WFile& src, int pos);

    bool warn = true;
    Header hdr;
    std::vector<DirEntry> dir;
    std::string name;
    bool compound;
    std::unique_ptr<SFile> file;
    std::unique_ptr<SFile> tmp;
    int written = 0;
    int tmpWritten = 0;
    int readPos = -1;
    int lastRecPos = -1;
    int topLogFile = 0;
    int writeLogFile = -1;
    int blockSize = 0;
    // The logical file of the open block, -1 for none, and the end of the used data when it began.
    int blockLogFile = -1;
    uint32_t blockStart = 0;
    int mode;
    // A record header read and written by the in-place operations.
    uint8_t scratch[7] = {};
    SZOLVER version;
    uint64_t created = 0;
    // Bytes of the records passed since the stream was positioned by a caller (cycle guard).
    uint64_t passed = 0;
};
