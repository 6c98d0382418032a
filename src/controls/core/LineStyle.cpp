#include <algorithm>
#include <cstdint>

#include "controls/core/InterfaceScale.h"
#include "controls/core/TextLayout.h"
#include "rtl/IsDigit.h"

namespace {

// The prefix's code letters as cp1251 bytes, whatever the compiler makes of literals.
constexpr unsigned char PrefixMark = 0x01;
constexpr unsigned char LetterL = 0xCB;  // Л
constexpr unsigned char LetterTs = 0xD6; // Ц
constexpr unsigned char LetterP = 0xCF;  // П
constexpr unsigned char LetterK = 0xCA;  // К
constexpr unsigned char LetterZh = 0xC6; // Ж
constexpr unsigned char LetterCh = 0xD7; // Ч
constexpr unsigned char LetterD = 0xC4;  // Д

// The largest size a style word holds below its flags.
constexpr int MaxStyleSize = 255;

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int DigitValue(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Reads a number at Pos as strtol does with a 32-bit long (white space, a sign, 0x in base 16, digits of
// Base, saturating), never past Length; Pos moves behind the digits, or stays when there are none.
int32_t ReadLong(const std::string& Text, int& Pos, int Length, int Base) {
    int p = Pos;
    while (p <= Length && IsSpace(static_cast<unsigned char>(Text[p - 1]))) ++p;
    bool negative = false;
    if (p <= Length && (Text[p - 1] == '+' || Text[p - 1] == '-')) negative = Text[p++ - 1] == '-';
    // A hexadecimal number may carry the 0x prefix; without a digit behind it only the 0 is read.
    if (Base == 16 && p + 2 <= Length && Text[p - 1] == '0' && (Text[p] == 'x' || Text[p] == 'X') &&
        DigitValue(static_cast<unsigned char>(Text[p + 1])) < Base)
        p += 2;
    int64_t value = 0;
    bool any = false;
    for (; p <= Length && DigitValue(static_cast<unsigned char>(Text[p - 1])) < Base; ++p) {
        any = true;
        value = std::min<int64_t>(value * Base + DigitValue(static_cast<unsigned char>(Text[p - 1])),
                                  int64_t{INT32_MAX} + 1);
    }
    if (!any) return 0;
    Pos = p;
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

} // namespace

int ParseLineStyle(const std::string& Text, int& Pos, int Length, WrapLineTable& Lines, int n) {
    Length = std::min(Length, static_cast<int>(Text.size()));
    int flags = 0, size = 0, result = 0;
    int32_t colour = 0;
    if (Pos >= 1 && Pos <= Length && static_cast<unsigned char>(Text[Pos - 1]) == PrefixMark) {
        ++Pos;
        result = 2;
        bool stop = false;
        while (Pos <= Length) {
            const unsigned char c = static_cast<unsigned char>(Text[Pos - 1]);
            if (c == PrefixMark) {
                ++Pos;
                break;
            }
            if (Pos >= Length) break;
            if (c == 'S' || c == LetterD) {
                ++Pos;
                const int32_t v = ReadLong(Text, Pos, Length, c == 'S' ? 10 : 16);
                if (c == 'S')
                    size = std::clamp(ScaleFontSize(std::clamp(v, 0, 10 * MaxStyleSize)), 0, MaxStyleSize);
                else
                    colour = v;
            } else {
                switch (c) {
                case LetterL:
                    flags |= lsLeft;
                    break;
                case LetterTs:
                    flags |= lsCentre;
                    break;
                case LetterP:
                    flags |= lsRight;
                    break;
                case LetterK:
                    flags |= lsItalic;
                    break;
                case LetterZh:
                    flags |= lsBold;
                    break;
                case LetterCh:
                    flags |= lsUnderline;
                    break;
                case 'Z':
                    flags |= lsStrikeOut;
                    break;
                case 'F':
                    flags |= lsCarry;
                    result = 1;
                    break;
                default:
                    // Not a code letter: the prefix ends here and what was read of it is void.
                    flags = size = 0;
                    colour = 0;
                    stop = true;
                }
            }
            if (stop) break;
            ++Pos;
        }
    }
    // A number at the very end leaves its separator step past the text; the line then starts there.
    Pos = std::min(Pos, Length + 1);
    Lines.LineStyle[n] = flags * 256 + size;
    Lines.LineColour[n] = colour;
    return result;
}

void ApplyLineStyle(ICanvas& Canvas, uint8_t& Align, uint8_t DefaultAlign, const WrapLineTable& Lines, int n,
                    const TCanvasFont& Defaults) {
    Align = DefaultAlign;
    TCanvasFont f = Canvas.Font();
    f.Height = Defaults.Height;
    f.PixelsPerInch = Defaults.PixelsPerInch;
    f.Style = Defaults.Style;
    f.Color = Defaults.Color;
    const int size = Lines.LineStyle[n] % 256;
    const int flags = Lines.LineStyle[n] / 256;
    if (Lines.LineColour[n] != 0) f.Color = Lines.LineColour[n];
    if (size != 0) f.SetSize(size);
    if (flags & lsLeft)
        Align = 0;
    else if (flags & lsCentre)
        Align = 1;
    else if (flags & lsRight)
        Align = 2;
    if (flags & (lsStrikeOut | lsUnderline | lsBold | lsItalic)) {
        TFontStyles s;
        if (flags & lsStrikeOut) s << fsStrikeOut;
        if (flags & lsUnderline) s << fsUnderline;
        if (flags & lsBold) s << fsBold;
        if (flags & lsItalic) s << fsItalic;
        f.Style = s;
    }
    Canvas.SetFont(f);
}
