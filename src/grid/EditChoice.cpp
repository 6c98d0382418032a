/*
 * Maps a value's or a field's type to an editor kind and input mode, and lets a mode chosen by a
 * hook adjust that pair. The text helpers beside it work byte by byte on single-byte strings and
 * keep no state between calls.
 */
#include "grid/EditChoice.h"

#include <algorithm>

#include "structs/StructDict.h"

namespace {

constexpr int8_t kKindLine = 0;
constexpr int8_t kKindMemo = 1;
constexpr int8_t kModeText = 0;
constexpr int8_t kModeDigits = 1;
constexpr int8_t kModeDecimal = 2;
constexpr int8_t kModeSigned = 3;
constexpr int8_t kModePlainLine = 99;

// The Latin capitals of the Cyrillic capitals А..Я in cp1251 order (0xC0..0xDF); 0 where the key
// has no letter.
constexpr char kLatinOfCapital[32] = {'F', 0,   'D', 'U', 'L', 'T', 0,   'P', 'B', 'Q', 'R',
                                      'K', 'V', 'Y', 'J', 'G', 'H', 'C', 'N', 'E', 'A', 0,
                                      'W', 'X', 'I', 'O', 0,   'S', 'M', 0,   0,   'Z'};

} // namespace

TEditorChoice EditorForValueType(TypeField Type, bool CanMinus) {
    switch (Type) {
    case ASTRING:
        return {kKindMemo, kModeText};
    case ACDOUBLE:
    case ADOUBLE:
    case AFLOAT:
        return {kKindLine, CanMinus ? kModeSigned : kModeDecimal};
    case Empty:
    case NEmpty:
        return {kKindLine, kModeText};
    default:
        return {kKindLine, kModeDigits};
    }
}

TEditorChoice EditorForFieldType(uint8_t FieldType, bool CanMinus) {
    // A dictionary string is the one type that gets a memo; a code not named here, a date's
    // included, ends up with digits only.
    if (FieldType == dft_Str16) return {kKindMemo, kModeText};
    if (FieldType == dft_Double || FieldType == dft_Str8B)
        return {kKindLine, CanMinus ? kModeSigned : kModeDecimal};
    return {kKindLine, kModeDigits};
}

void ApplyHookMode(TEditorChoice& Choice) {
    if (Choice.Mode == kModePlainLine)
        Choice = {kKindLine, kModeText};
    else if (Choice.Mode == kModeDigits || Choice.Mode == kModeDecimal)
        Choice.Kind = kKindLine;
}

char CyrKeyToLatin(char c) {
    const auto u = static_cast<unsigned char>(c);
    // 'І' and 'і' lie on the key of 'Ы'.
    if (u == 0xB2 || u == 0xB3) return 'S';
    if (u < 0xC0) return c;
    // Small letters 0xE0..0xFF fold onto the capitals' entries: 0xE0 gives 32 % 32 = 0, so 'F',
    // the same as 0xC0.
    const char latin = kLatinOfCapital[(u - 0xC0) % 32];
    return latin != 0 ? latin : c;
}

void FilterControlChars(const std::string& Src, std::string* Dst) {
    std::string out;
    // The cast matters where char is signed: Cyrillic bytes from 0x80 up would compare as negative
    // and be dropped with the control characters.
    std::copy_if(Src.begin(), Src.end(), std::back_inserter(out),
                 [](char c) { return static_cast<unsigned char>(c) >= 32; });
    *Dst = out;
}

int AcceptedResult(const std::string& Text, const std::string& StartText) {
    // Compares the texts, not the keystrokes: a text changed and then changed back gives 1.
    return Text != StartText ? 2 : 1;
}

bool EndsWithDecimalSeparator(const std::string& Text) {
    return !Text.empty() && Text.back() == ',';
}
