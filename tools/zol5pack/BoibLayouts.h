#pragma once

// The record classes' layouts: runs of fixed-size bytes ("38B") and of strings ("10S") in member
// order, with the size of the class in this build.
struct BoibLayout {
    int No;
    const char* Runs;
    int Size;
};

constexpr int kBoibClassCount = 259;
extern const BoibLayout BoibLayouts[kBoibClassCount];
