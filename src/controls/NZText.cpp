/*
 * Draws a control with five stacked pieces of formatted text and keeps their line layouts in step
 * with the texts, language, border and width. The setters end in Layout, which measures through
 * TxWindowMetrics, runs TxParser and stores a TxLayout for each piece; Paint only draws those
 * results. A layout holds positions into the text rather than the text itself, so a text may not
 * change without a new layout. Layout does nothing before the window handle exists, and InitWindow
 * makes up for that.
 */
#include "controls/NZText.h"

#include <algorithm>

#include "controls/FntClrData.h"
#include "controls/TxFontMetrics.h"
#include "controls/core/TxParser.h"

namespace {

// Only indexes 0-4 depend on Lang. With Lang 1, index 2 gives slot 2 + 5 = 7, the same slot that
// index 12 names directly (12 - 5). An index outside 0-14 gives slot 0.
size_t TextSlot(int Index, ELang Lang) {
    if (Index < 0 || Index >= 3 * TNZText::PieceCount) return 0;
    return static_cast<size_t>(Index < TNZText::PieceCount ? Index + TNZText::PieceCount * Lang
                                                           : Index - TNZText::PieceCount);
}

} // namespace

TNZText::TNZText(TComponent* AOwner) : TCustomControl(AOwner), lang_(InterfaceLang) {
    // Each format reports its own piece number, so changing it lays out that piece alone. The
    // callback keeps this, which holds because the control owns the formats.
    for (int k = 0; k < PieceCount; ++k)
        fmts_[static_cast<size_t>(k)] =
            std::make_unique<TxFmtParm>(static_cast<uint8_t>(k), [this](int Piece) { Layout(Piece); });
    SetBounds(20, 20, 50, 50);
}

TNZText::~TNZText() {
    for (TxLayout& l : layouts_) TxLines::Free(l);
}

const std::string& TNZText::Texts(int Index) const {
    return texts_[TextSlot(Index, lang_)];
}

void TNZText::SetTexts(int Index, const std::string& Value) {
    texts_[TextSlot(Index, lang_)] = Value;
    // The remainder turns a text index into its piece: 12 is piece 2. The piece is laid out from
    // the current language even if the stored text belongs to the other one.
    Layout(Index % PieceCount);
}

void TNZText::SetFmt(int Index, const TxFmtParm& Value) {
    TxFmtParm& f = Fmt(Index);
    f.SetDFM_Data(Value.DFM_Data());
    // SetDFM_Data tells nobody while SetHor does, so setting the alignment last gives a single
    // layout that sees both new values.
    f.SetHor(Value.Hor());
}

void TNZText::SetLang(ELang Value) {
    // TextSlot computes with lang_, so a value from elg_End upwards is replaced by elg_Rus.
    lang_ = Value < elg_End ? Value : elg_Rus;
    Layout(-1);
    Invalidate();
}

void TNZText::SetBorder(bool Value) {
    border_ = Value;
    Layout(-1);
}

void TNZText::SetMultyLine(bool Value) {
    multyLine_ = Value;
    Layout(-1);
}

void TNZText::Click() {
    // Toggled before the inherited Click, so a click handler finds the new mode already laid out.
    if (ClickChgMultyLine) SetMultyLine(!multyLine_);
    TCustomControl::Click();
}

void TNZText::Resize() {
    TCustomControl::Resize();
    Layout(-1);
}

// Texts and formats given before the window existed are laid out once it does.
void TNZText::InitWindow() {
    TCustomControl::InitWindow();
    Layout(-1);
}

void TNZText::ColorChanged() {
    TCustomControl::ColorChanged();
    if (HandleAllocated()) Repaint();
}

void TNZText::ShowTextsAsCaption() {
    std::string joined;
    for (int k = 0; k < PieceCount; ++k) {
        const std::string& t = Texts(k);
        if (t.empty()) continue;
        if (!joined.empty()) joined += '\n';
        joined += t;
    }
    // Set only on a real change, so a new layout of unchanged texts leaves the window text alone.
    // Empty pieces add no blank line: "A", "" and "B" give "A\nB".
    if (joined != Text()) SetText(joined);
}

void TNZText::Layout(int Piece) {
    if (!HandleAllocated()) return;
    const bool followText = Align() == alTop || Align() == alBottom;
    // Paint starts 2 pixels in when there is a border, so taking off 5 leaves 3 at the right.
    const int width = ClientWidth() - (border_ ? 5 : 0);
    const int mode = multyLine_ ? txWrapWords : txEllipsis;
    TxBase base;
    base.VAlign = 2;
    base.Offset = 0;
    {
        // The inner block ends the life of metrics, and with it the hold on the device context,
        // before the control is resized and redrawn.
        TxWindowMetrics metrics(Handle(), *FntClrData);
        for (int k = 0; k < PieceCount; ++k) {
            if (Piece >= 0 && k != Piece) continue;
            TxLayout& layout = layouts_[static_cast<size_t>(k)];
            TxLines::Free(layout);
            const TxFmtParm& f = *fmts_[static_cast<size_t>(k)];
            base.Align = f.Hor();
            base.Format = f.DFM_Data();
            TxParser parser;
            parser.Init(metrics, &base);
            // An invalid command ends the piece; what came before it is shown.
            parser.Parse(Texts(k), width, mode);
            layout = parser.GetResult();
        }
    }
    ShowTextsAsCaption();
    if (followText) {
        int total = 0;
        // Sums all five layouts even if one was renewed, as the others keep their last result.
        // Heights 16 and 32 with a border give 51; no text at all gives 5, or 8 with a border.
        for (const TxLayout& l : layouts_) total += l.TotalHeight;
        total = std::max(total, 5) + (border_ ? 3 : 0);
        SetHeight(total);
    }
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_FRAME);
}

int TNZText::SelectFormat(uint16_t Word) {
    Canvas().Font().Assign(FntClrData->FontOf(Word));
    const int s = FntClrData->Sizes[Word >> 8 & 3][Word >> 6 & 3];
    const int script = Word >> 4 & 3;
    const int size = ScriptFontSize(s, script);
    if (script == efsc_Upscript) return -size;
    // A positive shift moves down. If s is 12 and the script size 8, a downscript moves by 4 + 11
    // / 6 = 5 and an upscript by -8.
    if (script == efsc_Downscript) return (s - size) + (size + 3) / 6;
    return 0;
}

void TNZText::Paint() {
    TCanvas& canvas = Canvas();
    const TColor background = canvas.Brush().Color();
    canvas.Brush().SetStyle(bsClear);
    SetTextAlign(canvas.Handle(), TA_BASELINE);
    const int x0 = border_ ? 2 : 0;
    int y = border_ ? 1 : 0;
    for (int k = 0; k < PieceCount; ++k) {
        const std::string& text = Texts(k);
        if (text.empty()) continue;
        for (const TxLine& line : layouts_[static_cast<size_t>(k)].Lines) {
            // y becomes the bottom of the line first, and baselines are counted up from it: from y
            // = 1, a height of 16 and a descent of 4 put the baseline at 13.
            y += line.Height;
            for (int n = 0; n < line.ItemCount(); ++n) {
                const TxItem& item = line.Items[static_cast<size_t>(n)];
                const int x = x0 + item.X + line.Offset();
                const int baseline = y - line.Descent + SelectFormat(item.Format);
                // A layout always matches its text; the bound only guards a text changed without one.
                const auto run = [&] {
                    const size_t start =
                        std::min(static_cast<size_t>(std::max<int>(item.Start, 0)), text.size());
                    return text.substr(start, item.Count);
                };
                if (item.Format & TxFractionBit) {
                    // In a fraction item, Start -1 means the bar, with Count as its length in
                    // pixels. Without the fraction bit the same Start means the ellipsis.
                    if (item.Start == -1) {
                        canvas.MoveTo(x, y - line.Descent);
                        canvas.LineTo(x + item.Count, y - line.Descent);
                    } else {
                        DrawAtAdvances(canvas.Handle(), x, baseline,
                                       item.Count == 0 ? std::string("-") : run());
                    }
                } else if (item.Start == -1) {
                    // The ellipsis covers the text under it.
                    canvas.Brush().SetColor(background);
                    canvas.Brush().SetStyle(bsSolid);
                    DrawAtAdvances(canvas.Handle(), x, baseline, "...");
                    canvas.Brush().SetStyle(bsClear);
                } else if (item.Count != 0) {
                    DrawAtAdvances(canvas.Handle(), x, baseline, run());
                }
            }
        }
    }
    if (border_) {
        RECT r = ClientRect();
        DrawEdge(canvas.Handle(), &r, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    }
}
