// Seeded random sequences of two grids on one logical file of one record file, with failing writes:
// each grid's lines go stale as the other edits the file. An edit of a line whose record the other
// grid deleted (or replaced) must be refused before it writes; any other edit must be done or raise
// with the file as it was; the file passes its integrity check after every step (its memory against
// the disk included), and each grid opened again reads what the file holds. CI runs a fixed set of
// seeds; ZOL_GRID_SEED=n replays one with its steps printed; ZOL_GRID_FUZZ_SECONDS=s runs fresh seeds
// for s seconds and prints how many ran and how many failing writes they met.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GridTestHost.h"
#include "RandomGridSupport.h"
#include "os/WriteFaults.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "rtl/ScopeGuard.h"
#include "support/Sorted.h"
#include "support/TempDir.h"

namespace {

using random_grid::EnvNumber;
using random_grid::Rng;
using random_grid::Texts;

// Seeds 1 to 200 run each time no single seed is asked for, so a failure among them comes back
// under the same number.
constexpr uint32_t kFixedSeeds = 200;
constexpr int kLogFile = 1;

// A grid of its own over logical file 1, closed before the file goes.
struct Side : TestGrid {
    explicit Side(WFile& file) {
        GiveDataArea(400);
        Grid.TabOpen(&file, kLogFile, true);
    }
    ~Side() { Grid.CloseReporting(); }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;
};

// Totals over the sequences that are handed the same object; the test keeps one for the fixed
// seeds and one for the fresh ones. FailingWrites counts the failures a step ran into, not those
// merely armed.
struct Counts {
    long Sequences = 0;
    long Steps = 0;
    long FailingWrites = 0;
    long StaleRefusals = 0;
};

// Step draws a number below kKinds and uses it as the index into kKindNames, so both lists must
// keep the same order and length.
enum Kind { kInsert, kDelete, kRewrite, kReplace, kPost, kReopen, kKinds };
const char* const kKindNames[kKinds] = {"InsertRecord",   "WriteRecord(1)", "WriteRecord(4)",
                                        "WriteRecord(5)", "PostRecord",     "reopen"};

// One sequence: the constructor fills the file and opens both grids on it, then Go runs the steps.
// model_ holds the texts the logical file should have, and an edit is judged against it. The
// choices come from rng_ alone, so the order of the draws is part of what a seed means: a draw
// added or moved changes the ones after it.
class Run {
public:
    Run(uint32_t seed, Counts& counts) : rng_(seed), counts_(counts) {
        name_ = dir_ / "shared.zol";
        CreateCompoundFile(name_, 2, nullptr);
        file_ = WFile::Create(name_);
        file_->OpenLogFileWrite(kLogFile);
        // Zero to seven records go in before either grid opens, so both start from the same lines.
        for (int i = static_cast<int>(rng_.Below(8)); i > 0; --i) {
            const std::string t = NewText(2);
            file_->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
            model_.push_back(t);
        }
        file_->CloseLogFile(kLogFile, true);
        for (auto& side : sides_) side = std::make_unique<Side>(*file_);
    }

    // Empty when every step agreed; else the step and what went wrong.
    std::string Go(std::string* log) {
        const int steps = 10 + static_cast<int>(rng_.Below(30));
        for (int i = 0; i < steps; ++i) {
            std::string what;
            std::string wrong;
            try {
                // Step fills what in as it goes, so a step that throws half way still shows what
                // it had chosen. It catches an Exception from the edit under test itself; what
                // lands here came from the calls around that edit or was of another type.
                wrong = Step(what);
            } catch (const std::exception& e) {
                wrong = std::string("the test's own call raised: ") + e.what();
            }
            ++counts_.Steps;
            if (log != nullptr) *log += "step " + std::to_string(i) + ": " + what + "\n";
            // Stop at the first disagreement: model_ is not brought up to date after one, so later
            // steps would be judged against the wrong records.
            if (!wrong.empty()) return "step " + std::to_string(i) + ": " + what + "\n  => " + wrong;
        }
        for (int g = 0; g < 2; ++g) {
            const std::string wrong = Reopen(g);
            if (!wrong.empty()) return "at the end, grid " + std::to_string(g) + " opened again: " + wrong;
        }
        return "";
    }

private:
    // The serial number makes a text unique within the run, so a text identifies its record. The
    // length is only a minimum: serial 7 with length 4 gives "r7..", serial 12 with length 2 gives
    // "r12".
    std::string NewText(int length) {
        std::string t = "r" + std::to_string(serial_++);
        if (static_cast<int>(t.size()) < length) t.append(static_cast<size_t>(length) - t.size(), '.');
        return t;
    }

    // The text of the live record at pos, or "" for a record that is no longer live.
    std::string LiveAt(int pos) {
        // The header is read straight from the file: a signed type byte at offset 0, negative once
        // the record is no longer live, and a 16-bit length at offset 5. Texts here have at least
        // two characters, so "" cannot be mistaken for a live record.
        int8_t type = 0;
        uint16_t len = 0;
        file_->PeekAt(pos, 0, &type, 1);
        file_->PeekAt(pos, 5, &len, 2);
        if (type < 0) return "";
        std::string text(len, '\0');
        file_->PeekAt(pos, RecHeaderSize, text.data(), len);
        return text;
    }
    int PosOf(TZTableCore& grid, int line) {
        const int pos = grid.GetTabIndex(line, true)->RecPos;
        return pos;
    }
    // A snapshot of where the lines point. Comparing two of them shows a line added, dropped or
    // pointed elsewhere without reading a record.
    std::vector<int> Positions(TZTableCore& grid) {
        std::vector<int> out;
        for (int i = 0; i < grid.LineCount(); ++i) out.push_back(PosOf(grid, i));
        return out;
    }
    Texts FileTexts() {
        Texts out;
        file_->OpenLogFile(kLogFile);
        WRec rec;
        while (file_->ReadRec(rec)) out.emplace_back(rec.data.data(), rec.len);
        return out;
    }

    std::string Reopen(int g) {
        TZTableCore& grid = sides_[static_cast<size_t>(g)]->Grid;
        grid.TabClose();
        grid.TabOpen(file_.get(), kLogFile, true);
        const Texts records = FileTexts();
        Texts lines;
        for (int i = 0; i < grid.LineCount(); ++i) lines.push_back(LiveAt(PosOf(grid, i)));
        // Order counts here: line i must point at the i-th record of the file, while Step compares
        // sorted texts.
        if (lines != records)
            return "lines " + random_grid::Join(lines) + " for records " + random_grid::Join(records);
        return "";
    }

    std::string Step(std::string& what) {
        const int g = static_cast<int>(rng_.Below(2));
        const int kind = static_cast<int>(rng_.Below(kKinds));
        TZTableCore& grid = sides_[static_cast<size_t>(g)]->Grid;
        TZTableCore& other = sides_[static_cast<size_t>(1 - g)]->Grid;
        what = "grid " + std::to_string(g) + " " + kKindNames[kind];
        if (kind == kReopen) return Reopen(g);
        const int n = grid.LineCount();
        if (n == 0 && kind != kInsert) {
            what += " on no lines: skipped";
            return "";
        }
        int line = static_cast<int>(rng_.Below(static_cast<uint32_t>(kind == kInsert ? n + 1 : n)));
        // The record the step names: the line's own, or for an insert the line before it.
        const int named = kind == kInsert ? line - 1 : line;
        const std::string old = named < 0 ? "" : LiveAt(PosOf(grid, named));
        // An insert at place 0 has no line before it, so it names no record and cannot be stale.
        const bool stale = named >= 0 && old.empty();
        // A rewrite pads its text to the old length, but the serial number can outgrow it: "r9"
        // rewritten as "r12" is three characters against two, and that edit has to be refused. A
        // stale line gives length 0, so nothing is padded.
        const std::string text = NewText(kind == kRewrite ? static_cast<int>(old.size()) : 2 + rng_.Below(4));
        // A rewrite in place needs the stored length, which a new text may exceed.
        const bool otherLength = kind == kRewrite && !stale && text.size() != old.size();
        // What the file must hold if the edit is done. An insert is appended whatever its line,
        // because both sides are sorted before they are compared.
        Texts after = model_;
        if (kind == kInsert) {
            after.push_back(text);
        } else if (kind == kDelete) {
            after = random_grid::Without(model_, {old});
        } else {
            after = random_grid::Replaced(model_, old, text);
        }
        const bool failing = rng_.Below(100) < 40;
        // Drawn even when no write is to fail, so that the number of draws does not depend on it.
        const uint32_t k = 1 + rng_.Below(10);
        what += " line " + std::to_string(line) +
                (stale ? " (its record gone)" : " " + random_grid::Short(old)) +
                (kind == kDelete ? "" : " -> " + random_grid::Short(text)) +
                (failing ? " [write " + std::to_string(k) + " failing]" : "");
        const std::vector<int> otherBefore = Positions(other);
        const std::vector<int> before = Positions(grid);
        const uint64_t writes = os::WritesCounted();
        std::string error;
        bool met = false;
        {
            // Disarms on every way out, so that a failure the edit never reached cannot hit the
            // checks below or a later step.
            const auto disarm = OnScopeExit([] { os::FailWriteAt(0); });
            if (failing) os::FailWriteAt(k);
            try {
                auto rec = random_grid::Rec(text);
                switch (kind) {
                case kInsert:
                    grid.InsertRecord(rec.get(), nullptr, &line, false);
                    break;
                case kDelete:
                    grid.WriteRecord(1, &line, nullptr, false, false);
                    break;
                case kRewrite:
                    grid.WriteRecord(4, &line, rec.get(), false, false);
                    break;
                case kReplace:
                    grid.WriteRecord(5, &line, rec.get(), false, false);
                    break;
                default:
                    grid.PostRecord(false, false, nullptr, nullptr, false, rec.get(), &line);
                    break;
                }
            } catch (const Exception& e) {
                // Whether the edit raised is told by this text not being empty, so an exception
                // without a message needs a substitute: help context 7 gives "(error 7)".
                error = e.Message.empty() ? "(error " + std::to_string(e.HelpContext) + ")" : e.Message;
            }
            // Must be read before the guard disarms. If write 8 is to fail and the edit makes
            // three, the failure is still pending, met stays false and the edit gets no excuse for
            // raising.
            met = failing && !os::WriteFailurePending();
        }
        if (met) ++counts_.FailingWrites;
        const bool raised = !error.empty();
        if (raised) what += " -> raised \"" + error + "\"";
        std::string wrong;
        for (const std::string& finding : file_->CheckIntegrity()) wrong += finding + "; ";
        const Texts records = FileTexts();
        if (stale || otherLength) {
            if (stale) ++counts_.StaleRefusals;
            if (!raised) wrong += "an edit that must be refused was done; ";
            if (error.find(file_->Name()) == std::string::npos) wrong += "the refusal names no file; ";
            // The count is compared after the integrity check and the reading of the records, so
            // those must not write either.
            if (os::WritesCounted() != writes) wrong += "written before the refusal; ";
        }
        // An edit that raised must leave the old records, even when a write failed part of the way
        // through.
        const Texts& expected = raised ? model_ : after;
        if (Sorted(records) != Sorted(expected))
            wrong +=
                "records " + random_grid::Join(records) + ", expected " + random_grid::Join(expected) + "; ";
        // A failing write that was met, a record gone and a rewrite of another length are the only
        // accepted reasons to raise.
        if (raised && !met && !stale && !otherLength) wrong += "unexpected error; ";
        // The other grid keeps its positions until it is opened again; that is how its lines go
        // stale for later steps.
        if (Positions(other) != otherBefore) wrong += "the other grid's lines changed; ";
        if (raised && Positions(grid) != before) wrong += "the grid's lines changed after the failure; ";
        if (!raised) {
            const int count = n + (kind == kInsert ? 1 : kind == kDelete ? -1 : 0);
            // The count comes first, so that the line is read only when the number of lines is
            // right. The edit got line by address, so it is read here as the edit left it.
            if (grid.LineCount() != count)
                wrong += "LineCount " + std::to_string(grid.LineCount()) + "; ";
            else if (kind != kDelete && LiveAt(PosOf(grid, line)) != text)
                wrong += "line " + std::to_string(line) + " reads " +
                         random_grid::Short(LiveAt(PosOf(grid, line)));
        }
        // The texts already match as a set; taking the file's list also brings its order into the
        // model.
        if (wrong.empty()) model_ = records;
        return wrong;
    }

    Rng rng_;
    Counts& counts_;
    // Members are destroyed in reverse order, so the grids close while file_ still exists, and
    // file_ goes before its directory. Keep this order.
    TempDir dir_;
    std::string name_;
    std::unique_ptr<WFile> file_;
    std::unique_ptr<Side> sides_[2];
    Texts model_;
    int serial_ = 1;
};

std::string RunSeed(uint32_t seed, Counts& counts, std::string* log = nullptr) {
    ++counts.Sequences;
    // Exceptions become text, so that the caller can report them together with the seed.
    try {
        Run run(seed, counts);
        return run.Go(log);
    } catch (const std::exception& e) {
        return std::string("setting up raised: ") + e.what();
    }
}

std::string Report(const Counts& c) {
    return std::to_string(c.Sequences) + " sequences, " + std::to_string(c.Steps) + " steps, " +
           std::to_string(c.FailingWrites) + " failing writes met, " + std::to_string(c.StaleRefusals) +
           " edits of records gone";
}

TEST(GridRandomSharedFile, TwoGridsOnOneLogicalFileAgreeWithTheFile) {
    // A default of -1 means no replay and leaves seed 0 usable. A replay returns before the checks
    // on the totals, since one seed need not meet either case.
    const long replay = EnvNumber("ZOL_GRID_SEED", -1);
    Counts counts;
    if (replay >= 0) {
        std::string log;
        const std::string failure = RunSeed(static_cast<uint32_t>(replay), counts, &log);
        std::printf("%s", log.c_str());
        EXPECT_EQ(failure, "");
        return;
    }
    for (uint32_t seed = 1; seed <= kFixedSeeds; ++seed) {
        const std::string failure = RunSeed(seed, counts);
        // Ends the test at the first failing seed, so the totals below are checked only after a
        // full run.
        ASSERT_EQ(failure, "") << "seed " << seed << " (replay with ZOL_GRID_SEED=" << seed << ")";
    }
    std::printf("fixed seeds: %s\n", Report(counts).c_str());
    // The fixed seeds must meet what they are here for, or a change that stopped them would pass.
    EXPECT_GT(counts.FailingWrites, 0) << "no failing write met";
    EXPECT_GT(counts.StaleRefusals, 0) << "no edit of a record the other grid deleted";
    const long seconds = EnvNumber("ZOL_GRID_FUZZ_SECONDS", 0);
    if (seconds <= 0) return;
    Counts fresh;
    std::mt19937 pick(std::random_device{}());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The clock is read between sequences, so the last one may run past the end.
    while (std::chrono::steady_clock::now() < end) {
        const uint32_t seed = static_cast<uint32_t>(pick());
        const std::string failure = RunSeed(seed, fresh);
        // Does not end the test, so the totals are still printed after the break.
        EXPECT_EQ(failure, "") << "seed " << seed << " (replay with ZOL_GRID_SEED=" << seed << ")";
        if (!failure.empty()) break;
    }
    std::printf("fresh seeds in %ld s: %s\n", seconds, Report(fresh).c_str());
}

} // namespace
#endif
