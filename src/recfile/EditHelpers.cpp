/*
 * Supports edit fields and a few neighbouring tasks: filtering keys, checking typed or pasted
 * text, joining lines, timing, confirmation and block sums. Key filters look at one character as
 * it is typed, while the text checks scan the whole string, so pasted text needs its own check.
 * The functions keep no state between calls.
 */
#include "recfile/EditHelpers.h"

#include <cstdio>

#include "recfile/LibConstants.h"
#include "rtl/Convert.h"
#include "rtl/IsDigit.h"
#include "rtl/UserPrompt.h"
#include "util/NumberText.h"

namespace {

constexpr char Backspace = 8;
constexpr char CarriageReturn = 13;

bool HasSeparator(const std::string& Text) {
    return Text.find(DecimalSeparator) != std::string::npos;
}

// The separator, '.' standing for it, once per field.
char SeparatorKey(char Key, const std::string& Text) {
    // The point is replaced before the test, so with a comma as separator "." enters ",", and a
    // second one gives 0, which drops the key.
    if (Key == '.') Key = DecimalSeparator;
    return Key == DecimalSeparator && !HasSeparator(Text) ? Key : 0;
}

// The scanners read at most 29 characters: the whole text is consumed only when it is that short.
bool ScansWhole(const std::string& Text, bool integer) {
    const char* cursor = Text.c_str();
    if (integer)
        ScanInt(&cursor);
    else
        ScanDecimal(&cursor, ',', nullptr);
    return cursor == Text.c_str() + Text.size();
}

// The run-time library's Trim and TrimRight: blanks and control characters.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool HasControl(const std::string& Text, bool allowLineBreaks) {
    for (char c : Text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && !(allowLineBreaks && (c == '\r' || c == '\n'))) return true;
    }
    return false;
}

} // namespace

char FilterNumKey(char Key, uint8_t Kind, const std::string& Text) {
    if (Key == Backspace || Key == CarriageReturn || IsDigit(Key) || Kind == 0) return Key;
    // The kind may come as the number 1 or the character '1'; both allow digits only.
    if (Kind == 1 || Kind == '1') return 0;
    return SeparatorKey(Key, Text);
}

char FilterSignedNumKeyAt(char Key, const std::string& Text, int SelStart) {
    if (Key == Backspace || Key == CarriageReturn || IsDigit(Key)) return Key;
    // A minus is accepted only with the caret at the very start of the field.
    if (Key == '-') return SelStart == 0 ? Key : 0;
    return SeparatorKey(Key, Text);
}

bool IsNumberText(const std::string& Text, uint8_t Kind) {
    // Kind 1 is an integer, 2 a decimal that is not negative, 3 any decimal; other kinds accept
    // everything.
    switch (Kind) {
    case 1:
        return ScansWhole(Text, true);
    case 2: {
        if (!ScansWhole(Text, false)) return false;
        const char* cursor = Text.c_str();
        return ScanDecimal(&cursor, ',', nullptr) >= 0;
    }
    case 3:
        return ScansWhole(Text, false);
    default:
        return true;
    }
}

bool PasteTextSuits(const std::string& Text, uint8_t Kind) {
    // These kinds are not those of IsNumberText: here 2 also allows negative decimals, and 3 is
    // text that may have line breaks.
    switch (Kind) {
    case 0:
        return !HasControl(Text, false);
    case 1:
        return ScansWhole(Text, true);
    case 2:
        return ScansWhole(Text, false);
    case 3:
        return !HasControl(Text, true);
    default:
        return true;
    }
}

std::string MemoTextAsLine(const std::string& Text) {
    std::string r;
    r.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        // A CR LF pair becomes one blank and a lone LF vanishes: "a\r\nb\nc" gives "a bc".
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            r += ' ';
            ++i;
        } else if (Text[i] != '\n') {
            r += Text[i];
        }
    }
    while (!r.empty() && IsTrimmed(r.back())) r.pop_back();
    return r;
}

std::string JoinToLine(const std::string& First, const std::string& Second) {
    std::string line = First.empty() || Second.empty() ? First + Second : First + " " + Second;
    // Cutting comes before the stripping below, so a comma or blank left at the end by the cut is
    // removed too.
    if (static_cast<int>(line.size()) > JoinedLineMax) line.resize(JoinedLineMax);
    while (!line.empty() && (line.back() == ',' || line.back() == ' ')) line.pop_back();
    return line;
}

TDateTime ElapsedTime(const TDateTime* a, const TDateTime* b) {
    return *a - *b;
}

std::string ElapsedText(double a, double b) {
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(ElapsedTime(&a, &b), h, m, s, ms);
    char text[16];
    // Hours are not printed: 1 h 2 min 3 s shows as "02 03 000".
    std::snprintf(text, sizeof text, "%02d %02d %03d", m, s, ms);
    return text;
}

double TakeLeadingNumber(std::string* text, bool keepText) {
    // The cursor points into *text, so the string must not change until the remainder has been
    // copied out.
    const char* cursor = text->c_str();
    const double value = ScanDecimal(&cursor, ',', nullptr);
    if (!keepText) {
        const char* end = text->c_str() + text->size();
        while (cursor < end && IsTrimmed(*cursor)) ++cursor;
        while (end > cursor && IsTrimmed(end[-1])) --end;
        *text = std::string(cursor, end);
    }
    // Values below the threshold, negative ones included, come back as 1.0. With keepText false,
    // "2,5 kg" returns 2.5 and leaves "kg".
    return value < kZeroThreshold ? 1.0 : value;
}

bool ConfirmTwiceByNumber(const std::string& params, int number, bool skipFirst) {
    // With skipFirst set and empty params, neither question is asked and the result is true.
    if (!skipFirst && !CurrentUserPrompt().AskYesNoByNumber("", 2)) return false;
    // The question that names what is lost asks in the red window, whatever was remembered.
    if (!params.empty() && !CurrentUserPrompt().AskYesNoByNumberRed(params, number == 0 ? 5 : number))
        return false;
    return true;
}

// Adds to the caller's running sum and overflow count, so both need a starting value. Bytes are
// taken in little-endian groups of 4, and a rest of 3 as 2 and then 1: 01 02 03 adds 0x0201 + 0x03
// = 0x0204. Feeding a block in different pieces can therefore change the sum.
void AddBlockSum(int length, const void* data, uint32_t* sum, int* overflows) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    int left = length;
    while (left > 0) {
        uint32_t chunk;
        int size;
        if (left >= 4) {
            // The cast keeps a top byte above 127 from being shifted into the sign bit of an int.
            chunk = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
            size = 4;
        } else if (left == 3) {
            chunk = p[0] | p[1] << 8;
            size = 2;
        } else {
            chunk = p[0];
            size = 1;
        }
        *sum += chunk;
        // A sum of exactly 0x40000000 stays as it is; 0x40000001 becomes 1 and counts one
        // overflow.
        while (*sum > 0x40000000u) {
            *sum -= 0x40000000u;
            ++*overflows;
        }
        p += size;
        left -= size;
    }
}
