/*
 * Converts text between cp1251 and UTF-16 or UTF-8. One table serves both directions for the bytes
 * 0x80 to 0xBF, and the rest is computed: ASCII maps to itself and 0xC0 to 0xFF is a continuous
 * run of Cyrillic letters. Conversions into cp1251 go through ToByte, which writes "?" for a
 * character the code page lacks and clears *lossless, so the public functions set that flag to
 * true first.
 */
#include "os/Cp1251.h"

#include <array>

namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F. 0x98 has no character and maps to U+0098, as Windows does.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

int FromUnicode(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    // U+0416 gives 0x416 - 0x410 + 0xC0 = 0xC6.
    if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(u - 0x0410 + 0xC0);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

void AppendUtf8(std::string& out, char32_t u) {
    // Three bytes are enough because every cp1251 character lies below U+10000. U+0416 becomes
    // 0xD0 0x96.
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

char ToByte(char32_t u, bool* lossless) {
    int c = FromUnicode(u);
    if (c < 0) {
        if (lossless) *lossless = false;
        return '?';
    }
    return static_cast<char>(c);
}

} // namespace

char16_t Cp1251CharToUtf16(unsigned char c) {
    if (c < 0x80) return c;
    if (c >= 0xC0) return static_cast<char16_t>(0x0410 + (c - 0xC0));
    return kHigh[c - 0x80];
}

std::u16string Cp1251ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out += Cp1251CharToUtf16(static_cast<unsigned char>(c));
    return out;
}

std::string Utf16ToCp1251(std::u16string_view text, bool* lossless) {
    if (lossless) *lossless = true;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        // Skipping the second unit gives one "?" for a pair instead of two.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size()) ++i; // a surrogate pair has no cp1251 form
        out += ToByte(u, lossless);
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    // Cyrillic letters take two bytes each; signs such as U+20AC take three, and the string grows
    // if needed.
    out.reserve(text.size() * 2);
    for (char c : text) AppendUtf8(out, Cp1251CharToUtf16(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1251(std::string_view text, bool* lossless) {
    if (lossless) *lossless = true;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text, costs
        // one byte: U+FFFD is not in cp1251, so it comes out as "?" and reading resumes at the
        // next byte.
        if (extra < 0 || i + extra >= text.size()) {
            out += ToByte(0xFFFD, lossless);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes.
        char32_t u = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += ToByte(u, lossless);
        i += extra + 1;
    }
    return out;
}
