/*
 * Reads a fraction from the text and lays it out as lines of its own: the numerator's, one for the
 * bar, then the denominator's. ParseFraction closes the running line and collects both rows as
 * text positions before anything is laid out. LayoutFractionRow then places each row against the
 * right edge, and LayoutFraction goes back over the stored lines, because the bar's width and the
 * final x positions depend on both rows.
 */
#include <algorithm>

#include "controls/core/TxParser.h"
#include "rtl/IsDigit.h"

namespace {

bool IsRowChar(unsigned char c) {
    return IsDigit(c) || c == '+' || c == ',' || c == '-' || c == '.';
}

} // namespace

// Collects the positions of the row's characters; anything else must be a command, which takes
// effect on Format at once. True means that the closing mark was found and Pos is behind it.
bool TxParser::ReadRow(size_t& Pos, Row& Out) {
    for (;;) {
        const unsigned char c = At(Pos);
        if (c == TxLineEnd) {
            ++Pos;
            return true;
        }
        // The end of the text before the row's '#' leaves the fraction unfinished.
        if (c == 0) {
            failed_ = true;
            return false;
        }
        // Past the 16-bit start of an item the layout ends, as in running text.
        if (Pos > 0x7FFF) return false;
        if (IsRowChar(c)) {
            Out.Positions.push_back(static_cast<int16_t>(Pos));
            ++Pos;
        } else if (DoCommand(Pos)) {
            failed_ = true;
            return false;
        }
    }
}

// The line before the fraction is committed as it stands: it is not aligned.
bool TxParser::ParseFraction(size_t& Pos) {
    Lines.CommitItem(false, true);
    // CommitLine clears the line's word and the alignment with it, so the value is kept here and
    // given to the line that follows the fraction.
    const int savedAlign = Lines.Cur().Align();
    Lines.CommitLine(KeepEmptyLine != 0, false);
    KeepEmptyLine = 0;
    PenX = 0;
    LastC = 0;
    ResetBreak();
    ApplyFormat();
    Lines.Cur().SetAlign(Base.Align);
    const uint16_t saved = Format;
    Format = static_cast<uint16_t>((Format & ~0x30u) | TxFractionBit);
    Row numerator, denominator;
    if (!ReadRow(Pos, numerator) || !ReadRow(Pos, denominator)) return true;
    // Commands in either row may have changed Format, and both rows are laid out in the format
    // left at the end, so it is applied before any width is taken.
    ApplyFormat();
    LayoutFraction(numerator, denominator);
    Format = saved;
    ApplyFormat();
    Lines.Cur().SetAlign(savedAlign);
    return false;
}

// Each row line is right-aligned at Width; a row wider than Width goes on over further lines.
int TxParser::LayoutFractionRow(Row& Part) {
    const TxABC& dash = Metrics.CharABC[static_cast<unsigned char>('-')];
    Part.FirstLine = Lines.Result.Count;
    // The height must be set before CommitLine, which adds it to the total.
    const auto beginLine = [this] {
        TxLine& line = Lines.Cur();
        line.Height = static_cast<uint16_t>(std::clamp(LineHeight, 0, 0xFFFF));
        line.Descent = static_cast<uint16_t>(std::clamp(Metrics.tmDescent, 0, 0xFFFF));
        line.SetAlign(2);
    };
    const auto endLine = [this] {
        Lines.CommitItem(false, true);
        Lines.CommitLine(true, false);
    };
    // An empty row is shown by a single mark as wide as a dash without its side spacing. Its item
    // has no characters, so the commit is forced; LayoutFraction replaces the x set here.
    if (Part.Positions.empty()) {
        beginLine();
        TxItem& item = Lines.Item();
        item.Format = Format;
        item.X = static_cast<int16_t>(std::clamp(-dash.A, -0x8000, 0x7FFF));
        Lines.CommitItem(true, true);
        Lines.CommitLine(true, false);
        Part.EndLine = Lines.Result.Count;
        Part.Width = Advance('-') - dash.A - dash.C;
        return Part.Width;
    }
    size_t first = 0;
    while (first < Part.Positions.size()) {
        // The characters that fit on this line (one at least), and their advances.
        size_t end = first;
        int width = 0;
        int items = 0;
        while (end < Part.Positions.size()) {
            const unsigned char c = At(static_cast<size_t>(Part.Positions[end]));
            const bool newItem = end == first || Part.Positions[end] != Part.Positions[end - 1] + 1;
            // The space behind the last character may pass the edge. With Width 100, 90 used, an
            // advance of 12 and a C of 3, the character ends at 99 and still fits. The first
            // character skips the test, so each line takes at least one and the loop ends.
            if (end > first &&
                (width + Advance(c) - Metrics.CharABC[c].C > Width || (newItem && items >= TxMaxLineItems)))
                break;
            items += newItem ? 1 : 0;
            width += Advance(c);
            ++end;
        }
        if (end < Part.Positions.size()) Part.Cut = true;
        Part.Width = std::max(Part.Width, width);
        beginLine();
        const unsigned char last = At(static_cast<size_t>(Part.Positions[end - 1]));
        // Puts the visible end of the last character on the edge: Width 100, a row of 40 and a C
        // of 2 start at 62.
        int x = Width - width + Metrics.CharABC[last].C;
        for (size_t k = first; k < end; ++k) {
            // A gap in the positions means that a command stood between the characters. An item
            // covers one unbroken run of the text, so positions 5, 6, 9 make two items.
            if (k > first && Part.Positions[k] != Part.Positions[k - 1] + 1) Lines.CommitItem(false, false);
            TxItem& item = Lines.Item();
            if (item.Count == 0) {
                item.Format = Format;
                item.X = static_cast<int16_t>(std::clamp(x, -0x8000, 0x7FFF));
                item.Start = Part.Positions[k];
            }
            ++item.Count;
            x += Advance(At(static_cast<size_t>(Part.Positions[k])));
        }
        endLine();
        first = end;
    }
    Part.EndLine = Lines.Result.Count;
    return Part.Width;
}

void TxParser::LayoutFraction(Row& Numerator, Row& Denominator) {
    const int dashAdvance = Advance('-');
    LayoutFractionRow(Numerator);
    // Kept as an index, since the lines added for the denominator can move the list and leave a
    // reference dangling.
    const int barLine = Lines.Result.Count;
    TxLine& line = Lines.Cur();
    // With height 0 the bar's line adds nothing to the layout's total height.
    line.Height = 0;
    line.Descent = static_cast<uint16_t>(std::max(Metrics.tmDescent / 2, 0));
    line.SetAlign(2);
    Lines.Item().Format = Format;
    Lines.Item().Start = -1;
    Lines.CommitItem(true, true);
    Lines.CommitLine(true, false);
    LayoutFractionRow(Denominator);

    const bool emptyRows = Numerator.Positions.empty() && Denominator.Positions.empty();
    const bool cut = Numerator.Cut || Denominator.Cut;
    // The bar is as wide as the wider row plus a dash on each side, unless a row was cut and needs
    // the full width. Rows of 30 and 50 with a dash of 6 give 62; at Width 200 the bar starts at
    // 138.
    int bar = std::max(Numerator.Width, Denominator.Width);
    if (emptyRows) bar *= 3;
    if (!cut) bar += 2 * dashAdvance;
    bar = std::clamp(bar, 0, Width);
    TxItem& barItem = Lines.Result.Lines[static_cast<size_t>(barLine)].Items[0];
    barItem.X = static_cast<int16_t>(Width - bar);
    barItem.Count = static_cast<uint16_t>(bar);

    for (Row* part : {&Numerator, &Denominator}) {
        for (int n = part->FirstLine; n < part->EndLine; ++n) {
            std::vector<TxItem>& items = Lines.Result.Lines[static_cast<size_t>(n)].Items;
            if (part->Positions.empty()) {
                // Centres the mark of an empty row on the bar: with Width 200, a bar of 62 and a
                // mark of 4 it starts at 167, two pixels before the bar's middle at 169.
                items[0].X = static_cast<int16_t>(Width - (bar + part->Width) / 2);
            } else if (!cut && items[0].X > dashAdvance) {
                // Moves the row in from the edge by the bar's overhang. All items of the line
                // shift together, and a line starting too near the left edge stays put so that x
                // remains positive.
                for (TxItem& item : items) item.X = static_cast<int16_t>(item.X - dashAdvance);
            }
        }
    }
}
