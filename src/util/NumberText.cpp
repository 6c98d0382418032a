/*
 * Rounds doubles, chooses how many decimal places a value needs, and turns numbers into text and
 * back. RoundDec is the base: FitDecimals and DecimalsForProduct try out places through it, and
 * FormatDec rounds with it before making the text. The scanners copy accepted characters into a
 * buffer, convert that, and leave the caller's cursor on the first character not taken.
 */
#include "util/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "rtl/Convert.h"
#include "rtl/IsDigit.h"

namespace {

constexpr int kScanBuffer = 29;

double Power10(double n) {
    return std::pow(10.0, n);
}

// The count of places that decimals asks for, whatever its sign; the lowest int, whose magnitude an
// int cannot hold, asks for as many as the highest.
int Places(int decimals) {
    return decimals == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(decimals);
}

// Collects an optional sign, a '0' and then the accepted characters into a buffer of at most 29
// characters; every separator goes in as '.'. Returns the characters read after the sign.
template <class Accept>
int CollectDecimal(const char** cursor, std::string& buffer, Accept accept) {
    const char* p = *cursor;
    if (*p == '-' || *p == '+') buffer += *p++;
    // The added '0' turns ",5" into "0.5" and leaves a readable number when nothing is accepted.
    // It counts towards the limit, as the sign does, so at most 28 characters are read without a
    // sign and 27 after one.
    buffer += '0';
    int read = 0;
    while (*p && static_cast<int>(buffer.size()) < kScanBuffer) {
        char c = accept(*p);
        if (!c) break;
        buffer += c;
        ++p;
        ++read;
    }
    *cursor = p;
    return read;
}

} // namespace

double RoundDec(int decimals, double value) {
    const double sign = value < 0 ? -1.0 : 1.0;
    const double p = Power10(Places(decimals));
    const double scaled = std::fabs(value) * p;
    // The nudge is scaled by p, so it is worth 1e-10 of the value at any number of places. With 2
    // places, 2.675 scales to about 267.5; adding 0.5 and 0.00000001 takes it past 268, giving
    // 2.68.
    const double nudged = scaled + 0.5 + p * kZeroThreshold;
    const double r = std::floor(nudged);
    return sign * r / p;
}

int FitDecimals(double* value, double minDecimals, double factor) {
    int result = static_cast<int>(minDecimals);
    if (factor == 0 || *value == 0 || !std::isfinite(factor) || !std::isfinite(*value)) return result;
    // Small products keep one significant digit of the value, but at least minDecimals places:
    // 0.00123 with factor 1 has a log10 of about -2.9, so d is 3 and the value becomes 0.001.
    // Negative products land here whatever their size.
    if (factor * *value <= 0.00499999) {
        const double l = std::log10(std::fabs(*value));
        int d = l >= 0 ? 1 - static_cast<int>(std::floor(l)) : static_cast<int>(std::floor(-l)) + 1;
        if (d < minDecimals) d = static_cast<int>(minDecimals);
        const double p = Power10(d);
        *value = RoundDec(0, *value * p) / p;
        return d;
    }
    const double e = std::fabs(std::log10(0.0001 / std::fabs(factor)));
    int c = static_cast<int>(std::ceil(e));
    if (c <= minDecimals || e == c) {
        *value = RoundDec(c, *value);
        return c;
    }
    // Descend while the product keeps its second decimal.
    double r = RoundDec(c, *value);
    double s = RoundDec(2, factor * r);
    int keptC = c;
    double keptR = r;
    // With 1.23456789, factor 30 and a minimum of 2, c starts at 6. The product rounds to 37.04 at
    // 6, 5 and 4 places but to 37.05 at 3, so 4 places and 1.2346 are kept.
    while (c > minDecimals) {
        keptC = c;
        keptR = r;
        --c;
        r = RoundDec(c, *value);
        const double s2 = RoundDec(2, factor * r);
        if (std::fabs(s2 - s) > kZeroThreshold) break;
        s = s2;
    }
    *value = keptR;
    return keptC;
}

void RoundByMode(double* value, int mode, int decimals, double factor) {
    if (mode == 1) {
        if (factor < kZeroThreshold) return;
        const double sign = *value < 0 ? -1.0 : 1.0;
        double magnitude = std::fabs(*value);
        // Takes the magnitude because a negative product would go down the small-product branch.
        // The returned count of places is not needed here.
        FitDecimals(&magnitude, 4, factor);
        *value = sign * magnitude;
    } else if (mode == 2) {
        *value = RoundDec(decimals, *value);
    }
}

int DecimalsForProduct(double* value, double factor) {
    const double orig = *value;
    int n = FitDecimals(value, 2, factor);
    if (std::fabs(factor * (orig - *value)) > 0.01) {
        *value = RoundDec(1, orig);
        n = 1;
        if (std::fabs(factor * (orig - *value)) > 0.01) {
            *value = RoundDec(0, orig);
            n = 0;
        }
    }
    std::string t;
    FloatToStrDec(n, &t, *value);
    const size_t comma = t.find(',');
    if (comma == std::string::npos) return n;
    size_t last = t.size();
    while (last > comma + 1 && t[last - 1] == '0') --last;
    // "1,50" gives 1 and "2,00" gives -1; passed back to FloatToStrDec, -1 shows the latter as
    // "2".
    return last == comma + 1 ? -1 : static_cast<int>(last - comma - 1);
}

std::string FormatDec(int decimals, double value, char mark) {
    const int n = Places(decimals);
    std::string t = FloatToStrFixed(RoundDec(n, value), n, mark);
    // Without a mark "100" would shrink to "1", and after an 'E' the last zeros belong to the
    // exponent. The mark also stops the loop before the whole part.
    if (decimals < 0 && t.find(mark) != std::string::npos && t.find('E') == std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == mark) t.pop_back();
    }
    return t;
}

void FloatToStrDec(int decimals, std::string* result, double value) {
    *result = FormatDec(decimals, value, ',');
}

void IntToStrPad(int value, int width, char pad, std::string* result, int radix) {
    if (width == 0) {
        *result = std::to_string(value);
        return;
    }
    std::string digits;
    if (radix == 10 || radix < 2 || radix > 36) {
        digits = std::to_string(value);
    } else {
        uint32_t u = static_cast<uint32_t>(value);
        // The body runs once even for 0, which gives "0". In radix 16, -1 gives "ffffffff".
        do {
            const uint32_t d = u % static_cast<uint32_t>(radix);
            digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
            u /= static_cast<uint32_t>(radix);
        } while (u);
    }
    const int count = static_cast<int>(digits.size());
    *result = width > count ? std::string(width - count, pad) + digits : digits;
}

int StrToIntSimple(const std::string& s) {
    return s.empty() ? 0 : CStrToInt(s.c_str());
}

double StrToFloatComma(const std::string& s) {
    if (s.empty() || s == "-") return 0;
    return StrToFloat(s, ',');
}

int ScanInt(const char** cursor) {
    const char* p = *cursor;
    std::string buffer;
    if (*p == '-') buffer += *p++;
    while (IsDigit(*p) && static_cast<int>(buffer.size()) < kScanBuffer) buffer += *p++;
    *cursor = p;
    return CStrToInt(buffer.c_str());
}

double ScanDecimal(const char** cursor, char separator, int* decimalsOut) {
    std::string buffer;
    bool separatorRead = false;
    int decimals = 0;
    CollectDecimal(cursor, buffer, [&](char c) -> char {
        if (IsDigit(c)) {
            if (separatorRead) ++decimals;
            return c;
        }
        if (c == separator && !separatorRead) {
            separatorRead = true;
            return '.';
        }
        return 0;
    });
    // Without a separator *decimalsOut keeps its old value, so the caller has to set it
    // beforehand.
    if (separatorRead && decimalsOut) *decimalsOut = decimals;
    return CStrToFloat(buffer.c_str());
}

double ScanDecimalComma(const char** cursor, int* consumed) {
    std::string buffer;
    const int read = CollectDecimal(cursor, buffer, [](char c) -> char {
        if (IsDigit(c)) return c;
        return c == ',' ? '.' : 0;
    });
    // Adds to the caller's count and leaves out the sign: "-1,5" adds 3 while the cursor moves 4.
    if (consumed) *consumed += read;
    return CStrToFloat(buffer.c_str());
}
