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

// A keyed grid or not, the records the logical file starts with, and rounds of steps; the file is
// closed and opened again after every round.
struct RandomSequence {
    uint32_t Seed = 0;
    bool Keyed = false;
    std::vector<std::string> Initial;
    std::vector<std::vector<RandomStep>> Rounds;
};

// What each step may get injected.
enum RandomFault { kFaultNone, kFaultDiskFull, kFaultMainKey, kFaultDopKey, kFaultPostIndex };

RandomSequence GenerateSequence(uint32_t seed);
// Runs the sequence; empty when the file, the grid and the model agreed everywhere, else what went
// wrong first, where. Log, when given, gets one line per step.
std::string RunSequence(const RandomSequence& sequence, std::string* log = nullptr);
// The sequence as text, step by step.
std::string DescribeSequence(const RandomSequence& sequence);
// The words of a failure without its numbers: two failures alike have the same signature.
std::string FailureSignature(const std::string& failure);
