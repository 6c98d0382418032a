#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "recfile/WRec.h"

class WFile;

// The package's work file; must be open (read and write) before a TIOPath is created. Nothing in the
// setup sets it.
extern WFile* WorkFile;

constexpr int kIOPathKinds = 47;
constexpr int kIOPathLogFile = 18;
constexpr int kIOPathRecSize = 546;

// The folders (or programs) that the package's import and export use for each of 47 data kinds, in
// two variants each, with a file mask and the delimiters of exchanged text files: one fixed-size
// record per kind and variant in logical file 18 of WorkFile, created with defaults when empty and
// repaired by the first object of the process. Every Get reads the file and every Set writes it.
class TIOPath {
public:
    // Byte offsets within an entry.
    static constexpr int kValue = 0;
    static constexpr int kOptions = 1;
    static constexpr int kPath = 4;
    static constexpr int kPathSize = 520;
    static constexpr int kMask = 524;
    static constexpr int kMaskSize = 16;
    static constexpr int kDelim1 = 540;
    static constexpr int kDelim2 = 541;
    static constexpr int kQuote = 542;
    static constexpr int kByte544 = 544;
    static constexpr int kDecimalMark = 545;

    TIOPath();
    TIOPath(const TIOPath&) = delete;
    TIOPath& operator=(const TIOPath&) = delete;

    // Whether the next object created loads and repairs the settings; only the first one does.
    static bool FirstLoad;
    bool KeepOptionsOnReset = false;

    void Load();
    void Reset();

    void ReadEntry(int kind, int variant);
    void WriteEntry(int kind, int variant);

    std::string GetPath(int kind);
    std::string GetPathAlt(int kind);
    void SetPath(int kind, const std::string& path);
    void SetPathAlt(int kind, const std::string& path);
    void SetPathW(int kind, const std::u16string& path);
    std::string GetMask(int kind);
    void SetMask(int kind, const std::string& mask);
    int GetNumber(int kind);
    // Options 2..9 of entry (40, 0); any other number reads false and changes nothing.
    bool GetOption(int which);
    void SetOption(int which, bool on);

    static std::string DefaultIOPath(int kind, int variant);
    // The same, also copied into the work record's path field.
    std::string DefaultIOPathToWork(int kind, int variant);
    static std::string DefaultIOMask(int kind);

    // The 546 bytes last built as a default record.
    const std::array<uint8_t, kIOPathRecSize>& Work() const { return work_; }

private:
    void BuildDefault(int kind, int variant);
    int EntryPos(int kind, int variant);
    std::string PathOf(int kind, int variant);
    void StorePath(int kind, int variant, const std::string& path);
    // Repairs the paths of both variants of a kind that are not existing folders.
    void RepairFolders(int kind);
    // The program of kind (41 or 44) when it is gone: detected again into it and the next kind,
    // the kind after that emptied.
    void RepairProgram(int kind);

    std::array<uint8_t, kIOPathRecSize> work_{};
    WRec rec_;
};
