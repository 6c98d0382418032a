/*
 * Takes pieces of text or numbers from C strings, moving the caller's cursor by the length the
 * narrow-text helpers report.
 */
#include "util/TextScan.h"

#include <cstring>

#include "util/NarrowNumbers.h"
#include "util/NarrowText.h"

std::string TakeUntilEither(const char** cursor, char stop1, char stop2) {
    const int n = IndexOfEither(*cursor, 0, stop1, stop2);
    std::string taken(*cursor, n);
    *cursor += n;
    return taken;
}

int CopyThroughAnyOf(char* dest, const char* src, const char* set) {
    if (!dest || !src || !set || !*set) return 0;
    const int pos = FindAnyOf(src, 0, set);
    // pos serves directly as the byte count, so the character found is included; dest needs room
    // for that many.
    if (pos) std::memcpy(dest, src, pos);
    return pos;
}

int TakeIntField(const char** cursor) {
    int consumed = 0;
    const int v = ScanIntField(*cursor, &consumed, '\0', nullptr);
    *cursor += consumed;
    return v;
}

std::string IntToAnsiText(int value, bool zeroAsDigit) {
    char buffer[16];
    // 16 bytes hold the longest int, "-2147483648", with its 11 characters.
    return std::string(buffer, IntToTextBuf(value, buffer, zeroAsDigit));
}
