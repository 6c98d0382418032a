#pragma once

#include <string>

// Number <-> text conversions of the run-time library, independent of any locale: the decimal mark
// is always passed in, never taken from a process-wide setting. Failures raise Exception with
// HelpContext 0 and the text of the failure.

// The decimal separator of the system's numbers: the run-time library's setting is kept at ','.
constexpr char DecimalSeparator = ',';

// Decimal integer: leading blanks, an optional sign, digits, nothing after them; within 32 bits.
int StrToInt(const std::string& text);

// Floating-point text with `decimalMark`: leading and trailing blanks, an optional sign, digits with
// at most one mark (at least one digit), an optional exponent E[sign]digits.
double StrToFloat(const std::string& text, char decimalMark);

// Fixed notation with exactly `decimals` places (15 significant digits; places beyond them are
// zeros). A value of 16 or more digits before the mark comes out as d,dddE<exp>, the exponent
// padded to min(decimals, 4) digits. A result that shows only zeros carries no minus sign.
std::string FloatToStrFixed(double value, int decimals, char decimalMark);

// As the C library's atoi: leading white space, an optional sign, the leading digits; 0 without
// digits. Overflow wraps modulo 2^32, so every input has a defined result.
int CStrToInt(const char* text);
// As the C library's atof with '.' as the mark: the longest number at the start, 0 without one.
double CStrToFloat(const char* text);
