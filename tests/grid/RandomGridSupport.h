#pragma once

// What the random record operations' harness and its companion grids share: record texts, the
// records of a step, and a full disk for the length of a step.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "grid/TableCore.h"
#include "os/WriteFaults.h"
#include "recfile/Records.h"
#include "recfile/WRec.h"

namespace random_grid {

using Texts = std::vector<std::string>;

// A small generator of our own: the same sequence from a seed on every platform.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
    bool Chance(uint32_t percent) { return Below(100) < percent; }

private:
    uint32_t state_;
};

// A number the environment gives for a run (a seed to replay, seconds of fresh seeds), or fallback.
inline long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

inline bool Valid(const std::string& t) {
    return !t.empty() && static_cast<int>(t.size()) <= MaxRecLen;
}

inline std::string Short(const std::string& t) {
    if (t.empty()) return "\"\" (empty)";
    if (t.size() > 40) return "\"" + t.substr(0, 8) + "...\" (" + std::to_string(t.size()) + " bytes)";
    return "\"" + t + "\"";
}

inline std::string Join(const Texts& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : " ") + (t.size() > 40 ? Short(t) : t);
    return "[" + out + "]";
}

inline bool Contains(const Texts& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

inline Texts InsertedAt(Texts t, int p, const Texts& add) {
    p = std::clamp(p, 0, static_cast<int>(t.size()));
    t.insert(t.begin() + p, add.begin(), add.end());
    return t;
}

inline Texts Replaced(Texts t, const std::string& old, const std::string& now) {
    auto at = std::find(t.begin(), t.end(), old);
    if (at != t.end()) *at = now;
    return t;
}

inline Texts Without(Texts t, const Texts& gone) {
    t.erase(std::remove_if(t.begin(), t.end(), [&gone](const std::string& x) { return Contains(gone, x); }),
            t.end());
    return t;
}

// A record buffer holding text, large enough for an over-long one.
inline std::unique_ptr<WRec> Rec(const std::string& text) {
    return std::make_unique<WRec>(::Rec(0, text));
}

// The record of a line as the grid reads it; a line whose record cannot be read (an open block's,
// whose records another write may have gone over) reads as "?".
inline std::string LineText(TZTableCore& grid, int line) {
    try {
        WRec rec;
        grid.ReadLineRec(line, &rec, rUser);
        return std::string(rec.data.data(), rec.len);
    } catch (const std::exception&) {
        return "?";
    }
}

// A file size limit stands in for a full disk: appending fails, writes within the used data succeed.
class DiskLimit {
public:
    DiskLimit(bool on, int size) : on_(on) {
        if (!on_) return;
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(size);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskLimit() {
        if (on_) setrlimit(RLIMIT_FSIZE, &saved_);
    }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    bool on_;
    rlimit saved_{};
};

// The k-th write from now failing with an I/O error, for the length of a step.
class FailingWrite {
public:
    FailingWrite(bool on, uint32_t k) : on_(on) {
        if (on_) os::FailWriteAt(k);
    }
    ~FailingWrite() { os::FailWriteAt(0); }
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;
    // Whether the write failed.
    bool Met() const { return on_ && !os::WriteFailurePending(); }

private:
    bool on_;
};

// The grid's lines as a caller sees them, to be compared before and after an operation that raised:
// the records in the active order, which are hidden, the line and mark counts.
struct LinesState {
    Texts Lines;
    std::vector<bool> Hidden;
    int Count = 0;
    int Marked = 0;

    static LinesState Of(TZTableCore& grid) {
        LinesState s;
        s.Count = grid.LineCount();
        s.Marked = grid.MarkedCount();
        for (int i = 0; i < s.Count; ++i) {
            s.Lines.push_back(LineText(grid, i));
            bool hidden = false;
            try {
                hidden = grid.IsLineHidden(i);
            } catch (const std::exception&) {
            }
            s.Hidden.push_back(hidden);
        }
        return s;
    }
    bool operator==(const LinesState& o) const {
        return Lines == o.Lines && Hidden == o.Hidden && Count == o.Count && Marked == o.Marked;
    }
    // What differs from the state before, for a report.
    std::string Against(const LinesState& before) const {
        std::string out;
        if (Lines != before.Lines) out += "lines " + Join(Lines) + " were " + Join(before.Lines) + "; ";
        if (Hidden != before.Hidden) out += "other lines hidden; ";
        if (Count != before.Count)
            out += "LineCount " + std::to_string(Count) + " was " + std::to_string(before.Count) + "; ";
        if (Marked != before.Marked)
            out += "MarkedCount " + std::to_string(Marked) + " was " + std::to_string(before.Marked) + "; ";
        return out;
    }
};

} // namespace random_grid
