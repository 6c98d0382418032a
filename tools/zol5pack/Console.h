#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "wizard/engine/InstallProgress.h"

// Where zol5pack's commands write (cp1251 lines): results on Out, errors on Err, and the progress of
// long work on Progress, which is empty when stderr is not a terminal.
struct Console {
    std::function<void(const std::string&)> Out;
    std::function<void(const std::string&)> Err;
    // Shows a line in place of the one shown before; "" ends the showing.
    std::function<void(const std::string&)> Progress;
};

// The engine's progress as a percentage on the console's progress line: of the step's range (bytes
// unpacked or packed) until the first file is extracted, then of the files.
class ConsoleProgress : public InstallProgress {
public:
    ConsoleProgress(const Console& console, std::string command);
    ~ConsoleProgress() override;
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    void SetStatus(const std::string&) override {}
    void SetStepRange(int64_t max) override;
    void SetStepPosition(int64_t position) override;
    void SetTotalRange(int64_t max) override;
    void StepTotal() override;
    void ProcessMessages() override {}

private:
    void Show(int64_t done, int64_t of, const char* what);

    const Console& console_;
    std::string command_;
    int64_t stepMax_ = 0;
    int64_t totalMax_ = 0;
    int64_t totalDone_ = 0;
    std::string shown_;
};
