#pragma once

#include <string>

// Numbers in the system's own text forms: ',' as the decimal mark, rounding half away from zero
// with a small nudge, padded integers. Every conversion here carries its mark itself; nothing
// reads or changes a process-wide locale or separator.

// The magnitude at or below which a value counts as zero and a factor as absent.
constexpr double kZeroThreshold = 1e-10;

// value rounded half away from zero to |decimals| places; values stored just below a half
// (2.675) round up.
double RoundDec(int decimals, double value);
// Chooses a number of places for *value, rounds *value to it and returns it.
int FitDecimals(double* value, double minDecimals, double factor);
// Mode 1: FitDecimals with at least 4 places, keeping the sign (nothing when factor < 1e-10);
// mode 2: RoundDec(decimals); other modes: nothing.
void RoundByMode(double* value, int mode, int decimals, double factor);
// Rounds *value to as few places as keep value x factor within 0.01 and returns the number of
// significant places as FloatToStrDec would show them (-1 when only zeros would follow the comma).
int DecimalsForProduct(double* value, double factor);

// decimals >= 0: exactly that many places; decimals < 0: at most |decimals| places, trailing
// zeros removed, and the comma too when no place remains.
void FloatToStrDec(int decimals, std::string* result, double value);
// The same with a mark of the caller's choice.
std::string FormatDec(int decimals, double value, char mark);
// width 0: the decimal text (radix ignored); otherwise the digits in radix (lower-case letters;
// '-' only in radix 10, other radixes show the 32-bit pattern) left-padded with pad to width.
// A longer number is returned whole.
void IntToStrPad(int value, int width, char pad, std::string* result, int radix);

// atoi of the text: 0 for empty text or text without leading digits; never raises.
int StrToIntSimple(const std::string& s);
// ',' as the decimal mark; 0 for "" and for "-"; other text that is not a number raises Exception.
double StrToFloatComma(const std::string& s);

// The scanners read at most 29 characters (sign included) and move the cursor past them.
// An optional '-' and digits; 0 when no digit follows.
int ScanInt(const char** cursor);
// An optional sign, digits and at most one separator. When a separator was read and decimalsOut
// is given, *decimalsOut receives the number of digits after it.
double ScanDecimal(const char** cursor, char separator, int* decimalsOut);
// An optional sign, digits and commas (each taken as the decimal point, the number ending at the
// second); *consumed grows by one for every character read after the sign.
double ScanDecimalComma(const char** cursor, int* consumed);
