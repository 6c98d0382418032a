#pragma once

#include <cstdint>
#include <string>

#include "grid/GridTypes.h"

// What the cell editor shows and how it filters keys, chosen from a value's or a field's type, and
// the small text rules its editors share.

// Editor kinds: 0 one line, 1 a memo, 2 a pick list. Input modes: 0 any text, 1 digits only,
// 2 unsigned decimal, 3 signed decimal; 4 asks for a word-wrapped memo.
struct TEditorChoice {
    int8_t Kind = 0;
    int8_t Mode = 0;
};

// The stand-alone value dialog's choice by value type.
TEditorChoice EditorForValueType(TypeField Type, bool CanMinus);
// The in-place editor's choice by the dictionary's field type code.
TEditorChoice EditorForFieldType(uint8_t FieldType, bool CanMinus);
// After the application's hook chose a mode: 99 is plain single-line text, 1 and 2 force the single
// line, any other mode keeps the kind.
void ApplyHookMode(TEditorChoice& Choice);

// The capital Latin letter on the key of a Cyrillic letter of the standard layout; any other
// character unchanged.
char CyrKeyToLatin(char c);
// Src without the characters 0..31.
void FilterControlChars(const std::string& Src, std::string* Dst);
// 2 when the accepted text differs from the start text, else 1.
int AcceptedResult(const std::string& Text, const std::string& StartText);
// A number must not end with its decimal separator.
bool EndsWithDecimalSeparator(const std::string& Text);
