// The key lengths of a keyed grid changed while it is open, as a description loaded into it does:
// the lines keep the keys they have until the next build.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "RecordOpsFixture.h"

namespace {

TEST(GridKeyLength, ALengthChangedWhileOpenWaitsForTheNextBuild) {
    struct Case {
        const char* Name;
        std::function<void(TZTableCore&)> Change;
        // The lines after the next build, by their records.
        std::vector<std::string> Rebuilt;
    };
    const Case cases[] = {
        {"a description loaded clears them",
         [](TZTableCore& g) { g.LoadScreen(kScreenTwoLevel); },
         {"b1", "a2", "b4", "c3"}},
        {"a longer main key set", [](TZTableCore& g) { g.SetLenBaseKey(4); }, {"a2", "b1", "b4", "c3"}},
    };
    BoibFixture boib;
    for (const Case& c : cases) {
        FileGrid g({"b1", "a2", "c3"}, true);
        c.Change(g.Grid);
        int line = -1;
        g.Grid.InsertRecord(FileGrid::Rec("b4").get(), nullptr, &line, false);
        EXPECT_EQ(line, 1) << c.Name << ": before the equal key";
        EXPECT_EQ(g.Keys(), "abbc|") << c.Name;
        EXPECT_EQ(g.Mismatch(false), "") << c.Name;
        g.Grid.CreateIndex();
        EXPECT_EQ(g.LineTexts(), c.Rebuilt) << c.Name;
        EXPECT_EQ(g.Mismatch(false), "") << c.Name;
    }
}

} // namespace
