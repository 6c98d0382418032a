#include <gtest/gtest.h>

#include <vector>

#include "GridTestHost.h"

namespace {

// The keys the grid leaves to its owner reach TabOnKey; Ins only while lines cannot be marked.
TEST(GridCommand, PassesTheOwnersKeysToTabOnKey) {
    TestGrid g;
    std::vector<uint16_t> keys;
    g.Grid.TabOnKey = [&](TObject*, uint16_t Key) -> uint8_t {
        keys.push_back(Key);
        return 0;
    };
    for (int cmd : {13, 27, 45, 113, 114, 40, 2055, 2057, 24}) EXPECT_TRUE(g.Grid.TabCommand(cmd));
    g.Grid.CanSelect = true;
    g.Grid.TabCommand(45);
    EXPECT_EQ(keys, (std::vector<uint16_t>{13, 27, 45, 113, 114}));
}

TEST(GridCommand, RunsWithoutAKeyHandler) {
    TestGrid g;
    EXPECT_TRUE(g.Grid.TabCommand(13));
}

} // namespace
