/*
 * Packs and unpacks the format word field by field and derives font sizes from it; bit 15 is
 * ignored on reading and written as 0.
 */
#include "controls/core/FormatWord.h"

TFormatWordParts DecodeFormatWord(uint16_t Word) {
    TFormatWordParts p;
    p.Style = static_cast<eFontStyle>(Word & 3);
    p.Underline = static_cast<eOneBit>((Word >> 2) & 1);
    p.StrikeOut = static_cast<eOneBit>((Word >> 3) & 1);
    p.Script = (Word >> 4) & 3;
    p.RelSize = static_cast<eRelFontSize>((Word >> 6) & 3);
    p.Font = static_cast<eFontNum>((Word >> 8) & 3);
    p.Colour = (Word >> 10) & 31;
    return p;
}

uint16_t EncodeFormatWord(const TFormatWordParts& p) {
    return static_cast<uint16_t>((p.Style & 3) | (p.Underline & 1) << 2 | (p.StrikeOut & 1) << 3 |
                                 (p.Script & 3) << 4 | (p.RelSize & 3) << 6 | (p.Font & 3) << 8 |
                                 (p.Colour & 31) << 10);
}

int FormatSizeIndex(uint16_t Word) {
    // Font and relative size are adjacent, so one mask takes both: font 2 with size 3 gives 11.
    return (Word >> 6) & 15;
}

int ScriptFontSize(int Size, int Script) {
    if (Script != efsc_Upscript && Script != efsc_Downscript) return Size;
    // Size 10 gives 6 raised and 7 lowered; size 12 gives 8 for both.
    int s = 2 * Size / 3;
    if (Script == efsc_Downscript && Size < 11) ++s;
    return s;
}
