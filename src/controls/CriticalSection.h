#pragma once

#include <windows.h>

// A Windows critical section owned for its whole life, for the windows that long work updates from
// more than one thread.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter() { EnterCriticalSection(&section_); }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds a section, when there is one, for the rest of a scope; Take enters one later, Release
// leaves early.
class HeldSection {
public:
    explicit HeldSection(CriticalSection* Section) : held_(Section) {
        if (held_) held_->Enter();
    }
    ~HeldSection() { Release(); }
    HeldSection(const HeldSection&) = delete;
    HeldSection& operator=(const HeldSection&) = delete;
    void Take(CriticalSection* Section) {
        Release();
        held_ = Section;
        held_->Enter();
    }
    void Release() {
        if (held_) held_->Leave();
        held_ = nullptr;
    }

private:
    CriticalSection* held_;
};
