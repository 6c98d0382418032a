// Seeded random sequences of record operations against a model of the file's records. CI runs a
// fixed set of seeds; ZOL_GRID_SEED=n replays one seed step by step; ZOL_GRID_FUZZ_SECONDS=s runs
// fresh seeds for s seconds and prints every kind of failure once, cut down to the steps it needs.
// Both print how many sequences reached each of the states around the index.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "RandomGridSupport.h"
#include "RandomRecordOps.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The seeds CI runs: a few seconds under the sanitizers.
constexpr uint32_t kFixedSeeds = 300;
// Fresh seeds that once found a fault, run with them: an owner's key on a stale page whose current
// line a fold hid; a write failing part way through deleting marked lines from a stale page.
constexpr uint32_t kFoundSeeds[] = {3597494108u, 3119745144u};
uint32_t runningSeed = 0;

// A sanitizer ends the process: the seed it ended in is said first.
void SaySeed() {
    std::fprintf(stderr, "\nrandom record operations: died in seed %u; replay with ZOL_GRID_SEED=%u\n",
                 runningSeed, runningSeed);
}

using random_grid::EnvNumber;

// A sanitizer's verdict without the addresses that differ from run to run.
std::string WithoutAddresses(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 11, " on address") == 0) break;
        if (text.compare(i, 2, "0x") == 0) {
            i += 2;
            while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
            --i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Runs the sequence in a child process, so that a sanitizer's end is a result too; returns the
// failure's signature ("died: " and the sanitizer's verdict for an end), "" when it passed. The states
// the child reached go to reached, when given.
std::string SignatureApart(const RandomSequence& s, StateCounts* reached = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    char reportName[] = "/tmp/zolgridXXXXXX";
    const int report = mkstemp(reportName);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(report, 2);
        StateCounts counts;
        const std::string failure = RunSequence(s, nullptr, &counts);
        const std::string out =
            counts.Serialised() + "\n" + (failure.empty() ? "" : FailureSignature(failure));
        if (!out.empty() && write(fds[1], out.data(), out.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    const size_t line = out.find('\n');
    if (line != std::string::npos) {
        if (reached != nullptr) reached->Add(StateCounts::Parse(out.substr(0, line)));
        out.erase(0, line + 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The sanitizer's verdict without its addresses.
        std::string text;
        for (ssize_t got; (got = pread(report, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        size_t at = text.find("ERROR: AddressSanitizer: ");
        if (at == std::string::npos) at = text.find("runtime error: ");
        out = "died: " +
              (at == std::string::npos ? std::string() : text.substr(at, text.find_first_of("\n", at) - at));
        out = WithoutAddresses(out);
    }
    close(report);
    unlink(reportName);
    return out;
}

// Leaves out rounds, steps, records and faults while the failure stays the same.
RandomSequence Minimise(RandomSequence s, const std::string& signature) {
    auto keeps = [&signature](const RandomSequence& t) { return SignatureApart(t) == signature; };
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t r = 0; r < s.Rounds.size(); ++r) {
            RandomSequence t = s;
            t.Rounds.erase(t.Rounds.begin() + static_cast<long>(r));
            if (!t.Rounds.empty() && keeps(t)) {
                s = t;
                progress = true;
                --r;
            }
        }
        for (size_t r = 0; r < s.Rounds.size(); ++r)
            for (size_t i = 0; i < s.Rounds[r].size(); ++i) {
                RandomSequence t = s;
                t.Rounds[r].erase(t.Rounds[r].begin() + static_cast<long>(i));
                if (keeps(t)) {
                    s = t;
                    progress = true;
                    --i;
                }
            }
        for (size_t i = 0; i < s.Initial.size(); ++i) {
            RandomSequence t = s;
            t.Initial.erase(t.Initial.begin() + static_cast<long>(i));
            if (keeps(t)) {
                s = t;
                progress = true;
                --i;
            }
        }
        for (auto& round : s.Rounds)
            for (RandomStep& step : round) {
                if (step.Fault == kFaultNone) continue;
                const int fault = step.Fault;
                step.Fault = kFaultNone;
                if (keeps(s))
                    progress = true;
                else
                    step.Fault = fault;
            }
    }
    return s;
}

std::string Report(const RandomSequence& s, const std::string& failure) {
    std::string log;
    RunSequence(s, &log);
    return "seed " + std::to_string(s.Seed) + " (replay with ZOL_GRID_SEED=" + std::to_string(s.Seed) +
           "):\n" + failure + "\n" + DescribeSequence(s) + log;
}

TEST(GridRandomRecordOps, SeededSequencesAgreeWithTheModel) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(SaySeed);
#endif
    const long replay = EnvNumber("ZOL_GRID_SEED", -1);
    const long seconds = EnvNumber("ZOL_GRID_FUZZ_SECONDS", 0);
    if (replay >= 0) {
        runningSeed = static_cast<uint32_t>(replay);
        const RandomSequence s = GenerateSequence(runningSeed);
        std::string log;
        const std::string failure = RunSequence(s, &log);
        std::printf("%s%s", DescribeSequence(s).c_str(), log.c_str());
        EXPECT_EQ(failure, "");
        if (!failure.empty() && EnvNumber("ZOL_GRID_MINIMISE", 0) != 0) {
            const RandomSequence m = Minimise(s, FailureSignature(failure));
            std::printf("cut down:\n%s", Report(m, RunSequence(m)).c_str());
        }
        return;
    }
    StateCounts fixed;
    std::vector<uint32_t> seeds(std::begin(kFoundSeeds), std::end(kFoundSeeds));
    for (uint32_t seed = 1; seed <= kFixedSeeds; ++seed) seeds.push_back(seed);
    bool agreed = true;
    for (const uint32_t seed : seeds) {
        runningSeed = seed;
        const RandomSequence s = GenerateSequence(seed);
        const std::string failure = RunSequence(s, nullptr, &fixed);
        if (!failure.empty()) {
            ADD_FAILURE() << Report(s, failure);
            agreed = false;
            break;
        }
    }
    std::printf("fixed seeds: %s", fixed.Text().c_str());
    // A state no fixed seed reaches is tested by none: a change to the generator or to the grid that
    // stops the sequences reaching it would otherwise pass unseen.
    for (int i = 0; agreed && i < kStates; ++i) EXPECT_GT(fixed.Reached[i], 0) << kStateNames[i];
    if (seconds <= 0) return;
    // Fresh seeds, each run apart: every kind of failure once, cut down.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::mt19937 fresh(std::random_device{}());
    std::map<std::string, uint32_t> kinds;
    StateCounts reached;
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        const RandomSequence s = GenerateSequence(static_cast<uint32_t>(fresh()));
        ++runs;
        const std::string signature = SignatureApart(s, &reached);
        if (signature.empty() || kinds.count(signature) != 0) continue;
        kinds[signature] = s.Seed;
        const RandomSequence m = Minimise(s, signature);
        if (signature.rfind("died", 0) == 0)
            ADD_FAILURE() << "seed " << s.Seed << " " << signature << ", cut down to\n"
                          << DescribeSequence(m);
        else
            ADD_FAILURE() << "cut down from " << Report(m, RunSequence(m));
    }
    std::printf("%ld fresh sequences in %ld s, %zu kinds of failure\n", runs, seconds, kinds.size());
    for (const auto& [signature, seed] : kinds) std::printf("  seed %u: %s\n", seed, signature.c_str());
    std::printf("fresh seeds: %s", reached.Text().c_str());
}

} // namespace
#endif
