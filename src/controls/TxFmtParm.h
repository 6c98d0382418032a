#pragma once

#include <cstdint>
#include <functional>

#include "controls/core/FormatWord.h"

// Line alignment of a piece of formatted text.
enum eHAlign : uint8_t { eha_Left = 0, eha_Center = 1, eha_Right = 2, eha_Justify = 3 };

// The default format of one piece of a formatted-text control: its line alignment and its format
// word, with the word's fields as properties of their own.
class TxFmtParm {
public:
    using TChangeEvent = std::function<void(int Index)>;

    TxFmtParm(uint8_t Index, TChangeEvent OnChange);

    uint8_t Index;
    TChangeEvent OnChange;

    eHAlign Hor() const { return hor_; }
    void SetHor(eHAlign v);
    eFontStyle Style() const { return static_cast<eFontStyle>(Field(0, 3)); }
    void SetStyle(eFontStyle v) { SetField(0, 3, v); }
    eOneBit Underline() const { return static_cast<eOneBit>(Field(2, 1)); }
    void SetUnderline(eOneBit v) { SetField(2, 1, v); }
    eOneBit Strikeout() const { return static_cast<eOneBit>(Field(3, 1)); }
    void SetStrikeout(eOneBit v) { SetField(3, 1, v); }
    eFontScript Script() const { return static_cast<eFontScript>(Field(4, 3)); }
    void SetScript(eFontScript v) { SetField(4, 3, v); }
    eRelFontSize RSize() const { return static_cast<eRelFontSize>(Field(6, 3)); }
    void SetRSize(eRelFontSize v) { SetField(6, 3, v); }
    eFontNum FontN() const { return static_cast<eFontNum>(Field(8, 3)); }
    void SetFontN(eFontNum v) { SetField(8, 3, v); }
    exclrtbl32 Color() const { return static_cast<exclrtbl32>(Field(10, 31)); }
    void SetColor(exclrtbl32 v) { SetField(10, 31, v); }
    uint16_t DFM_Data() const { return dfmData_; }
    // Stores the word as it is, telling nobody: the path of a stored format.
    void SetDFM_Data(uint16_t v) { dfmData_ = v; }

    // Tells the owner that the format changed.
    void Changed();

private:
    int Field(int Shift, int Mask) const { return dfmData_ >> Shift & Mask; }
    void SetField(int Shift, int Mask, int Value);

    eHAlign hor_ = eha_Left;
    uint16_t dfmData_ = 0;
};
