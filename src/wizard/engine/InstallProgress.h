#pragma once

#include <cstdint>
#include <string>

// What the install engine shows while it works: the install page implements it with its label and
// two progress bars; the command-line tool and the tests with text or nothing.
class InstallProgress {
public:
    virtual ~InstallProgress() = default;
    // The current step or file (the page's status label).
    virtual void SetStatus(const std::string& text) = 0;
    // The unpacking bar: its range, then positions within it.
    virtual void SetStepRange(int64_t max) = 0;
    virtual void SetStepPosition(int64_t position) = 0;
    // The overall bar: its range in files, then one step per extracted file.
    virtual void SetTotalRange(int64_t max) = 0;
    virtual void StepTotal() = 0;
    // Lets the user interface process pending messages.
    virtual void ProcessMessages() = 0;
};

// Shows nothing.
class SilentProgress : public InstallProgress {
public:
    void SetStatus(const std::string&) override {}
    void SetStepRange(int64_t) override {}
    void SetStepPosition(int64_t) override {}
    void SetTotalRange(int64_t) override {}
    void StepTotal() override {}
    void ProcessMessages() override {}
};
