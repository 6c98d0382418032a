#include <algorithm>

#include "controls/core/CanvasFontGuard.h"
#include "controls/core/TextLayout.h"
#include "rtl/IsDigit.h"

namespace {

// The probes, as cp1251 bytes: the height of a line is that of "ЙQЩ", the smallest width that of "Ж".
const std::string HeightProbe = "\xC9Q\xD9";
const std::string WidthProbe = "\xC6";

constexpr char Hash = '#';
constexpr char EndOfText = '\x03';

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

// Clears the heights; true when there is nothing to wrap, or the width takes no letter.
bool TooNarrow(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight) {
    MaxLineHeight = 0;
    TotalHeight = 0;
    return Text.empty() || Width < Canvas.TextWidth(WidthProbe);
}

enum class WrapMode { Words, Chars };

// The line loop both wrap modes share: each line's "#" marks skipped, its style prefix read and its
// font applied, its end found by the mode, the line stored, until the text or the table ends.
class LineWrapper {
public:
    LineWrapper(const std::string& Text, int Width, ICanvas& Canvas, bool HashBreak, bool KeepBreakChar,
                WrapLineTable& Lines)
        : t_{Text, static_cast<int>(Text.size())}, L_(t_.Length), width_(Width), canvas_(Canvas),
          brk_(HashBreak ? Hash : EndOfText), keepBreakChar_(KeepBreakChar), lines_(Lines), fonts_(Canvas) {}

    int Run(WrapMode Mode, int& MaxLineHeight, int& TotalHeight) {
        int i = 1;
        int n = 0;
        for (;;) {
            if (Mode == WrapMode::Words)
                while (i < L_ && t_.At(i) == Hash) ++i;
            else if (t_.At(i) == Hash)
                ++i;
            carry_.Line(ParseLineStyle(t_.Text, i, L_, lines_, n), lines_, n);
            fonts_.Apply(lines_, n, MaxLineHeight, TotalHeight);
            int e = Mode == WrapMode::Words ? WordLineEnd(i) : CharLineEnd(i);
            // A line always takes at least one character, a character wider than the line included,
            // so that the text moves on.
            if (i <= L_) e = std::max(e, i + 1);
            StoreLine(lines_, n, i, e, L_);
            ++n;
            if (n == MaxWrapLines || e > L_) return n;
            if (Mode == WrapMode::Words && e == L_ && t_.At(L_) == Hash) return n;
            i = e;
        }
    }

private:
    // Where the line from i ends by words: after the last blank or comma that fits, at a break.
    int WordLineEnd(int i) const {
        int k = 1, w = 0, lastBlank = 0, lastComma = 0, forced = 0;
        for (; i + k - 1 <= L_; ++k) {
            w = t_.Width(canvas_, i, k);
            if (w >= width_) break;
            const int p = i + k - 1;
            const char c = t_.At(p);
            if (c == ' ') {
                lastBlank = p;
            } else if (c == ',') {
                if (p == 1 || p == L_ || !(IsDigit(t_.At(p - 1)) && IsDigit(t_.At(p + 1)))) lastComma = p;
            } else if (k > 1 && c == brk_) {
                if (keepBreakChar_) ++k;
                forced = i + k - 1;
                break;
            }
            if (k > 1 && c == EndOfText) {
                forced = p;
                break;
            }
        }
        int e;
        if (w < width_ && !forced)
            e = L_ + 1;
        else if (w == width_ && k == L_)
            e = i + k;
        else if (forced)
            e = forced;
        else if (lastBlank || lastComma)
            e = std::max(lastBlank, lastComma) + 1;
        else
            e = t_.At(i + k - 1) == brk_ ? i + k - 1 : i + k;
        if (e == L_ && w > width_) e = L_ - 1;
        return e;
    }

    // Where the line from i ends by characters: before the first that does not fit, at a break.
    int CharLineEnd(int i) const {
        for (int k = 1; i + k - 1 <= L_; ++k) {
            if (t_.Width(canvas_, i, k) >= width_) return i + k - 1;
            const char c = t_.At(i + k - 1);
            if (k > 1 && ((c == brk_ && !keepBreakChar_) || c == EndOfText)) return i + k - 1;
        }
        return L_ + 1;
    }

    const TextView t_;
    const int L_;
    const int width_;
    ICanvas& canvas_;
    const char brk_;
    const bool keepBreakChar_;
    WrapLineTable& lines_;
    LineFonts fonts_;
    StyleCarry carry_;
};

} // namespace

int WrapTextByWordsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines) {
    if (TooNarrow(Text, Width, Canvas, MaxLineHeight, TotalHeight)) return 1;
    return LineWrapper(Text, Width, Canvas, HashBreak, KeepBreakChar, Lines)
        .Run(WrapMode::Words, MaxLineHeight, TotalHeight);
}

int WrapTextByWords(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight, int& TotalHeight,
                    bool KeepBreakChar, WrapLineTable& Lines) {
    return WrapTextByWordsEx(Text, Width, Canvas, MaxLineHeight, TotalHeight, true, KeepBreakChar, Lines);
}

int WrapTextByCharsEx(const std::string& Text, int Width, ICanvas& Canvas, int& MaxLineHeight,
                      int& TotalHeight, bool HashBreak, bool KeepBreakChar, WrapLineTable& Lines) {
    if (TooNarrow(Text, Width, Canvas, MaxLineHeight, TotalHeight)) return 1;
    return LineWrapper(Text, Width, Canvas, HashBreak, KeepBreakChar, Lines)
        .Run(WrapMode::Chars, MaxLineHeight, TotalHeight);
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
