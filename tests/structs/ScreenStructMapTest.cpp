/*
 * Checks the lookup from a screen number and record type to a structure number, first on chosen
 * edges, then by counting over the whole range of screens.
 */
#include <gtest/gtest.h>

#include "structs/ScreenStructMap.h"

namespace {

TEST(ScreenStructMap, EdgeCases) {
    // Each row is screen, type, expected structure, with -1 for none. Screens 85 and 1448 lie just
    // outside the range; 212 has a structure for type 2 but none for -1 or 3.
    const int cases[][3] = {
        {1443, 0, 132}, {1443, 7, 132}, {1443, -1, 132}, {86, 0, 181},  {86, 100, 181}, {1447, 3, 132},
        {85, 0, -1},    {1448, 0, -1},  {88, 0, -1},     {245, 9, 122}, {245, 12, 120}, {252, 10, 120},
        {252, 11, -1},  {212, -1, -1},  {212, 3, -1},    {212, 2, 158}, {843, 12, 125}, {1118, 1, 1181},
        {0, 0, -1},     {-5, 0, -1},    {317, 7, 12},    {317, 8, -1},  {979, 13, -1},
    };
    for (const auto& [screen, type, structure] : cases)
        EXPECT_EQ(GetScreenStructNo(screen, type), structure) << screen << " " << type;
}

// 356 screens have an entry: 315 with one structure whatever the type, 41 by record type.
TEST(ScreenStructMap, Totals) {
    int single = 0, typed = 0;
    for (int screen = 86; screen <= 1447; ++screen) {
        // Type -1 finds a structure only where the type does not matter, so it tells the two kinds
        // of screen apart.
        if (GetScreenStructNo(screen, -1) != -1) {
            ++single;
            for (int type = 0; type <= 12; ++type)
                EXPECT_EQ(GetScreenStructNo(screen, type), GetScreenStructNo(screen, -1)) << screen;
            continue;
        }
        bool any = false;
        for (int type = 0; type <= 12; ++type) any = any || GetScreenStructNo(screen, type) != -1;
        typed += any;
    }
    EXPECT_EQ(single, 315);
    EXPECT_EQ(typed, 41);
}

} // namespace
