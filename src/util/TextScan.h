#pragma once

#include <string>

// Scanning helpers over 8-bit C texts with a moving cursor.

// The text up to the first stop1 or stop2 (or its end); the cursor is left on the stop character.
std::string TakeUntilEither(const char** cursor, char stop1, char stop2);
// When some character of src is in set: copies src up to and including the first such one to dest
// (no terminator) and returns the count; otherwise copies nothing and returns 0.
int CopyThroughAnyOf(char* dest, const char* src, const char* set);
// The integer ScanIntField reads at the cursor (0 when there is none); the cursor moves past what
// it read.
int TakeIntField(const char** cursor);
// The decimal text of value; 0 gives "0" only when zeroAsDigit, else "".
std::string IntToAnsiText(int value, bool zeroAsDigit);
