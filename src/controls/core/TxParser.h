#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/core/TxLines.h"
#include "controls/core/TxMetrics.h"

// Lays out a formatted text (cp1251 with its markup of fonts, styles, colours, scripts, alignment,
// offsets and fractions) for a pixel width, measuring every glyph in the font of its format word.
// One parser per layout: Init, Parse, GetResult.

// The defaults of a text; zeros when the user gives none.
struct TxBase {
    // 0 left, 1 centre, 2 right, 3 justify.
    uint8_t Align = 0;
    uint8_t VAlign = 0;
    uint16_t Format = 0;
    int16_t Offset = 0;
};

// Layout modes of Parse.
constexpr int txWrapWords = 1;  // word wrapping
constexpr int txCutAtBlank = 2; // one line, cut at the last blank that fits
constexpr int txCutAtChar = 3;  // one line, cut at the character that does not fit
constexpr int txEllipsis = 4;   // one line, ending in "..." when the text does not fit
// Any other mode wraps at the character that does not fit.

// The markup's special bytes.
constexpr char TxLineEnd = '#';
constexpr char TxEscape = '\xA6';
constexpr char TxBlockStart = '\x95';
constexpr char TxBlockEnd = '\x86';

class TxParser {
public:
    // Selects and measures the base font; Base null: all defaults zero.
    void Init(ITxMetrics& Metrics, const TxBase* Base);
    // True when an invalid command or an unfinished fraction stopped the layout; the lines before it
    // are kept.
    bool Parse(const std::string& Text, int Width, int Mode);
    TxLayout GetResult() { return std::move(Lines.Result); }

    // Selects and measures the font of Format when it renders differently from AppliedFormat; true
    // when it did. The current item and line take Format either way.
    bool ApplyFormat();
    bool SameFont(uint16_t A, uint16_t B);
    // The command at Pos (moving Pos past what it consumed); true when it is invalid.
    bool DoCommand(size_t& Pos);
    bool ColourByName(size_t& Pos);
    // Name matches the text at Pos from its second character on; Pos moves past it on a match.
    bool MatchName(size_t& Pos, const char* Name, size_t Length) const;
    void AlignLine();
    // The fraction whose numerator begins at Pos; true when the layout ends in it (an unfinished
    // fraction or an invalid command in it).
    bool ParseFraction(size_t& Pos);

    TxFontMetrics Metrics;
    int32_t LineHeight = 0;
    int32_t PenX = 0;
    int32_t Width = 0;
    int32_t LastC = 0;
    int32_t FirstA = 0;
    int32_t ItemX = 0;
    TxBase Base;
    uint16_t Format = 0;
    uint16_t AppliedFormat = 0;
    const std::string* Text = nullptr;
    ITxMetrics* Appearance = nullptr;
    TxLines Lines;
    uint8_t KeepEmptyLine = 0;

private:
    // A numerator or denominator: its characters' positions (commands may lie between them) and, once
    // laid out, its widest line, whether it took more than one line, and its lines.
    struct Row {
        std::vector<int16_t> Positions;
        int Width = 0;
        bool Cut = false;
        int FirstLine = 0;
        int EndLine = 0;
    };

    // The character at Pos, NUL past the end.
    unsigned char At(size_t Pos) const;
    void Select(uint16_t Word, bool DownscriptExtra);
    void RememberBlank(size_t Pos);
    void SetStyle(int Style) { Format = static_cast<uint16_t>((Format & ~3u) | (Style & 3)); }
    int AppliedStyle() const { return AppliedFormat & 3; }
    // Ends the current line and begins the next with the base alignment.
    void BreakLine(bool KeepEmpty);
    void ResetBreak() { blankPos_ = npos; }
    // The line back to its state at the last blank.
    void CutBackToBlank();
    // Begins the current item with the character at Pos; false when the line can take no more items
    // or the position does not fit an item.
    bool StartItem(size_t Pos);
    // Adds the character at Pos to the started item and moves past it.
    void PlaceStarted(size_t& Pos);
    // Reads a numerator or denominator up to its '#'; false when the layout ends inside it.
    bool ReadRow(size_t& Pos, Row& Out);
    void LayoutFraction(Row& Numerator, Row& Denominator);
    int LayoutFractionRow(Row& Part);
    void SetColour(int Index) {
        Format = static_cast<uint16_t>((Format & ~(31u << 10)) | (Index & 31) << 10);
    }
    int Advance(unsigned char c) const { return Metrics.CharWidth[c]; }

    static constexpr size_t npos = static_cast<size_t>(-1);
    // The last blank of the line: its position, the pen at it, the line's item count and its current
    // item then.
    size_t blankPos_ = npos;
    int32_t blankPenX_ = 0;
    int blankItemCount_ = 0;
    TxItem blankItem_;
    // An invalid command or an unfinished fraction ended the layout.
    bool failed_ = false;
};

// An optional '+' or '-' and decimal digits at Pos (moving Pos past them); 0 without digits.
int ParseSignedInt(const std::string& Text, size_t& Pos);
