#pragma once

#include <cstdint>
#include <string>

#include "util/NarrowTypes.h"

// A bilingual text holds both languages in one cp1251 string: the Russian part follows its marker
// and the Ukrainian part follows its own, each running to the other marker or to the end. A text
// without markers is the same in both languages.
constexpr char kRusMarker = '\x04';
constexpr char kUkrMarker = '\x05';
// The alternative pair, used only where a caller asks for it.
constexpr char kRusMarkerAlt = '^';
constexpr char kUkrMarkerAlt = '&';
// The four markers in this order: Russian, Ukrainian, alternative Russian, alternative Ukrainian.
extern const char LangMarkers[4];
// The two markers as one-character texts, for callers that compose bilingual texts.
extern const std::string RusMarkerText;
extern const std::string UkrMarkerText;

// Languages of the parts: 0 Ukrainian, 1 Russian, 2 (or any other value) the whole text.
constexpr int kLangPartUkr = 0;
constexpr int kLangPartRus = 1;
constexpr int kLangPartWhole = 2;

// The start (*Part) and length of the part of Text[0, Len) for Lang. Len 0 means up to the NUL, and
// an empty text gives 0 with a null *Part. A text without either marker is whole in every language;
// an empty part gives 0 with *Part on an empty text.
int FindLangPart(int Lang, const char* Text, int Len, bool AltMarkers, const char** Part);
// Out := the part of Text for Lang (0x04/0x05 markers); empty when the part is empty.
void LangPartText(int Lang, const char* Text, int Len, std::string& Out);

// Copies Src to Out keeping the common text and the parts of Lang (1 Russian, 0 Ukrainian), with
// the markers '^'/'&' (FilterLangText) or 0x04/0x05 (FilterLangTextMarked). A part runs to the next
// marker or to the end; the marker that opened it, met again right after it, closes it and is
// dropped. Len 0 means up to the NUL. A negative Len stands for the same length and tests the first
// character: the Russian marker when Lang is not 0, or the Ukrainian one when Lang is 0, empties the
// result; the other marker is stepped over and what follows is read as common text. Out is
// NUL-terminated and must hold the copied characters and the NUL; returns the count copied.
int FilterLangText(int Lang, char* Out, const char* Src, int Len);
int FilterLangTextMarked(int Lang, char* Out, const char* Src, int Len);

// The span of the part of Text for Lang (1 Russian, 0 Ukrainian) into Out: start in the low half,
// length in the high half. Markers: the length of Text in the low half (0: up to the NUL), the Russian
// marker in byte 2 and the Ukrainian one in byte 3. A part that begins the text runs from its second
// character to the other marker or to the end; a part whose marker stands later runs from after it
// to the end. A missing marker, a text without markers or another Lang give the empty span (0, 0).
void LangPartSpan(int Lang, const char* Text, S_DW32 Markers, S_DW32* Out);
// LangPartSpan with the markers '^'/'&' and with 0x04/0x05.
void LangPartSpanAlt(int Lang, const char* Text, int Len, S_DW32* Out);
void LangPartSpanMarked(int Lang, const char* Text, int Len, S_DW32* Out);
