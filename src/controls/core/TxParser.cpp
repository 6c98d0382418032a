/*
 * Breaks a marked-up text into lines of positioned items for a pixel width, in one forward pass.
 * Parse reads a byte at a time: printable characters join the current item and move PenX, while
 * commands change Format, which ApplyFormat then carries into the measured font, the item and the
 * line. When a character does not fit, the mode decides between stopping, an ellipsis and a new
 * line, if need be from the state RememberBlank saved. Init must run before Parse, since it resets
 * Lines and measures the base font that the first fit test uses.
 */
#include "controls/core/TxParser.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int Int16Max = 0x7FFF;
constexpr int Int16Min = -0x8000;

bool FitsInt16(int v) {
    return v >= Int16Min && v <= Int16Max;
}

uint16_t ToHeight(int v) {
    return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF));
}

} // namespace

unsigned char TxParser::At(size_t Pos) const {
    // NUL past the end lets the scanning loops stop without a length test; a NUL inside the text
    // ends the layout in the same way.
    return Pos < Text->size() ? static_cast<unsigned char>((*Text)[Pos]) : 0;
}

void TxParser::Init(ITxMetrics& Metrics_, const TxBase* Base_) {
    Base = Base_ ? *Base_ : TxBase{};
    Lines.Init();
    Lines.Result.VAlign = Base.VAlign;
    Appearance = &Metrics_;
    Select(Base.Format, true);
    // Both words start equal to the one just measured, so ApplyFormat measures again only once the
    // two differ in look.
    Format = AppliedFormat = Base.Format;
    Lines.Item().Format = Base.Format;
    TxLine& line = Lines.Cur();
    line.Height = ToHeight(LineHeight);
    line.Descent = ToHeight(Metrics.tmDescent);
    line.SetAlign(Base.Align);
}

// A script is drawn two thirds as large; a raised one adds a third of the size to the line, and
// where DownscriptExtra asks, a lowered one the room it sinks by.
void TxParser::Select(uint16_t Word, bool DownscriptExtra) {
    // Bits 0-1 of the word hold the style, 4-5 the script, 6-7 the relative size, 8-9 the font and
    // 10-14 the colour.
    const int font = Word >> 8 & 3, script = Word >> 4 & 3;
    const int s = Appearance->PointSize(font, Word >> 6 & 3);
    int size = s, extra = 0;
    if (script == 1) {
        size = 2 * s / 3;
        extra = s / 3;
    } else if (script == 2) {
        // At 10 points a lowered script gets 6 + 1 = 7 and an extra of (10 - 7) + 13 / 6 = 5; a
        // raised one gets 6 and an extra of 3.
        size = 2 * s / 3 + (s < 11 ? 1 : 0);
        if (DownscriptExtra) extra = (s - size) + (s + 3) / 6;
    }
    Appearance->Measure(font, size, Word & 3, Metrics);
    LineHeight = Metrics.tmHeight + extra;
}

bool TxParser::SameFont(uint16_t A, uint16_t B) {
    const int fa = A >> 8 & 3, fb = B >> 8 & 3;
    if ((A & 0xFF) == (B & 0xFF) && fa == fb) return true;
    // Different font numbers or relative sizes can still come out alike, so face and point size
    // are compared; the low six bits, which include style and script, must match. The colour bits
    // are ignored because they do not affect measuring.
    return Appearance->SameFace(fa, fb) &&
           Appearance->PointSize(fa, A >> 6 & 3) == Appearance->PointSize(fb, B >> 6 & 3) &&
           (A & 0x3F) == (B & 0x3F);
}

bool TxParser::ApplyFormat() {
    const bool measured = !SameFont(AppliedFormat, Format);
    if (measured) Select(Format, false);
    AppliedFormat = Format;
    Lines.Item().Format = Format;
    TxLine& line = Lines.Cur();
    line.Height = std::max(line.Height, ToHeight(LineHeight));
    line.Descent = std::max(line.Descent, ToHeight(Metrics.tmDescent));
    return measured;
}

void TxParser::AlignLine() {
    TxLine& line = Lines.Cur();
    // PenX includes the last glyph's C bearing, so adding LastC measures to its visible edge. With
    // Width 100, PenX 61 and LastC 1, free is 40: centring shifts by 20, right alignment by 40.
    const int free = Width + LastC - PenX;
    const int shift = line.Align() == 1 ? free / 2 : line.Align() == 2 ? free : 0;
    if (shift == 0) return;
    for (int n = 0; n < line.ItemCount(); ++n) {
        TxItem& item = line.Items[static_cast<size_t>(n)];
        // An ellipsis (Start -1) is already placed against the right edge and must not move with
        // the text.
        if (item.Start != -1) item.X = static_cast<int16_t>(std::clamp(item.X + shift, Int16Min, Int16Max));
    }
}

void TxParser::BreakLine(bool KeepEmpty) {
    Lines.CommitItem(false, true);
    // Needs PenX and LastC of the finished line, so they are reset only afterwards.
    AlignLine();
    Lines.CommitLine(KeepEmpty, false);
    PenX = 0;
    LastC = 0;
    ResetBreak();
    ApplyFormat();
    Lines.Cur().SetAlign(Base.Align);
}

void TxParser::RememberBlank(size_t Pos) {
    // Runs before the blank is placed, so going back to this state drops the blank as well as what
    // followed it. The item is copied because it keeps changing as characters are added.
    blankPos_ = Pos;
    blankPenX_ = PenX;
    blankItemCount_ = Lines.Cur().ItemCount();
    blankItem_ = Lines.Item();
}

void TxParser::CutBackToBlank() {
    TxLine& line = Lines.Cur();
    line.Items.resize(static_cast<size_t>(blankItemCount_));
    line.Items.push_back(blankItem_);
    // The item count lies in the bits of Word that TxMaxLineItems masks. It has to be put back
    // along with the vector, which holds one entry more than the count: the item in progress.
    line.Word = (line.Word & ~static_cast<uint32_t>(TxMaxLineItems)) | static_cast<uint32_t>(blankItemCount_);
    PenX = blankPenX_;
}

bool TxParser::StartItem(size_t Pos) {
    TxLine& line = Lines.Cur();
    if (line.ItemCount() >= TxMaxLineItems) return false;
    const unsigned char c = At(Pos);
    if (line.ItemCount() == 0) {
        line.SetOffset(0);
        // Taking back the first glyph's A bearing makes its ink begin at 0: with A = 2 the pen
        // starts at -2.
        FirstA = Metrics.CharABC[c].A;
        PenX = -FirstA;
    }
    if (!FitsInt16(PenX)) return false;
    TxItem& item = Lines.Item();
    ItemX = PenX;
    item.X = static_cast<int16_t>(PenX);
    item.Start = static_cast<int16_t>(Pos);
    return true;
}

void TxParser::PlaceStarted(size_t& Pos) {
    const unsigned char c = At(Pos);
    ++Lines.Item().Count;
    PenX += Advance(c);
    ++Pos;
}

bool TxParser::Parse(const std::string& Text_, int Width_, int Mode) {
    Text = &Text_;
    // Item positions are 16-bit: a wider layout could not be recorded.
    Width = std::clamp(Width_, 0, Int16Max);
    PenX = 0;
    LastC = 0;
    KeepEmptyLine = 0;
    failed_ = false;
    ResetBreak();
    bool block = false;
    size_t pos = 0;
    for (;;) {
        const unsigned char c = At(pos);
        // A character past the 16-bit start of an item ends the layout as the text's end would.
        if (c == 0 || pos > static_cast<size_t>(Int16Max)) break;
        if (c == TxLineEnd) {
            // Read before BreakLine commits the line, so the first '#' of a text clears
            // KeepEmptyLine when no line precedes it and a later one sets it.
            const bool linesBefore = Lines.Result.Count > 0;
            BreakLine(true);
            KeepEmptyLine = linesBefore ? 1 : 0;
            ++pos;
            continue;
        }
        // Inside a block characters are read as commands and not drawn. The line end is tested
        // above, so a line can end while the block stays open.
        if (block) {
            if (c == 'f') {
                ++pos;
                if (ParseFraction(pos)) break;
            } else if (c == static_cast<unsigned char>(TxBlockEnd)) {
                Lines.CommitItem(false, false);
                ApplyFormat();
                block = false;
                ++pos;
            } else if (DoCommand(pos)) {
                failed_ = true;
                break;
            }
            continue;
        }
        if (c == static_cast<unsigned char>(TxEscape)) {
            ++pos;
            if (At(pos) == 'f') {
                ++pos;
                if (ParseFraction(pos)) break;
                continue;
            }
            // Closed before the command runs, so that text already placed keeps its old format.
            Lines.CommitItem(false, false);
            if (DoCommand(pos)) {
                failed_ = true;
                break;
            }
            ApplyFormat();
            continue;
        }
        if (c == static_cast<unsigned char>(TxBlockStart)) {
            block = true;
            ++pos;
            continue;
        }
        if (c < 0x20) {
            Lines.CommitItem(false, false);
            ApplyFormat();
            while (At(pos) != 0 && At(pos) < 0x20) ++pos;
            continue;
        }
        if (c == ' ') RememberBlank(pos);
        // Alignment counts the C bearing of the last character tested, placed or not: a line that
        // ended because a glyph did not fit keeps that glyph's bearing, also when cut back to a blank.
        LastC = Metrics.CharABC[c].C;
        const bool started = Lines.Item().Count > 0 || StartItem(pos);
        // The C bearing may hang over the edge: at PenX 93 a glyph with advance 8 and C 1 still
        // fits a Width of 100, as 93 + 8 - 1 = 100.
        if (started && PenX + Advance(c) - Metrics.CharABC[c].C <= Width) {
            PlaceStarted(pos);
            continue;
        }
        // The character does not fit (or its line can record no more items).
        if (Mode == txCutAtBlank) {
            // Without a blank on the line the cut stays at this character.
            if (started && blankPos_ != npos) CutBackToBlank();
            break;
        }
        if (Mode == txCutAtChar) break;
        if (Mode == txEllipsis) {
            Lines.CommitItem(false, false);
            TxItem& mark = Lines.Item();
            const TxABC& dot = Metrics.CharABC[static_cast<unsigned char>('.')];
            // With Width 100 and a dot 3 pixels wide the mark starts at 100 - 9 = 91.
            mark.X =
                static_cast<int16_t>(std::clamp(Width - 3 * (dot.A + dot.B + dot.C), Int16Min, Int16Max));
            mark.Start = -1;
            mark.Count = 3;
            mark.Format = Format;
            Lines.CommitItem(true, false);
            break;
        }
        // A blank that does not fit needs no cutting back: the line ends before it and the blanks
        // after it are skipped below. Otherwise the word begun after the last blank is dropped and
        // read again on the next line.
        if (Mode == txWrapWords && started && blankPos_ != npos && c != ' ') {
            const size_t resume = blankPos_ + 1;
            CutBackToBlank();
            BreakLine(KeepEmptyLine != 0);
            KeepEmptyLine = 0;
            pos = resume;
            continue;
        }
        BreakLine(KeepEmptyLine != 0);
        KeepEmptyLine = 0;
        if (c == ' ') {
            while (At(pos) != 0 && At(pos) <= 0x20) ++pos;
            continue;
        }
        // The first character of a line is placed whatever its width, so every line takes one.
        LastC = Metrics.CharABC[c].C;
        if (!StartItem(pos)) break;
        PlaceStarted(pos);
    }
    Lines.CommitItem(false, true);
    AlignLine();
    Lines.CommitLine(KeepEmptyLine != 0, true);
    return failed_;
}
