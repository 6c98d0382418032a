/*
 * Takes one language out of a text that carries both, in three forms: FindLangPart points at a
 * part, the filters copy text, and the span functions pack offset and length into one 32-bit
 * value. When a language is chosen and markers are present, only the filters keep the text before
 * the first marker.
 */
#include "messages/core/LangParts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const char LangMarkers[4] = {kRusMarker, kUkrMarker, kRusMarkerAlt, kUkrMarkerAlt};
const std::string RusMarkerText(1, kRusMarker);
const std::string UkrMarkerText(1, kUkrMarker);

namespace {

// The 1-based position of the first c in Text[0, Len), 0 when there is none.
int PositionOf(const char* Text, int Len, char c) {
    const void* p = std::memchr(Text, c, static_cast<size_t>(Len));
    return p ? static_cast<int>(static_cast<const char*>(p) - Text) + 1 : 0;
}

int Filter(int Lang, char* Out, const char* Src, int Len, char rus, char ukr) {
    if (!Out) return 0;
    *Out = '\0';
    if (!Src) return 0;
    // Widened before the absolute value is taken, because the magnitude of the lowest int does not
    // fit an int.
    const int64_t n =
        Len == 0 ? static_cast<int64_t>(std::strlen(Src)) : std::llabs(static_cast<int64_t>(Len));
    const char mine = Lang == 0 ? ukr : rus;
    int64_t i = 0;
    if (Len < 0 && n > 0 && (Src[0] == rus || Src[0] == ukr)) {
        if (Src[0] == mine) return 0;
        i = 1;
    }
    char open = 0; // the marker of the part being read; 0 in common text
    int count = 0;
    for (; i < n; ++i) {
        const char c = Src[i];
        if (c == rus || c == ukr) {
            // The same marker again returns to common text, the other one switches parts. With '^'
            // and '&', "a^b&c" gives "ab" for Russian and "ac" for Ukrainian; "a^b^c" gives "abc"
            // and "ac".
            open = open == c ? 0 : c;
            continue;
        }
        if (open == 0 || open == mine) Out[count++] = c;
    }
    Out[count] = '\0';
    return count;
}

S_DW32 MarkersOf(int Len, char rus, char ukr) {
    S_DW32 markers;
    // The length has 16 bits: longer texts are cut at 65535, and a negative length becomes 0,
    // which LangPartSpan takes as up to the NUL.
    markers.SetLo(static_cast<uint16_t>(std::clamp(Len, 0, 0xFFFF)));
    markers.SetB2(static_cast<uint8_t>(rus));
    markers.SetB3(static_cast<uint8_t>(ukr));
    return markers;
}

} // namespace

int FindLangPart(int Lang, const char* Text, int Len, bool AltMarkers, const char** Part) {
    *Part = nullptr;
    if (!Text) return 0;
    if (Len <= 0) Len = static_cast<int>(std::strlen(Text));
    if (Len == 0) return 0;
    int start = 0, length = Len;
    if (Lang != kLangPartWhole) {
        const int r = PositionOf(Text, Len, AltMarkers ? kRusMarkerAlt : kRusMarker);
        const int u = PositionOf(Text, Len, AltMarkers ? kUkrMarkerAlt : kUkrMarker);
        // Whole only when both markers are missing; with just one, the other language is empty.
        if (r == 0 && u == 0) Lang = kLangPartWhole;
        if (Lang == kLangPartUkr) {
            if (u == 0)
                length = 0;
            else {
                // A 1-based marker position is also the 0-based index of the character after it.
                // For 0x04 "AB" 0x05 "CD", r is 1 and u is 4: Ukrainian starts at 4 with length 6
                // - 4 = 2, Russian at 1 with length 4 - 1 - 1 = 2.
                start = u;
                length = u < r ? r - u - 1 : Len - u;
            }
        } else if (Lang == kLangPartRus) {
            if (r == 0 || u == r + 1)
                length = 0;
            else {
                start = r;
                length = u > r ? u - r - 1 : Len - r;
            }
        }
    }
    *Part = length == 0 ? "" : Text + start;
    return length;
}

void LangPartText(int Lang, const char* Text, int Len, std::string& Out) {
    const char* part = nullptr;
    const int length = FindLangPart(Lang, Text, Len, false, &part);
    // part is null for a null or empty Text, so the empty literal stands in for it.
    Out.assign(length > 0 ? part : "", static_cast<size_t>(length));
}

int FilterLangText(int Lang, char* Out, const char* Src, int Len) {
    return Filter(Lang, Out, Src, Len, kRusMarkerAlt, kUkrMarkerAlt);
}

int FilterLangTextMarked(int Lang, char* Out, const char* Src, int Len) {
    return Filter(Lang, Out, Src, Len, kRusMarker, kUkrMarker);
}

void LangPartSpan(int Lang, const char* Text, S_DW32 Markers, S_DW32* Out) {
    // Cleared first, so each early return leaves the empty span.
    Out->SetValue(0);
    if (!Text || (Lang != kLangPartUkr && Lang != kLangPartRus)) return;
    const size_t len = Markers.GetLo() != 0 ? Markers.GetLo() : std::min<size_t>(std::strlen(Text), 0xFFFF);
    const char rus = static_cast<char>(Markers.GetB2()), ukr = static_cast<char>(Markers.GetB3());
    const char mine = Lang == kLangPartRus ? rus : ukr, other = Lang == kLangPartRus ? ukr : rus;
    const char* end = Text + len;
    const char* marker = std::find(Text, end, mine);
    if (marker == end) return;
    const char* start = marker + 1;
    // "^AB&CD" gives (1, 2) for Russian and (4, 2) for Ukrainian. In "x^AB&C" the Russian marker
    // is not first, so its span is (2, 4) and takes in the other marker.
    const char* stop = marker == Text ? std::find(start, end, other) : end;
    Out->SetLo(static_cast<uint16_t>(start - Text));
    Out->SetHi(static_cast<uint16_t>(stop - start));
}

void LangPartSpanAlt(int Lang, const char* Text, int Len, S_DW32* Out) {
    LangPartSpan(Lang, Text, MarkersOf(Len, kRusMarkerAlt, kUkrMarkerAlt), Out);
}

void LangPartSpanMarked(int Lang, const char* Text, int Len, S_DW32* Out) {
    LangPartSpan(Lang, Text, MarkersOf(Len, kRusMarker, kUkrMarker), Out);
}
