/*
 * Checks what happens when a file is opened while another SFile holds it. A sharing conflict is
 * retried after a pause, other errors fail at once, and the open modes decide which pairs may
 * coexist. The pause function is replaced by a counter, so the tests observe the retries without
 * waiting and can release the file in the middle of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Raised.h"
#include "recfile/SFile.h"
#include "support/TempDir.h"

namespace {

// Counts the pauses of the open retry instead of sleeping; may act on a given pause.
class PauseCounter {
public:
    PauseCounter() {
        // The installed function captures this, so the counter must stay in place until its
        // destructor puts the previous function back.
        previous_ = SetOpenRetryPause([this](int ms) {
            pauses.push_back(ms);
            // The pause is recorded first, so onPause gets its number counted from 1.
            if (onPause) onPause(static_cast<int>(pauses.size()));
        });
    }
    ~PauseCounter() { SetOpenRetryPause(previous_); }

    std::vector<int> pauses;
    // Optional; when empty, pauses are only counted.
    std::function<void(int)> onPause;

private:
    OpenRetryPause previous_;
};

TEST(SFileSharing, AFileThatStaysLockedIsTriedFiveTimes) {
    TempDir dir;
    std::string name = dir / "locked.zol";
    WriteBytes(name, "x");
    SFile holder(name, 3);
    PauseCounter counter;
    Exception e = Raised([&] { SFile f(name, 1); });
    // Five pauses of 250 ms, after which the open gives up with error 99.
    EXPECT_EQ(counter.pauses, std::vector<int>(5, 250));
    EXPECT_EQ(e.HelpContext, 99);
    EXPECT_EQ(e.Message.rfind(name + "#(", 0), 0u) << e.Message;
    // Windows error 0x20 is the sharing violation.
    EXPECT_NE(e.Message.find("[Win=00000020])"), std::string::npos) << e.Message;
}

TEST(SFileSharing, AnOpenSucceedsOnceTheHolderLetsGo) {
    TempDir dir;
    std::string name = dir / "released.zol";
    WriteBytes(name, "x");
    auto holder = std::make_unique<SFile>(name, 4);
    PauseCounter counter;
    counter.onPause = [&](int n) {
        // Destroying the holder in the second pause lets the next try succeed, so no third pause
        // is recorded.
        if (n == 2) holder.reset();
    };
    SFile f(name, 3);
    EXPECT_EQ(counter.pauses.size(), 2u);
    EXPECT_TRUE(f.IsOpen());
}

TEST(SFileSharing, OtherErrorsAreNotRetried) {
    TempDir dir;
    PauseCounter counter;
    EXPECT_EQ(Raised([&] { SFile f(dir / "no\\such\\x.zol", 6); }).HelpContext, 99);
    // A missing folder does not go away by waiting, so no pause is expected.
    EXPECT_TRUE(counter.pauses.empty());
}

TEST(SFileSharing, ShareModesOfTheOpenModes) {
    TempDir dir;
    std::string name = dir / "shared.zol";
    WriteBytes(name, "x");
    // Installed for its effect alone: each refused pair would otherwise wait through its retries.
    PauseCounter counter;
    struct Case {
        int first, second;
        bool together;
    } cases[] = {
        {2, 2, true},  // readers that let others read
        {4, 4, true},  // shared read and write
        {1, 2, false}, // mode 1 shares nothing
        {2, 1, false}, // mode 1 wants the file alone
        {3, 2, false},
        {2, 3, false},
#ifdef _WIN32
        // Only real sharing knows access against share mode: a shared reader keeps writers out.
        {2, 4, false},
        {4, 2, false},
        {4, 6, false},
#endif
    };
    for (const Case& c : cases) {
        // Both files are local to the loop body, so each case starts with the file released.
        SFile first(name, c.first);
        if (c.together) {
            SFile second(name, c.second);
            EXPECT_TRUE(second.IsOpen());
        } else {
            EXPECT_EQ(Raised([&] { SFile second(name, c.second); }).HelpContext, 99)
                << c.first << " then " << c.second;
        }
    }
}

} // namespace
