/*
 * Converts between numbers and text in two manners. The StrTo functions accept only text that is a
 * number as a whole and raise an exception otherwise, while the CStrTo functions read what they
 * can from the start and fall back to 0. FloatToStrFixed chooses between three layouts by the
 * decimal exponent that SignificantDigits finds.
 */
#include "rtl/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "rtl/Exception.h"
#include "rtl/IsDigit.h"

namespace {

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void RaiseInvalid(const std::string& text, const char* what) {
    throw Exception("'" + text + "' is not a valid " + what);
}

// The 15 significant digits of |value| and its decimal exponent (value = d.dddd x 10^exp).
void SignificantDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    // One digit before the point and 14 after it make 15. For 1234.5 the text is
    // 1.23450000000000e+03, giving the digits 123450000000000 and the exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    size_t e = s.find('e');
    digits = s.substr(0, 1) + s.substr(2, e - 2);
    exponent = std::atoi(s.c_str() + e + 1);
}

bool AllZeros(const std::string& text) {
    for (char c : text)
        if (c >= '1' && c <= '9') return false;
    return true;
}

// Trailing zeros of the mantissa are dropped, but one digit stays. 1E20 comes out as "1E20" with
// expDigits 2 and as "1E0020" with 4.
std::string GeneralForm(const std::string& digits, int exponent, int expDigits, char mark) {
    std::string mantissa = digits;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string t = mantissa.substr(0, 1);
    if (mantissa.size() > 1) t += mark + mantissa.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    if (static_cast<int>(exp.size()) < expDigits) exp.insert(0, expDigits - exp.size(), '0');
    return t + "E" + (exponent < 0 ? "-" : "") + exp;
}

std::string Signed(bool negative, std::string text) {
    if (negative) text.insert(text.begin(), '-');
    return text;
}

} // namespace

int StrToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    size_t first = i;
    int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        // Checking after each digit keeps v small enough for the next multiplication. 2147483648
        // passes here because it is valid after a minus sign; the check after the sign is applied
        // refuses it otherwise.
        if (v > 2147483648LL) RaiseInvalid(text, "integer value");
    }
    if (i == first || i != text.size()) RaiseInvalid(text, "integer value");
    if (negative) v = -v;
    if (v > 2147483647LL) RaiseInvalid(text, "integer value");
    return static_cast<int>(v);
}

double StrToFloat(const std::string& text, char decimalMark) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    // The number is rebuilt in the form std::from_chars reads: a point as the mark and no leading
    // plus. With ',' as the mark, " +1,5E+3" becomes "1.5e+3".
    std::string c;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') c += '-';
        ++i;
    }
    int digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) c += text[i];
    if (i < n && text[i] == decimalMark) {
        c += '.';
        for (++i; i < n && IsDigit(text[i]); ++i, ++digits) c += text[i];
    }
    // Digits on either side of the mark are enough, so "5," and ",5" pass while a mark alone does
    // not.
    if (digits == 0) RaiseInvalid(text, "floating point value");
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) c += text[i++];
        int expDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i, ++expDigits) c += text[i];
        if (expDigits == 0) RaiseInvalid(text, "floating point value");
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) RaiseInvalid(text, "floating point value");
    double v = 0;
    auto res = std::from_chars(c.data(), c.data() + c.size(), v);
    // A number outside the range of double also ends here as invalid.
    if (res.ec != std::errc() || res.ptr != c.data() + c.size()) RaiseInvalid(text, "floating point value");
    return v;
}

std::string FloatToStrFixed(double value, int decimals, char decimalMark) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    std::string digits;
    int exponent = 0;
    SignificantDigits(value, digits, exponent);
    const bool negative = value < 0;
    if (exponent + 1 > 15)
        return Signed(negative, GeneralForm(digits, exponent, decimals < 4 ? decimals : 4, decimalMark));

    std::string intPart, fracPart;
    if (exponent + 1 + decimals > 15) {
        // More places than significant digits: the digits, then zeros.
        if (exponent >= 0) {
            intPart = digits.substr(0, exponent + 1);
            fracPart = digits.substr(exponent + 1);
        } else {
            intPart = "0";
            fracPart = std::string(-exponent - 1, '0') + digits;
        }
        // This only ever adds zeros, since the branch is taken when decimals exceeds the digits at
        // hand. 1234.5 with 12 places has 11 digits after the mark and gets one zero more.
        fracPart.resize(decimals, '0');
    } else {
        // At most 15 digits stand here when the value is 1 or more. For the smallest double, with
        // exponent -324, decimals can reach 338, so the buffer suffices.
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
        std::string s(buf, res.ptr);
        size_t dot = s.find('.');
        intPart = s.substr(0, dot);
        if (dot != std::string::npos) fracPart = s.substr(dot + 1);
    }
    std::string t = intPart;
    if (decimals > 0) t += decimalMark + fracPart;
    // The sign is decided on the finished digits: -0.001 with two places gives "0,00" without a
    // minus.
    return Signed(negative && !AllZeros(t), t);
}

int CStrToInt(const char* text) {
    if (!text) return 0;
    while (IsCSpace(*text)) ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    // Unsigned arithmetic makes the overflow defined: "4294967297" gives 1.
    uint32_t v = 0;
    for (; IsDigit(*text); ++text) v = v * 10u + static_cast<uint32_t>(*text - '0');
    if (negative) v = 0u - v;
    return static_cast<int>(v);
}

double CStrToFloat(const char* text) {
    if (!text) return 0;
    while (IsCSpace(*text)) ++text;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    const char* end = text;
    while (*end) ++end;
    double v = 0;
    auto res = std::from_chars(text, end, v, std::chars_format::general);
    if (res.ec == std::errc::invalid_argument) return 0;
    return negative ? -v : v;
}
