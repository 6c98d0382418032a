/*
 * Checks the conversions between field values and text, in both directions, and the size a value
 * takes by type. They depend on the type code alone, so the tests use a dictionary without
 * structures. ValueToText writes commas for decimals and forward slashes in strings; TextToValue
 * returns a pointer to the value, or null for a type that has no text form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "DictFixture.h"
#include "recfile/Raised.h"
#include "rtl/Exception.h"

namespace {

template <typename T>
std::string Raw(T v) {
    // Copies the value's bytes as they lie in memory, which is the form the conversions read and
    // return.
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Texts by type code, over every code the table of types knows and some it does not.
TEST(StructDictText, ValueToTextByType) {
    MemoryDict dict({});
    struct Case {
        int type;
        std::string value;
        int decimals, len;
        const char* text;
    };
    // The length counts only for strings: "abc" with length 0 gives no text, while numbers are
    // read with length 0. Two decimals means exactly two, -2 at most two, so 3.0 becomes "3". A
    // date packs day + month * 32 + (year - 2000) * 512, hence 5 + 96 + 12288 for 05.03.2024; zero
    // is no date.
    const Case cases[] = {
        {1, "C:\\Work\\x", 0, 9, "C:/Work/x"},
        {1, "abc", 0, 0, ""},
        {33, "a\\b", 0, 3, "a/b"},
        {34, "ab", 0, 1, "a"},
        {2, "Q", 0, 0, "Q"},
        {3, Raw<uint8_t>(200), 0, 0, "200"},
        {5, Raw<uint16_t>(65535), 0, 0, "65535"},
        {7, Raw<int32_t>(-12), 0, 0, "-12"},
        {8, Raw<int32_t>(2147483647), 0, 0, "2147483647"},
        {9, Raw<float>(1.25f), 2, 0, "1,25"},
        {10, Raw<double>(3.5), -2, 0, "3,5"},
        {10, Raw<double>(3.0), -2, 0, "3"},
        {10, Raw<double>(-0.125), 3, 0, "-0,125"},
        {11, Raw<uint16_t>(0), 0, 0, ""},
        {11, Raw<uint16_t>(5 + 3 * 32 + 24 * 512), 0, 0, "05.03.2024"},
        {14, std::string(8, 'x'), 0, 8, ""},
        {16, std::string(4, 'x'), 0, 4, ""},
        {0, "x", 0, 1, ""},
        {4, "xxxx", 0, 4, ""},
        {35, "x", 0, 1, ""},
    };
    for (const Case& c : cases) {
        // Old content that must not show in the result, not even for types without a text.
        std::string text = "old";
        EXPECT_EQ(dict->ValueToText(static_cast<uint8_t>(c.type), c.value.data(), &text, c.decimals, c.len),
                  c.text)
            << c.type;
    }
}

TEST(StructDictText, TextToValueByType) {
    MemoryDict dict({});
    struct Case {
        int type;
        const char* text;
        std::string value; // empty: no value
    };
    // Integers too large for their type keep the low bits: 300 - 256 = 44 and 65537 - 65536 = 1.
    // Empty text counts as zero for numbers and dates.
    const Case cases[] = {
        {2, "Ж", "Ж"},
        {2, "", std::string(1, '\0')},
        {3, "300", Raw<uint8_t>(44)},
        {3, "", Raw<uint8_t>(0)},
        {5, "", Raw<uint16_t>(0)},
        {5, "65537", Raw<uint16_t>(1)},
        {7, "-5", Raw<int32_t>(-5)},
        {8, "123456", Raw<int32_t>(123456)},
        {9, "1,5", Raw<float>(1.5f)},
        {9, "", Raw<float>(0)},
        {10, "-2,25", Raw<double>(-2.25)},
        {11, "05.03.2024", Raw<uint16_t>(5 + 3 * 32 + 24 * 512)},
        {11, "", Raw<uint16_t>(0)},
        {14, "1", ""},
        {16, "1", ""},
        {0, "1", ""},
        {12, "1", ""},
        {40, "1", ""},
    };
    for (const Case& c : cases) {
        // An unlikely value, so that any write to len is noticed.
        int len = -7;
        const void* v = dict->TextToValue(static_cast<uint8_t>(c.type), c.text, &len);
        if (c.value.empty()) {
            EXPECT_EQ(v, nullptr) << c.type << " " << c.text;
            continue;
        }
        ASSERT_NE(v, nullptr) << c.type;
        EXPECT_EQ(std::string(static_cast<const char*>(v), c.value.size()), c.value)
            << c.type << " " << c.text;
        EXPECT_EQ(len, -7) << "fixed-size values leave len alone";
    }
}

TEST(StructDictText, StringsPointAtTheTextItself) {
    MemoryDict dict({});
    for (int type : {1, 33, 34}) {
        const std::string text = "abc";
        int len = 0;
        // Strings are not copied: the result points into the caller's text and is good only as
        // long as that text is. The length pointer may be null.
        EXPECT_EQ(dict->TextToValue(static_cast<uint8_t>(type), text, &len), text.data());
        EXPECT_EQ(len, 3);
        EXPECT_EQ(dict->TextToValue(static_cast<uint8_t>(type), text, nullptr), text.data());
    }
}

TEST(StructDictText, TextThatIsNotANumberRaises) {
    MemoryDict dict({});
    for (int type : {3, 5, 7, 8, 9, 10, 11})
        EXPECT_THROW(dict->TextToValue(static_cast<uint8_t>(type), "abc", nullptr), Exception) << type;
}

// A number a 32-bit float cannot hold is refused as a 64-bit float refuses one beyond its range,
// rather than stored as an infinity; the largest it holds is stored.
TEST(StructDictText, ANumberBeyondASingleRaises) {
    MemoryDict dict({});
    // The third number lies exactly halfway between the largest float and 2 to the power 128.
    // Rounding to nearest would turn it into infinity, so it is the smallest positive number to be
    // refused.
    for (const std::string text : {"1e39", "-1e39", "340282356779733661637539395458142568448"})
        EXPECT_EQ(Raised([&] { dict->TextToValue(dft_Single, text, nullptr); }).Message,
                  "'" + text + "' is not a valid floating point value");
    float largest = 0;
    std::memcpy(&largest, dict->TextToValue(dft_Single, "340282346638528859811704183484516925440", nullptr),
                sizeof largest);
    EXPECT_EQ(largest, std::numeric_limits<float>::max());
}

TEST(StructDictText, FieldByteSizeByType) {
    const std::string s = "abcd";
    // Without the flag a string takes its 2-byte prefix plus its characters, 2 + 4 = 6, and a null
    // string just the prefix.
    EXPECT_EQ(TStructDict::FieldByteSize(1, false, &s), 6);
    EXPECT_EQ(TStructDict::FieldByteSize(33, true, &s), 4);
    // With the flag the size is 4 even for a null string, so the 4 above is not the length of
    // "abcd".
    EXPECT_EQ(TStructDict::FieldByteSize(34, true, nullptr), 4);
    EXPECT_EQ(TStructDict::FieldByteSize(1, false, nullptr), 2);
    // Codes without a size of their own give 0.
    const int sizes[][2] = {{2, 1},  {3, 1},  {5, 2}, {11, 2}, {7, 4}, {8, 4},  {9, 4}, {16, 4},
                            {10, 8}, {14, 8}, {0, 0}, {4, 0},  {6, 0}, {15, 0}, {35, 0}};
    for (const auto& [type, size] : sizes)
        EXPECT_EQ(TStructDict::FieldByteSize(type, false, nullptr), size) << type;
}

} // namespace
