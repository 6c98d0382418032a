#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nsi/NameEntries.h"
#include "recfile/WFile.h"
#include "recfile/WRec.h"
#include "structs/BoibClasses.h"

// Finds records of the normative base (structure 100) by their composed names through a sorted
// index of text keys: the top entries and the blocks of an index file, and the base entries in
// memory. The base itself is the one the package's programs set (NormBase.h); the records are
// unpacked through the global structure dictionary.
class TCrFndNameNsi {
public:
    TCrFndNameNsi();
    TCrFndNameNsi(const TCrFndNameNsi&) = delete;
    TCrFndNameNsi& operator=(const TCrFndNameNsi&) = delete;

    // Opens the index file by its name, reads the top entries and builds the base entries in memory
    // from the normative base.
    void Open();
    // Collects the base entries: with keepFile from the normative base set by the programs, else
    // from "CBD#std1" ("CBD#demostd1" with demo), and then writes the index file "CBD#Std8"
    // ("CBD#DemoStd8"), which becomes the index file's name. The new index is written and compacted
    // under a temporary name and then replaces the old one in one move.
    void BuildIndexFile(bool keepFile, bool demo);
    // The base entries built again.
    void Rebuild();

    // True when a base record's composed name equals name; the record is then in Record().
    bool FindName(const std::string& name);
    // The same over the base entries in memory, text compared with the record's third and fourth texts
    // trimmed, joined, upper-cased and without blanks.
    bool FindText(const std::string& text);
    // FindName, else FindText; *how (when given) = 0 or 1 by the search that succeeded.
    bool Find(const std::string& name, int* how);
    // FindName of the text in the canonical form of a norm code.
    bool FindCode(const std::string& text);
    bool FindCodeOrName(const std::string& text);

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    const Boib100& Record() const { return record_; }
    const std::vector<NameEntry>& TopEntries() const { return top_; }
    const std::vector<NameEntry>& BaseEntries() const { return base_; }
    // The entry of the record found last.
    const NameEntry* Current() const { return current_; }

private:
    // Reads the block record of top entry i into block_; false when the index file has none there.
    bool ReadBlock(int i);
    // Reads block_ from the index file's read position.
    bool ReadNextBlock();
    // Unpacks the base record of entry into record_.
    void ReadCandidate(WFile& base, const NameEntry& entry);

    std::unique_ptr<WFile> file_;
    std::vector<NameEntry> top_;
    std::vector<NameEntry> base_;
    int blocksOffset_ = 0;
    WRec rec_;
    std::vector<NameEntry> block_;
    const NameEntry* current_ = nullptr;
    std::string fileName_ = "Base#Std8";
    Boib100 record_;
};
