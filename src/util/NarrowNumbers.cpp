/*
 * Converts numbers to and from characters in caller-owned 8-bit buffers. The readers set their
 * optional outputs before the first return, skip blanks, collect what fits and report how far they
 * came, so that a caller can step through a line field by field. ParseUInt does its own
 * arithmetic, while ScanIntField and ParseDecimalText collect a string and leave range and format
 * to StrToInt and StrToFloat. ClassifyNumText and CheckNumericSyntax only judge a text. The
 * writers know nothing of the buffer's size, so the caller must provide the room.
 */
#include "util/NarrowNumbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/IsDigit.h"
#include "util/NumberText.h"

namespace {

// Both limits are compared with the size of the collected text, so the sign uses up one character,
// and in a decimal text so does each separator.
constexpr int kIntFieldMax = 30;
constexpr int kDecimalTextMax = 55;

int WriteText(const std::string& text, char* out) {
    std::memcpy(out, text.data(), text.size());
    return static_cast<int>(text.size());
}

} // namespace

// A result of 0 does not tell whether a digit was there; the count does. "  7a" gives 7 with 3
// consumed, "  a" gives 0 with 2, which is the blanks alone.
uint32_t ParseUInt(const char* text, int* consumed, int maxDigits) {
    if (consumed) *consumed = 0;
    if (!text) return 0;
    if (maxDigits == 0) maxDigits = 10;
    const char* p = text;
    while (*p == ' ') ++p;
    uint32_t v = 0;
    for (int n = 0; n < maxDigits && IsDigit(*p); ++n, ++p) v = v * 10u + static_cast<uint32_t>(*p - '0');
    if (consumed) *consumed = static_cast<int>(p - text);
    return v;
}

int ScanIntField(const char* text, int* consumed, char stop, uint8_t* failed) {
    if (consumed) *consumed = 0;
    // Failure is assumed until StrToInt has returned, so the null return and the catch need not
    // set it.
    if (failed) *failed = 1;
    if (!text) return 0;
    // The stop is tested along with the blank, so a stop of ' ' ends the field at the first blank
    // instead of being skipped.
    const char* p = text;
    while (*p == ' ' && *p != stop) ++p;
    std::string field;
    if (*p != stop) {
        if (*p == '-') field += *p++;
        while (IsDigit(*p) && *p != stop && static_cast<int>(field.size()) < kIntFieldMax) field += *p++;
    }
    // Set before the conversion, so the caller can move past a field that fails: "-x" consumes 1.
    if (consumed) *consumed = static_cast<int>(p - text);
    try {
        const int v = StrToInt(field);
        if (failed) *failed = 0;
        return v;
    } catch (const Exception&) {
        return 0;
    }
}

double ParseDecimalText(const char* text, int* consumed, char separator, int* decimals) {
    if (consumed) *consumed = 0;
    if (decimals) *decimals = 0;
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    std::string collected;
    if (*p == '-' || *p == '+') collected += *p++;
    int separators = 0;
    int places = 0;
    // The test for the NUL keeps a separator of '\0' from matching the terminator and running past
    // the text.
    while (static_cast<int>(collected.size()) < kDecimalTextMax && *p && (IsDigit(*p) || *p == separator)) {
        if (*p == separator) {
            // Whatever the separator was, it is stored as ',' because StrToFloat is told to expect
            // that.
            collected += ',';
            if (separators++) ++places;
        } else {
            collected += *p;
            if (separators) ++places;
        }
        ++p;
    }
    if (consumed) *consumed = static_cast<int>(p - text);
    if (decimals) *decimals = places;
    // Empty text gives 0 here and never reaches StrToFloat; a lone sign is not empty and does.
    if (collected.empty()) return 0;
    return StrToFloat(collected, ',');
}

void ClassifyNumText(const char* text, int len, S_DW32* out) {
    if (!out) return;
    // The refusal is written first, so each return below leaves a complete result. Byte 1 keeps
    // the length as given, before a final line feed is cut: "12,50\n" with len 6 ends as kind 3,
    // length 6, places 2.
    out->SetValue(0);
    out->SetB1(static_cast<uint8_t>(len));
    out->SetB0(kNumNotANumber);
    if (!text || len <= 0) return;
    if (len > 1 && text[len - 1] == '\n') --len;
    bool comma = false, negative = false;
    int digits = 0, places = 0;
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (c == '+' || c == '-') {
            if (i != 0) return;
            negative = c == '-';
        } else if (c == ',') {
            if (comma) return;
            comma = true;
        } else if (IsDigit(c)) {
            ++digits;
            if (comma) ++places;
        } else {
            return;
        }
    }
    // Refuses a text of only a sign, a comma or both.
    if (digits == 0) return;
    out->SetB0(comma ? kNumDecimal : kNumInteger);
    if (comma) out->SetB2(static_cast<uint8_t>(places));
    if (negative) out->SetB3(1);
}

bool CheckNumericSyntax(const char* text, int len, char separator, int* flags) {
    int n = 0;
    if (text)
        while ((len == 0 || n < len) && text[n] == ' ') ++n;
    if (!text || (len != 0 && n >= len) || !text[n]) {
        if (flags) *flags = kNumSyntaxEmpty;
        return false;
    }
    // The scan goes on after an error, so flags collects everything found. "-5-3" sets the leading
    // minus, the inner minus and the minus after minus.
    int f = 0;
    const char* s = text + n;
    const int rest = len == 0 ? static_cast<int>(std::strlen(s)) : len - n;
    bool separatorSeen = false;
    for (int i = 0; i < rest && s[i]; ++i) {
        const char c = s[i];
        if (c == separator) {
            f |= kNumSyntaxSeparator;
            if (separatorSeen) f |= kNumSyntaxSecondSeparator;
            separatorSeen = true;
        } else if (c == '+' || c == '-') {
            const bool plus = c == '+';
            if (separatorSeen) f |= kNumSyntaxSignAfterSeparator;
            if (i == 0) {
                f |= plus ? kNumSyntaxLeadingPlus : kNumSyntaxLeadingMinus;
            } else {
                f |= plus ? kNumSyntaxInnerPlus : kNumSyntaxInnerMinus;
                if (s[0] == c) f |= plus ? kNumSyntaxPlusAfterPlus : kNumSyntaxMinusAfterMinus;
            }
        } else if (!IsDigit(c)) {
            f |= kNumSyntaxBadChar;
        }
    }
    if (flags) *flags = f;
    // The mask leaves out the first separator and the leading signs, which are reported but
    // allowed: "-1,5" with ',' gives 0x50 and true.
    return (f & kNumSyntaxErrors) == 0;
}

int UIntToTextBuf(uint32_t value, char* out, bool zeroAsDigit) {
    if (!out || (value == 0 && !zeroAsDigit)) return 0;
    // Ten characters hold the largest value, 4294967295.
    char work[10];
    int n = 0;
    // The body runs once even for 0, which yields its digit. Digits come out lowest first, 305 as
    // 5, 0, 3, so the copy below reverses them.
    do {
        work[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = 0; i < n; ++i) out[i] = work[n - 1 - i];
    return n;
}

int IntToTextBuf(int value, char* out, bool zeroAsDigit) {
    if (!out || (value == 0 && !zeroAsDigit)) return 0;
    return WriteText(std::to_string(value), out);
}

int IntToTextPadBuf(int value, char* out, int width, char pad) {
    if (!out || width <= 0) return 0;
    const std::string digits = std::to_string(value);
    // The '-' counts as a character and stays next to the digits, so the padding goes before it.
    const int count = static_cast<int>(digits.size());
    if (count > width) {
        std::memset(out, '*', width);
    } else {
        std::memset(out, pad, width - count);
        std::memcpy(out + width - count, digits.data(), count);
    }
    return width;
}

int FloatToTextBuf(double value, char* out, int decimals, int minDecimals, uint8_t flags) {
    if (!out) return 0;
    std::string text;
    if (std::fabs(value) >= kZeroThreshold) {
        text = FormatDec(std::abs(decimals), value, ',');
        const size_t comma = text.find(',');
        // Zeros are stripped only behind a comma and never with an exponent, where a final 0
        // belongs to the power. With decimals -4 and minDecimals 1, "2,5000" keeps 3 characters
        // and becomes "2,5"; with minDecimals 0, "3,0000" shrinks to "3," and then loses the
        // comma.
        if (decimals < 0 && comma != std::string::npos && text.find('E') == std::string::npos) {
            const size_t keep = comma + 1 + (minDecimals > 0 ? minDecimals : 0);
            while (text.size() > keep && text.back() == '0') text.pop_back();
            if (text.back() == ',') text.pop_back();
        }
    } else if (flags & kFloatZeroAsDigit) {
        text.assign(1, '0');
    }
    const int n = WriteText(text, out);
    // The NUL is written even when the text is empty, so out needs one byte beyond the text.
    if (flags & kFloatTerminate) out[n] = '\0';
    return n;
}
