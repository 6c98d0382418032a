/*
 * Checks two small storage types whose byte layout matters: a 32-bit value reachable by halves and
 * bytes, and a text with its length in front. Both are read through their raw addresses as well as
 * their accessors, which ties the expected bytes to little-endian order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/NarrowTypes.h"

TEST(S_DW32, HalvesAndBytes) {
    S_DW32 v;
    EXPECT_EQ(v.Value(), 0u);
    v.SetLo(0x1234);
    v.SetHi(0xABCD);
    EXPECT_EQ(v.Value(), 0xABCD1234u);
    v.SetLo(0x0001);
    EXPECT_EQ(v.GetHi(), 0xABCD) << "setting one half keeps the other";
    EXPECT_EQ(v.GetByte(0), 0x01);
    EXPECT_EQ(v.GetByte(3), 0xAB);
    // Indexes outside 0 to 3 are ignored when writing and read as 0.
    v.SetByte(4, 0x77);
    v.SetByte(-1, 0x77);
    EXPECT_EQ(v.Value(), 0xABCD0001u);
    EXPECT_EQ(v.GetByte(-1), 0);
    EXPECT_EQ(v.GetByte(4), 0);
    v.SetB2(0x55);
    EXPECT_EQ(v.GetB2(), 0x55);
    EXPECT_EQ(v.Address()[0], 0x01) << "little-endian in memory";
    EXPECT_EQ(v.HiAddress()[0], 0x55);
    S_DW32 copy(v);
    EXPECT_EQ(copy.Value(), v.Value());
}

TEST(S_Str, LengthInFront) {
    S_Str s;
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Size(), 2);
    EXPECT_EQ(s.Set("abc", 3), 3);
    EXPECT_EQ(s.Size(), 5);
    // The literal is split because \x00 would otherwise swallow the hex digits "abc". The explicit
    // 5 keeps the embedded NUL.
    EXPECT_EQ(std::string(s.Record(), 5), std::string("\x03\x00"
                                                      "abc",
                                                      5));
    char out[8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(s.Get(out), 3);
    EXPECT_EQ(std::string(out, 4), "abc#");
    EXPECT_EQ(s.Get(nullptr), 0);
    // Only the two length bytes change, 300 being 0x012C, and the text behind them stays.
    s.SetLength(300);
    EXPECT_EQ(std::string(s.Record(), 2), std::string("\x2C\x01", 2));
    EXPECT_EQ(std::string(s.Text(), 3), "abc");
    EXPECT_EQ(s.Set(nullptr, 5), 0);
    EXPECT_EQ(s.Size(), 2);
}
