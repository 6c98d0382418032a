/*
 * Checks positions and range errors of a pointer list.
 */
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/List.h"

TEST(List, InsertAtCountAppendsAndIndexesOutsideRaise) {
    int a = 1, b = 2, c = 3;
    TList list;
    list.Add(&a);
    list.Insert(1, &c);
    list.Insert(1, &b);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &c);
    list.Exchange(0, 2);
    EXPECT_EQ(list.IndexOf(&a), 2);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(&c), -1);
    // Two items remain, so index 2 is invalid for reading, while inserting fails only from 3
    // because 2 would append.
    EXPECT_THROW(list.Items(2), Exception);
    EXPECT_THROW(list.Insert(3, &a), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
}
