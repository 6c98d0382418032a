#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/DateTime.h"

// What the library's editing windows and data routines share: key filters and the number check of
// numeric fields, a memo's text as one line, emptying a list of owned items, elapsed time. The
// decimal separator is the system's ',' (rtl/Convert.h).

// Number kinds of an edited field: 0 any text, 1 integer, 2 decimal not below zero, 3 any decimal.

// Backspace, CR, digits and every key of kind 0 pass. Kind 1 (or the character '1') swallows the
// rest; otherwise '.' becomes the separator, which passes unless Text holds one. Returns the key or 0.
char FilterNumKey(char Key, uint8_t Kind, const std::string& Text);
// Backspace, CR and digits pass; '-' only with the caret at 0; '.' becomes the separator, which
// passes unless Text holds one. Returns the key or 0.
char FilterSignedNumKeyAt(char Key, const std::string& Text, int SelStart);
// Whether Text is a number of Kind (kind 0 and kinds above 3: anything). Empty text passes.
bool IsNumberText(const std::string& Text, uint8_t Kind);
// Whether pasted text suits a field of Kind: kind 0 no control character, 1 an integer, 2 a decimal,
// 3 no control character but CR and LF.
bool PasteTextSuits(const std::string& Text, uint8_t Kind);

// A memo's text as one line: each CR LF a blank, other LFs dropped, trailing blanks and control
// characters cut. A lone CR stays.
std::string MemoTextAsLine(const std::string& Text);

// First and Second joined by a blank into one line of at most JoinedLineMax (78) characters; what is
// longer is cut, and commas and blanks left at the end are removed.
std::string JoinToLine(const std::string& First, const std::string& Second);

// *a - *b.
TDateTime ElapsedTime(const TDateTime* a, const TDateTime* b);
// ElapsedTime as "nn ss zzz" (minutes, seconds, milliseconds).
std::string ElapsedText(double a, double b);

// The number at the start of *text (',' as the separator); unless keepText, the trimmed rest
// replaces *text. A value below 1e-10 (none, zero or negative) comes back as 1.
double TakeLeadingNumber(std::string* text, bool keepText);

// Unless skipFirst, asks question 2; then, when params is not empty, question number (0 taken as
// 5) with params in the red window, never answered from memory. True only when every question asked
// was answered yes.
bool ConfirmTwiceByNumber(const std::string& params, int number, bool skipFirst);

// Adds data to *sum in little-endian pieces (4 bytes while 4 remain, 2 when exactly 3 remain, else
// single bytes), taking 0x40000000 off and counting an overflow while *sum exceeds it.
void AddBlockSum(int length, const void* data, uint32_t* sum, int* overflows);

// Frees every item of *list with freeItem(item, index), then frees the list (freeList) or empties
// it. A null list is left alone.
template <class T>
void ClearListItems(std::unique_ptr<std::vector<T*>>& list, bool freeList,
                    const std::function<void(T*, int)>& freeItem) {
    if (!list) return;
    for (int i = 0; i < static_cast<int>(list->size()); ++i) {
        freeItem((*list)[i], i);
        (*list)[i] = nullptr;
    }
    if (freeList)
        list.reset();
    else
        list->clear();
}
