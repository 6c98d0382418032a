/*
 * Carries out the formatting commands of a text, one per call of DoCommand, by changing the
 * running Format word, the current line or the layout's vertical alignment. Base holds the values
 * that the reset commands and the D forms go back to. The parsing methods return false when a
 * command was carried out and true when it was refused; ReadRow, for one, then fails its fraction.
 * Pos moves as letters are taken, so after a refusal it may stand part-way through the command.
 */
#include <algorithm>
#include <climits>
#include <cstring>

#include "controls/core/FormatWord.h"
#include "controls/core/TxParser.h"
#include "rtl/IsDigit.h"

namespace {

struct NamedColour {
    const char* Name;
    int Colour;
};

// Two-letter codes after 'a', in the order of the colour table.
constexpr const char* ColourCodes[] = {"BK", "WH", "RD", "FC", "OR", "YL", "LM", "MG", "GN", "OV", "TL",
                                       "AQ", "PP", "SB", "BL", "NV", "GR", "SL", "MT", "WT", "CT", "HT",
                                       "GT", "BT", "IC", "IT", "U0", "U1", "U2", "U3", "U4", "U5"};

// Names after 'c'; of two names with a common beginning the longer comes first.
constexpr NamedColour ColourNames[] = {
    {"Aqua", xclt_Aqua},
    {"Black", xclt_Black},
    {"Blue", xclt_Blue},
    {"Btn", xclt_BtnText},
    {"Caption", xclt_CaptionText},
    {"Fuchsia", xclt_Fuchsia},
    {"Green", xclt_Green},
    {"GrayText", xclt_GrayText},
    {"Gray", xclt_Gray},
    {"Highlight", xclt_HighlightText},
    {"InactiveCaption", xclt_InactiveCaptionText},
    {"Info", xclt_InfoText},
    {"Lime", xclt_Lime},
    {"MoneyGreen", xclt_MoneyGreen},
    {"Menu", xclt_MenuText},
    {"Navy", xclt_Navy},
    {"Olive", xclt_Olive},
    {"Orange", xclt_Orange},
    {"Purple", xclt_Purple},
    {"Red", xclt_Red},
    {"Silver", xclt_Silver},
    {"SkyBlue", xclt_SkyBlue},
    {"Teal", xclt_Teal},
    {"White", xclt_White},
    {"Window", xclt_WindowText},
    {"Yellow", xclt_Yellow},
};

// Gives -1 for anything but a hex digit, the 0 that marks the end of the text included, so a
// colour value cut short is refused.
int HexDigit(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

// Leaves Pos behind the sign and the digits. Without digits the result is 0, so a caller can't
// tell a missing number from a written zero.
int ParseSignedInt(const std::string& Text, size_t& Pos) {
    bool negative = false;
    if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) negative = Text[Pos++] == '-';
    long long value = 0;
    // Digits beyond what an int holds keep the value at its limit.
    for (; Pos < Text.size() && IsDigit(Text[Pos]); ++Pos)
        value = std::min<long long>(value * 10 + (Text[Pos] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// Starts at the second character because the caller has already compared the first. Pos moves only
// on a full match, so the next name can be tried from the same place.
bool TxParser::MatchName(size_t& Pos, const char* Name, size_t Length) const {
    for (size_t k = 1; k < Length; ++k)
        if (At(Pos + k) != static_cast<unsigned char>(Name[k])) return false;
    Pos += Length;
    return true;
}

// Format keeps the colour in the five bits from bit 10, which is where D reads the base colour. On
// refusal Pos is still at the first letter of the name.
bool TxParser::ColourByName(size_t& Pos) {
    const unsigned char first = At(Pos);
    if (first == 'D') {
        ++Pos;
        SetColour(Base.Format >> 10 & 31);
        return false;
    }
    // The first match wins, so the order of the table matters: with Gray ahead of GrayText, the
    // letters "Text" would be left over.
    for (const NamedColour& n : ColourNames)
        if (static_cast<unsigned char>(n.Name[0]) == first && MatchName(Pos, n.Name, std::strlen(n.Name))) {
            SetColour(n.Colour);
            return false;
        }
    if (first == 'U' && MatchName(Pos, "User", 4)) {
        const unsigned char d = At(Pos);
        if (d >= '0' && d <= '5') {
            ++Pos;
            SetColour(xclt_User0 + (d - '0'));
            return false;
        }
        // Steps back over "User" when no digit from 0 to 5 follows, so that a refusal leaves Pos
        // where it was.
        Pos -= 4;
    }
    return true;
}

// Format holds the style in bits 0-1, the U and S marks in bits 2 and 3, the script in bits 4-5,
// the h and F values in bits 6-7 and 8-9, and the colour in bits 10-14. Each case must leave the
// other fields as they are, except D, which replaces the whole word.
bool TxParser::DoCommand(size_t& Pos) {
    const unsigned char c = At(Pos);
    const unsigned char p = At(Pos + 1);
    ++Pos;
    const auto setScript = [this](int s) {
        Format = static_cast<uint16_t>((Format & ~0x30u) | (s & 3) << 4);
    };
    const auto setBit = [this](unsigned bit, bool on) {
        Format = static_cast<uint16_t>(on ? Format | bit : Format & ~bit);
    };
    switch (c) {
    case '*':
        setScript(Base.Format >> 4 & 3);
        return false;
    case '=':
        setScript(efsc_None);
        return false;
    case '^':
        setScript(efsc_Upscript);
        return false;
    case '_':
        setScript(efsc_Downscript);
        return false;
    case 'B':
        SetStyle((Format & 3) == efs_Italic ? efs_BoldItalic : efs_Bold);
        return false;
    case 'I':
        SetStyle(AppliedStyle() == efs_Bold ? efs_BoldItalic : efs_Italic);
        return false;
    case 'P':
        SetStyle(efs_BoldItalic);
        return false;
    case 'N':
        SetStyle(efs_Normal);
        return false;
    case 'Y':
        SetStyle(Base.Format & 3);
        return false;
    case 'b':
        SetStyle(AppliedStyle() == efs_BoldItalic ? efs_Italic : efs_Normal);
        return false;
    case 'i':
        SetStyle(AppliedStyle() == efs_BoldItalic ? efs_Bold : efs_Normal);
        return false;
    case 'U':
        setBit(0x4, true);
        return false;
    case 'u':
        setBit(0x4, false);
        return false;
    case 'S':
        setBit(0x8, true);
        return false;
    case 's':
        setBit(0x8, false);
        return false;
    case 'F':
    // Both commands set a two-bit field and differ only in its place. F2 clears bits 8-9 and sets
    // them to 2, which adds 0x200; FD copies the same two bits from the base format.
    case 'h': {
        const unsigned shift = c == 'F' ? 8 : 6;
        int value;
        if (p >= '0' && p <= '3')
            value = p - '0';
        else if (p == 'D')
            value = Base.Format >> shift & 3;
        else
            return true;
        ++Pos;
        Format = static_cast<uint16_t>((Format & ~(3u << shift)) | static_cast<unsigned>(value) << shift);
        return false;
    }
    case 'a': {
        if (p == 0) return true;
        ++Pos;
        // The position in ColourCodes is itself the colour number: "aRD" finds entry 2. The bound
        // must stay equal to the length of that list and within the five colour bits.
        for (int k = 0; k < 32; ++k)
            if (ColourCodes[k][0] == static_cast<char>(p) &&
                ColourCodes[k][1] == static_cast<char>(At(Pos))) {
                ++Pos;
                SetColour(k);
                return false;
            }
        return true;
    }
    case 'c':
        return ColourByName(Pos);
    case 'x': {
        // Six digits are read, the highest first, so "x0000FF" gives 255. Pos stays in front of
        // them until the appearance has a colour index for the value.
        int32_t value = 0;
        for (int k = 0; k < 6; ++k) {
            const int d = HexDigit(At(Pos + static_cast<size_t>(k)));
            if (d < 0) return true;
            value = value << 4 | d;
        }
        const int index = Appearance->ColourIndex(value);
        if (index < 0) return true;
        Pos += 6;
        SetColour(index);
        return false;
    }
    // Y takes back only the style and Z only the alignment; D does both and restores the rest of
    // the format word, but leaves the line's offset and the vertical alignment alone.
    case 'D':
        Format = Base.Format;
        Lines.Cur().SetAlign(Base.Align);
        return false;
    case 'L':
        Lines.Cur().SetAlign(0);
        return false;
    case 'C':
        Lines.Cur().SetAlign(1);
        return false;
    case 'R':
        Lines.Cur().SetAlign(2);
        return false;
    case 'J':
        Lines.Cur().SetAlign(3);
        return false;
    case 'Z':
        Lines.Cur().SetAlign(Base.Align);
        return false;
    case 'V': {
        const char* codes = "BCT";
        // The place of the letter is the value: B 0, C 1, T 2. Zero is kept from strchr because it
        // would match the string's own terminator.
        const char* at = p != 0 ? std::strchr(codes, p) : nullptr;
        if (at)
            Lines.Result.VAlign = static_cast<uint8_t>(at - codes);
        else if (p == 'D')
            Lines.Result.VAlign = Base.VAlign;
        else
            return true;
        ++Pos;
        return false;
    }
    case 'O': {
        int offset;
        // Zero has a branch of its own because ParseSignedInt also returns 0 when there is no
        // number. Just the one digit is taken here, while "O-12" goes through the parser and gives
        // -12.
        if (p == '0') {
            ++Pos;
            offset = 0;
        } else if (p == 'D') {
            ++Pos;
            offset = Base.Offset;
        } else {
            offset = ParseSignedInt(*Text, Pos);
            // The offset is a 16-bit field of the line.
            if (offset == 0 || offset < -0x8000 || offset > 0x7FFF) return true;
        }
        Lines.Cur().SetOffset(static_cast<int16_t>(offset));
        return false;
    }
    default:
        // Gives back the letter taken at the top, so an unknown command leaves Pos unmoved.
        --Pos;
        return true;
    }
}
