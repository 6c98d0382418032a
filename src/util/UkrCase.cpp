/*
 * Changes the case of cp1251 text in place, byte by byte, so lengths stay the same. Upper-casing
 * can also replace Latin capitals with the Cyrillic letters they resemble, so that words typed in
 * either alphabet become equal. The dotted i is the exception: its Cyrillic forms are turned into
 * the Latin letter. Text in a multi-byte encoding would be damaged.
 */
#include "util/UkrCase.h"

namespace {

// cp1251 codes of the letters that need more than a shift by 0x20.
constexpr unsigned char SmallUkrI = 0xB3;   // і
constexpr unsigned char CapitalUkrI = 0xB2; // І
constexpr unsigned char SmallYe = 0xBA;     // є
constexpr unsigned char CapitalYe = 0xAA;   // Є
constexpr unsigned char SmallYi = 0xBF;     // ї
constexpr unsigned char CapitalYi = 0xAF;   // Ї
constexpr unsigned char SmallGhe = 0xB4;    // ґ
constexpr unsigned char CapitalGhe = 0xA5;  // Ґ
constexpr unsigned char CapitalG = 0xC3;    // Г

unsigned char Upper(unsigned char c) {
    // In cp1251 the bytes 0xE0 to 0xFF are small letters whose capitals lie 0x20 lower, just as in
    // ASCII.
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case SmallUkrI:
        return 'I';
    case SmallYe:
        return CapitalYe;
    case SmallYi:
        return CapitalYi;
    case SmallGhe:
        return CapitalGhe;
    default:
        return c;
    }
}

// The Latin capitals that look Cyrillic, and the Cyrillic 'І', as their canonical letters.
unsigned char Canonical(unsigned char c) {
    switch (c) {
    case CapitalUkrI:
        return 'I';
    case 'A':
        return 0xC0;
    case 'B':
        return 0xC2;
    case 'C':
        return 0xD1;
    case 'E':
        return 0xC5;
    case 'H':
        return 0xCD;
    case 'K':
        return 0xCA;
    case 'M':
        return 0xCC;
    case 'O':
        return 0xCE;
    case 'P':
        return 0xD0;
    case 'T':
        return 0xD2;
    case 'X':
        return 0xD5;
    default:
        return c;
    }
}

void Convert(char* p, int length, bool latinToCyrillic, bool gheToG) {
    for (int i = 0; i < length; ++i) {
        // Upper must come first because Canonical knows only capitals: a Latin 'a' becomes 'A' and
        // then 0xC0. The cast matters where char is signed, as bytes from 0x80 up would compare as
        // negative.
        unsigned char c = Upper(static_cast<unsigned char>(p[i]));
        // With both flags set, 0xB4 becomes 0xA5 and then 0xC3; without gheToG it stays 0xA5.
        if (latinToCyrillic) c = gheToG && c == CapitalGhe ? CapitalG : Canonical(c);
        p[i] = static_cast<char>(c);
    }
}

} // namespace

void UpperCaseUkr(std::string* text, bool latinToCyrillic) {
    Convert(text->data(), static_cast<int>(text->size()), latinToCyrillic, true);
}

void UpperCaseUkrBuf(char* buffer, int length, bool latinToCyrillic) {
    // A null buffer or a length of 0 or less changes nothing.
    if (buffer) Convert(buffer, length, latinToCyrillic, false);
}

void LowerCaseUkr(std::string* text) {
    for (char& ch : *text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        unsigned char r = c;
        // These capitals lie outside 0xC0 to 0xDF, so the shift by 0x20 below would miss them.
        if (c == CapitalGhe)
            r = SmallGhe;
        else if (c == CapitalYe)
            r = SmallYe;
        else if (c == CapitalYi)
            r = SmallYi;
        else if (c == CapitalUkrI || c == SmallUkrI || c == 'I')
            r = 'i';
        else if ((c >= 0xC0 && c <= 0xDF) || (c >= 'A' && c <= 'Z'))
            r = static_cast<unsigned char>(c + 0x20);
        ch = static_cast<char>(r);
    }
}
