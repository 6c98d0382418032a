#pragma once

#include <cstdint>

#include "util/NarrowTypes.h"

// Numbers read from and written into 8-bit buffers. The writers put no terminator unless asked,
// return the number of characters written, and write nothing for a null buffer.

// Leading blanks, then at most maxDigits digits (0 means 10), wrapping modulo 2^32. *consumed
// (when given) = blanks + digits.
uint32_t ParseUInt(const char* text, int* consumed, int maxDigits);
// Leading blanks other than stop, then (unless on stop) an optional '-' and digits, at most 30
// characters. No digits or out of range gives 0 and *failed = 1. *consumed = characters passed.
int ScanIntField(const char* text, int* consumed, char stop, uint8_t* failed);
// Leading blanks, an optional sign, digits and separators (at most 55 characters). Nothing read
// gives 0; a lone sign or two separators raise Exception. *decimals = digits after the first
// separator + 1 for each further one.
double ParseDecimalText(const char* text, int* consumed, char separator, int* decimals);

// Kinds of ClassifyNumText (byte 0).
constexpr uint8_t kNumNotANumber = 1;
constexpr uint8_t kNumInteger = 2;
constexpr uint8_t kNumDecimal = 3;
// Byte 0 kind, byte 1 len modulo 256, byte 2 places after the comma, byte 3 1 when negative.
void ClassifyNumText(const char* text, int len, S_DW32* out);

// Flags of CheckNumericSyntax.
constexpr int kNumSyntaxEmpty = 0x1;
constexpr int kNumSyntaxBadChar = 0x2;
constexpr int kNumSyntaxSeparator = 0x10;
constexpr int kNumSyntaxLeadingPlus = 0x20;
constexpr int kNumSyntaxLeadingMinus = 0x40;
constexpr int kNumSyntaxSecondSeparator = 0x80;
constexpr int kNumSyntaxPlusAfterPlus = 0x100;
constexpr int kNumSyntaxMinusAfterMinus = 0x200;
constexpr int kNumSyntaxSignAfterSeparator = 0x400;
constexpr int kNumSyntaxInnerPlus = 0x40000;
constexpr int kNumSyntaxInnerMinus = 0x80000;
constexpr int kNumSyntaxErrors = 0xC0782;
// True when the text (len 0: up to the NUL) is well formed; *flags (when given) tells why not.
bool CheckNumericSyntax(const char* text, int len, char separator, int* flags);

// Decimal digits; 0 writes "0" only with zeroAsDigit.
int UIntToTextBuf(uint32_t value, char* out, bool zeroAsDigit);
int IntToTextBuf(int value, char* out, bool zeroAsDigit);
// The digits right-aligned in exactly width characters, pad on the left; '*' over the whole width
// when they do not fit. Returns width.
int IntToTextPadBuf(int value, char* out, int width, char pad);
// Flag bits of FloatToTextBuf.
constexpr uint8_t kFloatZeroAsDigit = 2;
constexpr uint8_t kFloatTerminate = 4;
// As FloatToStrDec; with negative decimals at least minDecimals places stay. Values below 1e-10
// in magnitude write "0" with kFloatZeroAsDigit, else nothing. kFloatTerminate adds an uncounted NUL.
int FloatToTextBuf(double value, char* out, int decimals, int minDecimals, uint8_t flags);
