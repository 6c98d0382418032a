#include <algorithm>

#include "controls/core/CanvasFontGuard.h"
#include "controls/core/TextLayout.h"

namespace {

// The probes, as cp1251 bytes: the height of a line is that of "ЙQЩ", the smallest width that of "Ж".
const std::string HeightProbe = "\xC9Q\xD9";
const std::string WidthProbe = "\xC6";

constexpr char Hash = '#';
constexpr char EndOfText = '\x03';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The font at entry is the default of every line; the guard sets it back on every way out.
class LineFonts {
public:
    explicit LineFonts(ICanvas& Canvas) : canvas_(Canvas), guard_(Canvas) {}

    // Puts line n's font on the canvas and adds its height to the totals.
    void Apply(const WrapLineTable& Lines, int n, int& MaxLineHeight, int& TotalHeight) {
        uint8_t align = 0;
        ApplyLineStyle(canvas_, align, 0, Lines, n, guard_.Saved());
        const int h = canvas_.TextHeight(HeightProbe);
        TotalHeight += h;
        MaxLineHeight = std::max(MaxLineHeight, h);
    }

private:
    ICanvas& canvas_;
    TCanvasFontGuard guard_;
};

// A line without a prefix takes the style of the line before while an F prefix carries on.
class StyleCarry {
public:
    void Line(int Parsed, WrapLineTable& Lines, int n) {
        if (Parsed == 1)
            on_ = true;
        else if (Parsed == 2)
            on_ = false;
        else if (on_ && n > 0) {
            Lines.LineStyle[n] = Lines.LineStyle[n - 1];
            Lines.LineColour[n] = Lines.LineColour[n - 1];
        }
    }

private:
    bool on_ = false;
};

struct TextView {
    const std::string& Text;
    int Length;
    char At(int p) const { return p >= 1 && p <= Length ? Text[p - 1] : '\0'; }
    // The width of the k characters from i.
    int Width(ICanvas& Canvas, int i, int k) const { return Canvas.TextWidth(Text.substr(i - 1, k)); }
};

void StoreLine(WrapLineTable& Lines, int n, int i, int e, int Length) {
    Lines.LineStart[n] = i;
    Lines.LineLen[n] = std::max(0, std::min(e, Length + 1) - i);
}

} // namespace

int WrapTextByWordsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines) {
    MaxLineHeight = 0;
    TotalHeight = 0;
    if (Text.empty() || Width < Canvas.TextWidth(WidthProbe)) return 1;
    const TextView t{Text, static_cast<int>(Text.size())};
    const int L = t.Length;
    const char brk = HashBreak ? Hash : EndOfText;
    LineFonts fonts(Canvas);
    StyleCarry carry;
    int i = 1;
    int n = 0;
    for (;;) {
        while (i < L && t.At(i) == Hash) ++i;
        carry.Line(ParseLineStyle(Text, i, L, Lines, n), Lines, n);
        fonts.Apply(Lines, n, MaxLineHeight, TotalHeight);

        int k = 1, w = 0, lastBlank = 0, lastComma = 0, forced = 0;
        for (; i + k - 1 <= L; ++k) {
            w = t.Width(Canvas, i, k);
            if (w >= Width) break;
            const int p = i + k - 1;
            const char c = t.At(p);
            if (c == ' ') {
                lastBlank = p;
            } else if (c == ',') {
                if (p == 1 || p == L || !(IsDigit(t.At(p - 1)) && IsDigit(t.At(p + 1)))) lastComma = p;
            } else if (k > 1 && c == brk) {
                if (KeepBreakChar) ++k;
                forced = i + k - 1;
                break;
            }
            if (k > 1 && c == EndOfText) {
                forced = p;
                break;
            }
        }

        int e;
        if (w < Width && !forced)
            e = L + 1;
        else if (w == Width && k == L)
            e = i + k;
        else if (forced)
            e = forced;
        else if (lastBlank || lastComma)
            e = std::max(lastBlank, lastComma) + 1;
        else
            e = t.At(i + k - 1) == brk ? i + k - 1 : i + k;
        if (e == L && w > Width) e = L - 1;
        // A line always takes at least one character, so that the text moves on.
        if (i <= L) e = std::max(e, i + 1);

        StoreLine(Lines, n, i, e, L);
        ++n;
        if (n == MaxWrapLines) return n;
        if (e > L || (e == L && t.At(L) == Hash)) return n;
        i = e;
    }
}

int WrapTextByWords(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool KeepBreakChar, WrapLineTable& Lines) {
    return WrapTextByWordsEx(Text, Width, Canvas, MaxLineHeight, TotalHeight, true, KeepBreakChar, Lines);
}

int WrapTextByCharsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines) {
    MaxLineHeight = 0;
    TotalHeight = 0;
    if (Text.empty() || Width < Canvas.TextWidth(WidthProbe)) return 1;
    const TextView t{Text, static_cast<int>(Text.size())};
    const int L = t.Length;
    const char brk = HashBreak ? Hash : EndOfText;
    LineFonts fonts(Canvas);
    StyleCarry carry;
    int i = 1;
    int n = 0;
    for (;;) {
        if (t.At(i) == Hash) ++i;
        carry.Line(ParseLineStyle(Text, i, L, Lines, n), Lines, n);
        fonts.Apply(Lines, n, MaxLineHeight, TotalHeight);

        int k = 1;
        bool stopped = false;
        for (; i + k - 1 <= L; ++k) {
            if (t.Width(Canvas, i, k) >= Width) {
                stopped = true;
                break;
            }
            const char c = t.At(i + k - 1);
            if (k > 1 && ((c == brk && !KeepBreakChar) || c == EndOfText)) {
                stopped = true;
                break;
            }
        }
        int e = stopped ? i + k - 1 : L + 1;
        // A character wider than the line still takes a line of its own.
        if (i <= L) e = std::max(e, i + 1);

        StoreLine(Lines, n, i, e, L);
        ++n;
        if (n == MaxWrapLines || e > L) return n;
        i = e;
    }
}

int WrapTextByChars(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool KeepBreakChar, WrapLineTable& Lines) {
    return WrapTextByCharsEx(Text, Width, Canvas, MaxLineHeight, TotalHeight, true, KeepBreakChar, Lines);
}

int FitTextToLineEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool HashBreak, bool, uint8_t Mode, WrapLineTable& Lines) {
    if (Text.empty()) return 1;
    MaxLineHeight = 0;
    TotalHeight = 0;
    const TextView t{Text, static_cast<int>(Text.size())};
    const int L = t.Length;
    const char brk = HashBreak ? Hash : EndOfText;
    LineFonts fonts(Canvas);
    int i = t.At(1) == Hash ? 2 : 1;
    ParseLineStyle(Text, i, L, Lines, 0);
    fonts.Apply(Lines, 0, MaxLineHeight, TotalHeight);

    int k = 1, w = 0;
    bool comma = false;
    for (; i + k - 1 <= L; ++k) {
        w = t.Width(Canvas, i, k);
        if (w >= Width) break;
        const char c = t.At(i + k - 1);
        if (c == ',')
            comma = true;
        else if (k > 1 && (c == brk || c == EndOfText))
            break;
    }
    const int e = i + k - 1;
    StoreLine(Lines, 0, i, e, L);
    if (Mode == 1 && w > Width) return -1;
    if (Mode == 2 && w > Width && !comma && t.At(e) != ',') return -1;
    return 1;
}

int FitTextToLine(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                  bool KeepBreakChar, uint8_t Mode, WrapLineTable& Lines) {
    return FitTextToLineEx(Text, Width, Canvas, MaxLineHeight, TotalHeight, true, KeepBreakChar, Mode, Lines);
}
