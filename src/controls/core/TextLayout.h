#pragma once

#include <cstdint>
#include <string>

#include "controls/core/Canvas.h"

// Breaking a cp1251 text into lines that fit a pixel width, with forced breaks and a style prefix per
// line, and drawing those lines into a rectangle. Positions are 1-based. Everything passes through
// the caller's WrapLineTable; the functions keep no state.

constexpr int MaxWrapLines = 100;

struct WrapLineTable {
    // Position of the line's first character, behind any style prefix.
    int32_t LineStart[MaxWrapLines];
    int32_t LineLen[MaxWrapLines];
    // Prefix flags * 256 + font size in points (0 = the default size).
    int32_t LineStyle[MaxWrapLines];
    // Font colour; 0 = the default colour.
    int32_t LineColour[MaxWrapLines];
};

// The flags of a line-style prefix: 0x01, code letters, 0x01.
constexpr int lsLeft = 1;       // Л
constexpr int lsCentre = 2;     // Ц
constexpr int lsRight = 4;      // П
constexpr int lsItalic = 8;     // К
constexpr int lsBold = 16;      // Ж
constexpr int lsUnderline = 32; // Ч
constexpr int lsStrikeOut = 64; // Z
constexpr int lsCarry = 128;    // F: the style carries on to the following lines without a prefix

// Reads a style prefix at Pos (moving Pos behind it) and writes LineStyle[n] and LineColour[n] (0, 0
// without a prefix). Returns 0 without a prefix, 1 for a prefix holding F, 2 for another one. Length
// is the text's length; nothing past it is read.
int ParseLineStyle(const std::string& Text, int& Pos, int Length, WrapLineTable& Lines, int n);

// Sets the canvas font of line n over the defaults (their height, style and colour) and Align from
// the line's alignment flags, else DefaultAlign (0 left, 1 centre, 2 right).
void ApplyLineStyle(ICanvas& Canvas, uint8_t& Align, uint8_t DefaultAlign, const WrapLineTable& Lines, int n,
                    const TCanvasFont& Defaults);

// The wrapping workers return the line count (at most MaxWrapLines); 1 with no line written and both
// heights 0 for an empty text or a Width below that of "Ж". HashBreak: '#' is the break character,
// else the byte 0x03. The canvas font is the default of every line and is the same when they return.
int WrapTextByWords(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool KeepBreakChar, WrapLineTable& Lines);
int WrapTextByWordsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines);
int WrapTextByChars(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool KeepBreakChar, WrapLineTable& Lines);
int WrapTextByCharsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines);

// Puts the text on one line (entry 0): 1 when accepted, -1 when refused. Mode 1 refuses a text wider
// than Width; mode 2 only when no comma lies before the cut nor at it; mode 0 accepts all.
// KeepBreakChar has no effect.
int FitTextToLine(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                  bool KeepBreakChar, uint8_t Mode, WrapLineTable& Lines);
int FitTextToLineEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool HashBreak, bool KeepBreakChar, uint8_t Mode, WrapLineTable& Lines);

// Draws LineCount lines of the table (as a wrapping function left them for the same text) into Rect:
// VAlign 0 top, 1 centre, 2 bottom by TotalHeight; HAlign 0 left, 1 centre, 2 right unless a line's
// flags choose. A line that would pass Rect's bottom ends the drawing. The canvas font is restored.
void DrawWrappedText(const std::string& Text, const TRect& Rect, ICanvas& Canvas, const WrapLineTable& Lines,
                     int TotalHeight, int LineCount, uint8_t VAlign, uint8_t HAlign);
