#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Seeded random sequences of the grid's record operations over a record file, run against a model of
// the logical file's records. A sequence is data: it can be run again, printed and cut down.

// One operation with its random choices, read against the grid as it stands when the step runs (a
// line is a choice modulo the line count), so that a sequence with steps left out still runs.
struct RandomStep {
    int Kind = 0;
    uint32_t Line = 0;   // the line, or the first line of the marks
    uint32_t Choice = 0; // the operation's variant
    uint32_t Marks = 0;  // which lines are marked, the current line, the block's length
    int Fault = 0;       // kFault* below: what goes wrong while the step runs
    uint32_t FaultAt = 0;
    std::string Text; // the record written; empty and over-long ones are among them
};

// Who shares the record file's side with the grid: nobody, a second grid over another logical file of
// the same record file, or two grids whose lines come from their owner and share the work file.
enum RandomCompanion { kCompanionNone, kCompanionSecondFile, kCompanionOwners, kCompanions };

// A keyed grid or not, the records the logical file starts with, and rounds of steps; the file is
// closed and opened again after every round.
struct RandomSequence {
    uint32_t Seed = 0;
    bool Keyed = false;
    int Companion = kCompanionNone;
    std::vector<std::string> Initial;
    std::vector<std::vector<RandomStep>> Rounds;
};

// What each step may get injected.
// A failing write is one write of the record file failing with an I/O error (the file layer's seam).
enum RandomFault {
    kFaultNone,
    kFaultDiskFull,
    kFaultMainKey,
    kFaultDopKey,
    kFaultPostIndex,
    kFaultOwnerHook,
    kFaultWrite,
    kFaults
};

// The states around the index that a sequence can reach, counted as they are reached.
enum RandomState {
    kStatePostAfterReopen,     // a context loaded, the file closed and opened again, the context posted
    kStatePostAfterRebuild,    // a context loaded, the index rebuilt, the context posted
    kStateViewAcrossReopen,    // a view saved before a reopen restored after it
    kStatePostOfRestoredView,  // a view restored across a reopen, then its context posted
    kStatePostAfterUnchanged,  // a new record's edit finished unchanged, then a post
    kStateLoadOnEmptied,       // LoadEditRec on a grid without lines whose page still shows a row
    kStateLoadOnStalePage,     // LoadEditRec while the page names a line past the index
    kStateNewOnStalePage,      // a keyed grid's new record posted while the page names a deleted line
    kStateRebuildFailed,       // a rebuild stopped by a raising key event
    kStateBlocksInterleaved,   // a block begun on the file while another grid's block was open
    kStateWriteInOpenBlock,    // the other grid wrote to the file while a block was open
    kStateOwnerWrites,         // an owner's grid wrote lines to the shared work file
    kStateOwnerHandOver,       // an owner's grid handed changed lines back at close
    kStateFailedOneLine,       // a one-line operation raised and was checked against the state before
    kStateOwnerDeletedAbove,   // an owner's handler deleted lines without a refresh, the current one kept
    kStateOwnerInsertedAbove,  // an owner's handler inserted a line without a refresh
    kStateOwnerDeletedCurrent, // an owner's handler deleted the current line: the next key refused
    kStateDelUseParRaised,     // TabOnDelUsePar raised while lines went
    kStateFoldAfterDeletion,   // a fold after lines went since the accordion recorded a line
    kStateFoldAfterRebuild,    // a fold after a rebuild or a reopen since the accordion recorded a line
    kStateFoldEventRaised,     // TabCollapsExpand raised during a fold
    kStateInsertContextItem,   // InsertRecord given the edit context's own new record
    kStatePageFollowed,        // the page's rows checked after a step that changed the lines unseen
    kStateWriteFailed,         // a write of the record file failed while a step ran
    kStateOwnersKeyRefused,    // the owner's key refused on a stale page whose current line was hidden
    kStates
};
extern const char* const kStateNames[kStates];

// How often each state was reached and by how many sequences.
struct StateCounts {
    long Sequences = 0;
    long Times[kStates] = {};
    long Reached[kStates] = {};
    // Adds a run's counts; one that reached a state counts once in Reached.
    void Add(const StateCounts& run);
    std::string Text() const;
    // One line of numbers, and back: how a run apart hands its counts over.
    std::string Serialised() const;
    static StateCounts Parse(const std::string& line);
};

RandomSequence GenerateSequence(uint32_t seed);
// Runs the sequence; empty when the file, the grid and the model agreed everywhere, else what went
// wrong first, where. Log, when given, gets one line per step; reached, when given, the states reached.
std::string RunSequence(const RandomSequence& sequence, std::string* log = nullptr,
                        StateCounts* reached = nullptr);
// The sequence as text, step by step.
std::string DescribeSequence(const RandomSequence& sequence);
// The words of a failure without its numbers: two failures alike have the same signature.
std::string FailureSignature(const std::string& failure);
