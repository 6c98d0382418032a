/*
 * Feeds the edit helpers rows of input beside the expected result, and puts the input into the
 * failure message of the larger tables so that a failing row can be told. Key filters and text
 * checks take a kind number, but a number does not stand for one rule everywhere: kind 3 demands a
 * number in IsNumberText, while PasteTextSuits lets "a\r\nb" through for it. Helpers that change
 * their argument get a fresh string or list on each pass, and ConfirmTwiceByNumber takes its
 * answers from a RecordingPrompt made anew for each row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "recfile/EditHelpers.h"
#include "support/RecordingPrompt.h"

// A result of 0 means the key is swallowed. For kind 2 a point typed into an empty field comes
// back as a comma, but with "12,5" already there both marks are refused, since one comma is the
// limit. Backspace (8) and Enter (13) must pass, or the field could not be edited. The last two
// rows give the kind as the character '1', not the number 1, and expect the same refusal.
TEST(FilterNumKey, ByKindAndField) {
    struct Case {
        char Key;
        uint8_t Kind;
        const char* Text;
        char Result;
    } cases[] = {
        {',', 2, "12,5", 0}, {'.', 2, "12,5", 0}, {'7', 2, "12,5", '7'}, {'.', 2, "", ','},
        {',', 3, "12", ','}, {'-', 2, "", 0},     {'a', 3, "", 0},       {'-', 0, "", '-'},
        {'x', 0, "", 'x'},   {'-', 1, "", 0},     {',', 1, "", 0},       {'5', 1, "", '5'},
        {8, 1, "1", 8},      {13, 2, "1", 13},    {'.', '1', "", 0},     {',', '1', "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterNumKey(c.Key, c.Kind, c.Text), c.Result)
            << c.Key << " kind " << int(c.Kind) << " " << c.Text;
}

// A minus is judged by the caret alone: at position 0 it passes even though "-12" already has one,
// at position 1 it is refused.
TEST(FilterSignedNumKey, SignOnlyAtTheCaretsStart) {
    struct Case {
        char Key;
        const char* Text;
        int SelStart;
        char Result;
    } cases[] = {
        {'-', "-12", 0, '-'}, {'-', "12", 1, 0}, {'.', "12", 2, ','}, {',', "1,2", 3, 0},
        {'9', "1,2", 3, '9'}, {'a', "", 0, 0},   {13, "", 0, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterSignedNumKeyAt(c.Key, c.Text, c.SelStart), c.Result) << c.Key << " in " << c.Text;
}

// Kinds 1 and 3 accept a leading minus; kind 2 refuses it, yet takes the plus of "+2". Kind 1
// allows no comma, and "1,2,3" fails for kind 3 because of its second one. Kinds 0 and 7 let "abc"
// through. Empty text counts as valid, so a cleared field is no error.
TEST(IsNumberText, ByKind) {
    struct Case {
        const char* Text;
        uint8_t Kind;
        bool Result;
    } cases[] = {
        {"-1,5", 2, false}, {"1,5", 2, true},   {"", 2, true},     {"1,5", 1, false}, {"-15", 1, true},
        {"abc", 7, true},   {"abc", 0, true},   {"+1,5", 3, true}, {"+2", 2, true},   {"1,2,3", 3, false},
        {"12a", 1, false},  {"-7,25", 3, true}, {"", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberText(c.Text, c.Kind), c.Result) << c.Text << " kind " << int(c.Kind);
}

TEST(PasteTextSuits, ByKind) {
    struct Case {
        const char* Text;
        uint8_t Kind;
        bool Result;
    } cases[] = {
        {"Кошторис", 0, true}, {"a\tb", 0, false}, {"a\r\nb", 3, true}, {"a\tb", 3, false},
        {"123", 1, true},      {"1,5", 1, false},  {"1,5", 2, true},    {"x", 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasteTextSuits(c.Text, c.Kind), c.Result) << c.Text << " kind " << int(c.Kind);
}

// Only the pair CR LF turns into a blank; a lone LF vanishes ("a\nb" gives "ab") and a lone CR
// stays. Blanks left at the end are dropped, those at the start are kept.
TEST(MemoTextToLine, LineBreaksBecomeBlanks) {
    struct Case {
        const char* Text;
        const char* Line;
    } cases[] = {
        {"a\r\nb \r\n", "a b"}, {"a\nb", "ab"}, {"a\rb", "a\rb"}, {"  x  \r\n\r\n", "  x"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoTextAsLine(c.Text), c.Line) << c.Text;
}

TEST(ElapsedTime, DifferenceAndText) {
    const TDateTime a = 2.5, b = 2.0;
    EXPECT_DOUBLE_EQ(ElapsedTime(&a, &b), 0.5);
    // TDateTime counts days, hence the division by the 86400000 milliseconds of a day. 125042 ms
    // are 2 minutes, 5 seconds and 42 ms.
    EXPECT_EQ(ElapsedText(1.0 + (125 * 1000 + 42) / 86400000.0, 1.0), "02 05 042");
}

TEST(TakeLeadingNumber, NumberAndRest) {
    struct Case {
        const char* Text;
        bool Keep;
        double Value;
        const char* Rest;
    } cases[] = {
        {"2,5 кг ", false, 2.5, "кг"}, {"2,5 кг", true, 2.5, "2,5 кг"}, {"шт", false, 1.0, "шт"},
        {"0 x", false, 1.0, "x"},      {"-3 x", false, 1.0, "x"},
    };
    // Text without a number counts as 1. So do zero and negative numbers, but those are still cut
    // from the text: "-3 x" gives 1 and leaves "x". With Keep set the text stays whole.
    for (const Case& c : cases) {
        std::string text = c.Text;
        EXPECT_DOUBLE_EQ(TakeLeadingNumber(&text, c.Keep), c.Value) << c.Text;
        EXPECT_EQ(text, c.Rest) << c.Text;
    }
}

TEST(AddBlockSum, PiecesAndOverflows) {
    const unsigned char data[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x03};
    uint32_t sum = 0;
    int overflows = 0;
    // 1, then the 3 left give 0x0102 and 0x03.
    AddBlockSum(7, data, &sum, &overflows);
    EXPECT_EQ(sum, 1u + 0x0102u + 3u);
    EXPECT_EQ(overflows, 0);
    const unsigned char big[] = {0xFF, 0xFF, 0xFF, 0xFF};
    sum = 0;
    AddBlockSum(4, big, &sum, &overflows);
    // The sum keeps 30 bits and the rest is counted: 0xFFFFFFFF = 3 * 0x40000000 + 0x3FFFFFFF, so
    // there are 3 overflows.
    EXPECT_EQ(sum, 0x3FFFFFFFu);
    EXPECT_EQ(overflows, 3);
}

TEST(ClearListItems, FreesItemsThenTheListOrEmptiesIt) {
    for (bool freeList : {false, true}) {
        auto list = std::make_unique<std::vector<int*>>();
        int a = 1, b = 2;
        list->push_back(&a);
        list->push_back(&b);
        std::vector<std::pair<int, int>> freed;
        // The items live on the stack, so the callback only notes them. It must get every item
        // once, in list order, with its index.
        ClearListItems<int>(list, freeList, [&](int* item, int index) { freed.push_back({*item, index}); });
        EXPECT_EQ(freed, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
        if (freeList)
            EXPECT_EQ(list, nullptr);
        else
            EXPECT_TRUE(list && list->empty());
    }
    std::unique_ptr<std::vector<int*>> none;
    // A null list is allowed and must not reach the callback.
    ClearListItems<int>(none, true, [](int*, int) { FAIL(); });
}

// The first question is an ordinary one; the second, which names what is lost, asks in the red
// window.
TEST(ConfirmTwiceByNumber, AsksWhatItMustAndNeedsEveryYes) {
    using Asked = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* Params;
        int Number;
        bool SkipFirst;
        std::vector<bool> Answers;
        bool Result;
        Asked Questions;
    } cases[] = {
        {"", 7, false, {true}, true, {{"question", 2}}},
        {"", 7, false, {false}, false, {{"question", 2}}},
        {"x", 0, false, {true, true}, true, {{"question", 2}, {"red question", 5}}},
        {"x", 7, false, {true, false}, false, {{"question", 2}, {"red question", 7}}},
        {"x", 7, false, {false}, false, {{"question", 2}}},
        {"x", 7, true, {true}, true, {{"red question", 7}}},
        {"", 7, true, {}, true, {}},
    };
    // Number 0 falls back to message 5 for the red question. Empty Params name nothing to lose, so
    // that question is left out; with SkipFirst as well, nothing is asked and the result is true.
    // A first "no" ends it at once.
    for (const Case& c : cases) {
        RecordingPrompt prompt;
        prompt.answers = c.Answers;
        EXPECT_EQ(ConfirmTwiceByNumber(c.Params, c.Number, c.SkipFirst), c.Result) << c.Params << c.Number;
        Asked asked;
        for (const auto& s : prompt.shown) asked.push_back({s.Kind, s.MsgNo});
        EXPECT_EQ(asked, c.Questions) << c.Params << c.Number;
        for (const auto& s : prompt.shown) EXPECT_EQ(s.Params, s.MsgNo == 2 ? "" : c.Params);
    }
}

TEST(JoinToLine, AtMostSeventyEightCharacters) {
    const std::string a(50, 'a'), b(40, 'b');
    struct Case {
        std::string First, Second, Line;
    } cases[] = {
        {"Цегла", "М100", "Цегла М100"},
        {"Цегла,", "", "Цегла"},
        {"", "пісок", "пісок"},
        {a, b, a + " " + std::string(27, 'b')},
        {std::string(77, 'x'), ", y", std::string(77, 'x')},
        {std::string(76, 'x') + ",", "y", std::string(76, 'x')},
    };
    // The limit covers the joining blank: 50 + 1 + 27 = 78. A cut can leave a separator at the
    // end, which is then removed: 76 x, a comma and a blank fill the 78, and only the 76 x remain.
    for (const Case& c : cases)
        EXPECT_EQ(JoinToLine(c.First, c.Second), c.Line) << c.First << "|" << c.Second;
}
