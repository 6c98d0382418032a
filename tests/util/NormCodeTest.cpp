/*
 * Checks codes made of groups joined by dashes: validation, rewriting to capital Cyrillic letters,
 * and packing into a fixed-width key. The check functions return true for a bad code, so the
 * tables carry a bad flag. CheckNormCode adds prefix rules per code type and rewrites the code in
 * place, and CheckAndNormalizeCode can also show a message. The literals have to be compiled with
 * one byte per Cyrillic letter, since lengths, keys and character constants depend on it.
 */
#include <gtest/gtest.h>

#include "support/RecordingPrompt.h"
#include "util/NormCode.h"

#include <cstring>
#include <string>

namespace {

TEST(NormCode, GroupRules) {
    struct Case {
        std::string code;
        bool bad;
    };
    // Up to seven groups are allowed, at most 7, 6, 4, 3, 2, 2 and 2 characters long. Letters pass
    // only in the first group here. An empty group or a zero after a dash makes the code bad, but
    // leading zeros as in "0001" do not. A NUL ends the code early, so the "-x" behind it in the
    // last case is not judged.
    const Case cases[] = {
        {"1-2-3", false},
        {"1234567-123456-1234-123-12-12-12", false},
        {"12345678", true},
        {"1--2", true},
        {"1-0", true},
        {"0001-2", false},
        {"1-2-", true},
        {"1-2-3-4-5-6-7-8", true},
        {"1-2-3-4-5-6-7", false},
        {"1-A", true},
        {"1-b", true},
        {"ЖЁ-7", false},
        {"Ъ-1", true},
        {"1-123-12345", true},
        {"1-2\x07", false},
        {"1 2", true},
        {"", true},
        {"-1", true},
        {std::string("1-2\0-x", 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCodeGroups(c.code.data(), static_cast<int>(c.code.size())), c.bad) << c.code;
    EXPECT_FALSE(CheckCodeGroups("12-3xyz", 4)) << "the code ends at len";
    EXPECT_TRUE(CheckCodeGroups(nullptr, 3));
}

TEST(NormCode, PrefixRulesOfCodeTypes) {
    struct Case {
        std::string code;
        int type;
        bool bad;
        std::string canonical;
    };
    // The same code can be good for one type and bad for another: type 243 takes the prefix С1 and
    // refuses С2, 248 wants a digit after К, and 249 wants a digit first. The canonical text is
    // compared for bad codes too, because the rewriting happens either way.
    const Case cases[] = {
        {"С1-12", 243, false, "С1-12"}, {"c1-12", 243, false, "С1-12"},   {"С2-12", 243, true, "С2-12"},
        {"С", 243, true, "С"},          {"КБМ2-1", 244, false, "КБМ2-1"}, {"КБМ1-1", 244, true, "КБМ1-1"},
        {"С4-1", 247, false, "С4-1"},   {"К7-1", 248, false, "К7-1"},     {"КА-1", 248, true, "КА-1"},
        {"7-1", 249, false, "7-1"},     {"А7-1", 249, true, "А7-1"},      {"Ц1", 251, false, "Ц1"},
        {"УКН-1", 252, false, "УКН-1"}, {"УК-1", 252, true, "УК-1"},      {"Ф1", 253, false, "Ф1"},
        {"Ф", 253, true, "Ф"},          {"А-1", 245, false, "А-1"},       {"А-1", 0, false, "А-1"},
        {"s12-3", 243, false, "S12-3"}, {"S12-3", 0, true, "S12-3"},      {"S", 249, true, "S"},
        {"є-1", 0, true, "Є-1"},
    };
    for (const Case& c : cases) {
        // A copy is needed because CheckNormCode writes into the buffer it is given.
        std::string code = c.code;
        EXPECT_EQ(CheckNormCode(code.data(), static_cast<int>(code.size()), c.type, false), c.bad)
            << c.code << ' ' << c.type;
        EXPECT_EQ(code, c.canonical) << c.code;
    }
}

TEST(NormCode, BadCodesShowMessage19) {
    // The prompt is not passed to the calls below, so it has to exist before the first of them to
    // record their messages.
    RecordingPrompt prompt;
    std::string code = "c2-1";
    EXPECT_TRUE(CheckAndNormalizeCode(&code, 243, true));
    EXPECT_EQ(code, "С2-1") << "the canonical form even of a bad code";
    std::string empty;
    EXPECT_TRUE(CheckAndNormalizeCode(&empty, 0, true));
    std::string good = "c1-2";
    EXPECT_FALSE(CheckAndNormalizeCode(&good, 243, true));
    EXPECT_EQ(good, "С1-2");
    std::string quiet = "1--2";
    EXPECT_TRUE(CheckAndNormalizeCode(&quiet, 0, false));
    // Four calls but two messages: the good code shows none, and the last bad one was checked with
    // the message turned off.
    ASSERT_EQ(prompt.shown.size(), 2u);
    for (const RecordingPrompt::Shown& s : prompt.shown) {
        EXPECT_EQ(s.Kind, "error");
        EXPECT_EQ(s.MsgNo, kMsgBadCode);
        EXPECT_EQ(s.Params, "");
    }
}

TEST(NormCode, PlainCodes) {
    struct Case {
        std::string text;
        bool notPlain;
    };
    // True means not plain. That covers malformed codes as well as codes with a prefix such as С1,
    // КБМ, УКН, Ф or Ц. A similar start is not enough: К-1 and СА-1 are plain.
    const Case cases[] = {
        {"", true},
        {"С1-2", true},
        {"c4-2", true},
        {"7-1", true},
        {"А-1", false},
        {"0-1", true},
        {"01-1", false},
        {"КБМ", true},
        {"К-1", false},
        {"УКН-1", true},
        {"Ф-1", true},
        {"Ц-1", true},
        {"s-1", true},
        {"А--1", true},
        {"а-1", false},
        {std::string(34, 'А'), true},
        {std::string(35, 'А'), true},
        {"СА-1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNotPlainCode(c.text), c.notPlain) << c.text;
}

TEST(NormCode, PackAndUnpack) {
    struct Case {
        std::string code;
        std::string key;
        std::string unpacked;
    };
    // Each group is right-aligned and filled with zeros to its width, 7 + 6 + 4 + 3 + 2 + 2 + 2 =
    // 26 characters. Unpacking strips leading zeros and skips groups that are zero, so "1-0-3"
    // returns as "1-3". Packing does not validate: in "12345678-1" the 8 is lost and the 1 lands
    // in the third group, and an eighth group is dropped. Only a well-formed code can be expected
    // to survive the round trip.
    const Case cases[] = {
        {"12-3",
         "0000012"
         "000003"
         "0000"
         "000"
         "00"
         "00"
         "00",
         "12-3"},
        {"5-6№7",
         "0000005"
         "000006"
         "0000"
         "000"
         "00"
         "00"
         "00",
         "5-6"},
        {"1234567-123456-1234-123-12-12-12",
         "1234567123456123412312121"
         "2",
         "1234567-123456-1234-123-12-12-12"},
        {"12345678-1",
         "1234567"
         "000000"
         "0001"
         "000"
         "00"
         "00"
         "00",
         "1234567-1"},
        {"1234567-2",
         "1234567"
         "000002"
         "0000"
         "000"
         "00"
         "00"
         "00",
         "1234567-2"},
        {"1-0-3",
         "0000001"
         "000000"
         "0003"
         "000"
         "00"
         "00"
         "00",
         "1-3"},
        {"АБ-07",
         "00000АБ"
         "000007"
         "0000"
         "000"
         "00"
         "00"
         "00",
         "АБ-7"},
        {"", std::string(26, '0'), ""},
        {"1-2-3-4-5-6-7-8",
         "0000001"
         "000002"
         "0003"
         "004"
         "05"
         "06"
         "07",
         "1-2-3-4-5-6-7"},
    };
    for (const Case& c : cases) {
        char key[kCodeKeyLen + 1];
        // The filling of 'x' shows that PackCode writes the NUL itself; the string built from key
        // below relies on it.
        std::memset(key, 'x', sizeof key);
        PackCode(c.code, key);
        EXPECT_EQ(std::string(key), c.key) << c.code;
        EXPECT_EQ(key[kCodeKeyLen], '\0');
        EXPECT_EQ(UnpackCode(key), c.unpacked) << c.code;
    }
    char key[kCodeKeyLen + 1];
    PackCode("12-3xyz", 4, key);
    EXPECT_EQ(UnpackCode(key), "12-3") << "the buffer form stops at len";

    char out[40];
    std::memset(out, 'x', sizeof out);
    PackCode("12-3", key);
    EXPECT_EQ(UnpackCode(key, out, false), 4);
    EXPECT_EQ(out[4], 'x') << "no NUL unless asked";
    EXPECT_EQ(UnpackCode(key, out, true), 4);
    EXPECT_EQ(out[4], '\0');
}

TEST(NormCode, LookAlikes) {
    char buf[] = "AaBbCcEeHhKkMmOoPpTtXxSz";
    // The two forms differ: the buffer form also converts small h and m, the string form leaves
    // them. Both keep b, t, S and z. The length passed leaves out the NUL.
    LatinToCyrillicCodeBuf(buf, sizeof buf - 1);
    EXPECT_EQ(std::string(buf), "ААВbССЕЕННККММООРРТtХХSz");
    std::string text = "AaBbCcEeHhKkMmOoPpTtXxSz";
    LatinToCyrillicCode(&text);
    EXPECT_EQ(text, "ААВbССЕЕНhККМmООРРТtХХSz");
}

TEST(NormCode, ShortAlphabetAndNumberKeys) {
    EXPECT_EQ(IndexInShortAlphabet('0'), 0);
    EXPECT_EQ(IndexInShortAlphabet('9'), 9);
    EXPECT_EQ(IndexInShortAlphabet("А"[0]), 10);
    // Digits take 0 to 9 and А to Ж take 10 to 16; И follows at 17 because Ё and З are not in this
    // alphabet.
    EXPECT_EQ(IndexInShortAlphabet("И"[0]), 17);
    EXPECT_EQ(IndexInShortAlphabet("Я"[0]), 35);
    EXPECT_EQ(IndexInShortAlphabet("З"[0]), -1);
    EXPECT_EQ(IndexInShortAlphabet("Ё"[0]), -1);
    EXPECT_EQ(IndexInShortAlphabet('\0'), -1);
    EXPECT_EQ(IndexInShortAlphabet('A'), -1);

    char key[28];
    NumberToKey(42, key);
    EXPECT_EQ(std::string(key), "00042");
    EXPECT_EQ(KeyToNumber(key), 42);
    PrefixedNumberToKey('N', 123456, key);
    EXPECT_EQ(std::string(key), "N123456");
    EXPECT_EQ(PrefixedKeyToNumber(key), 123456);
}

TEST(NormCode, AlphabetObjectsAreCounted) {
    // The counter is shared by the whole process, so the test compares with its earlier value
    // instead of 0. The inner block makes both objects, the copy included, end before the last
    // check.
    const int before = NormCodeAlphabet::LiveCount();
    {
        NormCodeAlphabet a;
        NormCodeAlphabet b = a;
        EXPECT_EQ(NormCodeAlphabet::LiveCount(), before + 2);
        EXPECT_EQ(a.Length(), 41);
        EXPECT_TRUE(a.Contains('\x07'));
        EXPECT_FALSE(a.Contains('\x08'));
        EXPECT_FALSE(a.Contains('\0'));
    }
    EXPECT_EQ(NormCodeAlphabet::LiveCount(), before);
}

} // namespace
