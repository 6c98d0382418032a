#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/Lang.h"
#include "controls/TxFmtParm.h"
#include "controls/core/TxLines.h"
#include "ui/CustomControl.h"

// Indexes of the texts: 0-4 name a piece in the current language, 5-9 the Russian texts and 10-14
// the Ukrainian ones.
enum ENZTextIndex {
    nzt_Text1R = 5,
    nzt_Text2R,
    nzt_Text3R,
    nzt_Text4R,
    nzt_Text5R,
    nzt_Text1U,
    nzt_Text2U,
    nzt_Text3U,
    nzt_Text4U,
    nzt_Text5U
};

// Up to five pieces of formatted text one below the other, each in a Russian and a Ukrainian variant
// and with its own default format; wrapped into lines, or one line each ending in "..." when too
// long; optionally as high as its text, with an etched border.
class TNZText : public TCustomControl {
public:
    static constexpr int PieceCount = 5;

    explicit TNZText(TComponent* AOwner);
    ~TNZText() override;

    // The text of a property index (see ENZTextIndex).
    const std::string& Texts(int Index) const;
    // Stores the text and lays its piece out again.
    void SetTexts(int Index, const std::string& Value);

    TxFmtParm& Fmt(int Index) { return *fmts_.at(static_cast<size_t>(Index)); }
    TxFmtParm& Fmt1() { return Fmt(0); }
    TxFmtParm& Fmt2() { return Fmt(1); }
    TxFmtParm& Fmt3() { return Fmt(2); }
    TxFmtParm& Fmt4() { return Fmt(3); }
    TxFmtParm& Fmt5() { return Fmt(4); }
    // Takes the alignment and format word of Value into the owned format and lays the piece out.
    void SetFmt(int Index, const TxFmtParm& Value);

    ELang Lang() const { return lang_; }
    // Anything but elg_Ukr shows the Russian texts.
    void SetLang(ELang Value);
    bool Border() const { return border_; }
    void SetBorder(bool Value);
    bool MultyLine() const { return multyLine_; }
    void SetMultyLine(bool Value);
    // A click toggles MultyLine (OnClick is still told of it).
    bool ClickChgMultyLine = false;

    // Lays out one piece (0-4) or, with -1, all of them; with the alignment top or bottom the
    // control then takes the height of its text.
    void Layout(int Piece);
    // The laid-out lines of a piece in the current language.
    const TxLayout& Layouts(int Piece) const { return layouts_.at(static_cast<size_t>(Piece)); }
    // Selects the font and colour of a format word into the canvas; the vertical shift of its script.
    int SelectFormat(uint16_t Word);

    void Click() override;

protected:
    void Paint() override;
    void Resize() override;
    void InitWindow() override;
    void ColorChanged() override;

private:
    // The texts of the current language, joined, as the window's text that a reader of the window
    // finds.
    void ShowTextsAsCaption();

    std::array<std::string, 2 * PieceCount> texts_;
    std::array<std::unique_ptr<TxFmtParm>, PieceCount> fmts_;
    std::array<TxLayout, PieceCount> layouts_;
    ELang lang_;
    bool border_ = false;
    bool multyLine_ = true;
};
