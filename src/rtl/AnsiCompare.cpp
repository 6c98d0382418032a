/*
 * Maps case and compares cp1251 text byte by byte through three tables of 256 entries, built once
 * on first use. Both comparisons rank text by the weights of its upper-case letters;
 * AnsiCompareStr looks at case only when that finds no difference.
 */
#include "rtl/AnsiCompare.h"

#include "os/Cp1251.h"

#include <algorithm>
#include <array>

namespace {

// The Cyrillic capitals of cp1251 in the order they sort.
constexpr std::u16string_view kCyrillicOrder = u"АБВГҐДЂЃЕЁЄЖЗЅИІЇЙЈКЛЉМНЊОПРСТЋЌУЎФХЦЧЏШЩЪЫЬЭЮЯ";

struct Tables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<int, 256> weight{}; // of the upper-case form
};

// Each range has a fixed distance to its capitals: U+044F becomes U+042F, and U+0451 becomes
// U+0401. The pair at U+0491 lies outside the ranges and is handled alone.
char16_t UpperUnicode(char16_t u) {
    if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - 0x20);
    if (u >= 0x0430 && u <= 0x044F) return static_cast<char16_t>(u - 0x20);
    if (u >= 0x0450 && u <= 0x045F) return static_cast<char16_t>(u - 0x50);
    if (u == 0x0491) return 0x0490;
    return u;
}

Tables MakeTables() {
    Tables t;
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = static_cast<unsigned char>(c);
        t.lower[c] = static_cast<unsigned char>(c);
        t.weight[c] = c;
    }
    for (int c = 0; c < 256; ++c) {
        char16_t u = Cp1251CharToUtf16(static_cast<unsigned char>(c));
        char16_t up = UpperUnicode(u);
        if (up == u) continue;
        bool lossless = true;
        std::string mapped = Utf16ToCp1251(std::u16string(1, up), &lossless);
        // A letter whose capital has no place in cp1251 stays its own upper case.
        if (!lossless) continue;
        auto capital = static_cast<unsigned char>(mapped[0]);
        t.upper[c] = capital;
        t.lower[capital] = static_cast<unsigned char>(c);
    }
    // Other characters keep their code as weight, below 0x100, so they sort before Latin from
    // 0x100 and Cyrillic from 0x200.
    for (int c = 'A'; c <= 'Z'; ++c) t.weight[c] = 0x100 + (c - 'A');
    for (size_t i = 0; i < kCyrillicOrder.size(); ++i) {
        std::string mapped = Utf16ToCp1251(kCyrillicOrder.substr(i, 1));
        t.weight[static_cast<unsigned char>(mapped[0])] = 0x200 + static_cast<int>(i);
    }
    // Lower-case letters take the weight of their capital: 'b' gets 0x101 from 'B'. Capitals map
    // to themselves, so working in place is harmless.
    for (int c = 0; c < 256; ++c) t.weight[c] = t.weight[t.upper[c]];
    return t;
}

const Tables& Table() {
    static const Tables tables = MakeTables();
    return tables;
}

std::string Map(std::string_view text, const std::array<unsigned char, 256>& map) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return out;
}

// Returns the first difference in weight, so "C" against "A" gives 2, not 1. When one text is the
// start of the other, the shorter comes first.
int CompareFolded(std::string_view a, std::string_view b) {
    const Tables& t = Table();
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = t.weight[static_cast<unsigned char>(a[i])] - t.weight[static_cast<unsigned char>(b[i])];
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

std::string AnsiUpperCase(std::string_view text) {
    return Map(text, Table().upper);
}

std::string AnsiLowerCase(std::string_view text) {
    return Map(text, Table().lower);
}

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return CompareFolded(a, b);
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
    int folded = CompareFolded(a, b);
    if (folded != 0) return folded;
    const Tables& t = Table();
    // Equal folded texts have equal lengths, so the index is valid for b too. The first byte that
    // differs decides: "aB" comes before "Ab".
    for (size_t i = 0; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        bool lowerA = t.upper[ca] != ca;
        bool lowerB = t.upper[cb] != cb;
        if (lowerA != lowerB) return lowerA ? -1 : 1;
        return ca < cb ? -1 : 1;
    }
    return 0;
}
