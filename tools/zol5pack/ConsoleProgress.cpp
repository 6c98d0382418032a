/*
 * Turns step positions and file counts into percentage lines, passed on only when their text
 * changes.
 */
#include "Console.h"

ConsoleProgress::ConsoleProgress(const Console& console, std::string command)
    : console_(console), command_(std::move(command)) {}

ConsoleProgress::~ConsoleProgress() {
    if (!shown_.empty() && console_.Progress) console_.Progress("");
}

void ConsoleProgress::SetStepRange(int64_t max) {
    stepMax_ = max;
}

void ConsoleProgress::SetStepPosition(int64_t position) {
    // Once a file has been counted, positions are ignored, so the two scales do not alternate.
    if (totalDone_ == 0) Show(position, stepMax_, "");
}

void ConsoleProgress::SetTotalRange(int64_t max) {
    totalMax_ = max;
    totalDone_ = 0;
}

void ConsoleProgress::StepTotal() {
    Show(++totalDone_, totalMax_, " of the files");
}

void ConsoleProgress::Show(int64_t done, int64_t of, const char* what) {
    // A range of zero or less shows nothing and never reaches the division; 5 of 8 gives 62%.
    if (!console_.Progress || of <= 0) return;
    const int percent = static_cast<int>(done >= of ? 100 : done * 100 / of);
    const std::string line = command_ + ": " + std::to_string(percent) + "%" + what;
    if (line == shown_) return;
    shown_ = line;
    console_.Progress(line);
}
