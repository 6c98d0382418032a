/*
 * Keeps the program's table of four fonts, their sizes and colours, and turns a format word into a
 * ready font. SetDefaultFonts fills the tables through SetFont, and FontOf reads them each time a
 * word is decoded. The global instance is built during static initialisation, so initialisers in
 * other source files may still find the pointer null.
 */
#include "controls/FntClrData.h"

#include <windows.h>

#include "controls/Scaling.h"

TxS_FntClrData* FntClrData = nullptr;

namespace {

// Owns the program's instance; the global pointer is only its view.
struct FntClrDataOwner {
    // Being a member, this is built before the constructor's body runs, so the pointer published
    // there is already valid.
    std::unique_ptr<TxS_FntClrData> data = std::make_unique<TxS_FntClrData>(true);
    FntClrDataOwner() { FntClrData = data.get(); }
    ~FntClrDataOwner() { FntClrData = nullptr; }
} owner;

} // namespace

// FixedSizes has to be set before the body runs, because SetFont reads it to decide whether to
// scale.
TxS_FntClrData::TxS_FntClrData(bool Scalable) : FixedSizes(Scalable ? 0 : 255) {
    SetDefaultFonts();
}

TxS_FntClrData::~TxS_FntClrData() = default;

void TxS_FntClrData::SetDefaultFonts() {
    SetDefaultColours(Colours);
    SetFont(0, "Arial", 11, 10, 9, 8);
    SetFont(1, "Arial", 18, 16, 14, 12);
    SetFont(2, "Times New Roman", 11, 10, 9, 8);
    SetFont(3, "Times New Roman", 18, 16, 14, 12);
    for (uint8_t& f : Flags) f = 0;
    // Must follow the four SetFont calls, since each of them marks the table out of date.
    UpdateSameFace();
}

void TxS_FntClrData::SetFont(int Index, const std::string& Name, int SizeH3, int SizeH2, int SizeH1,
                             int SizeH0) {
    SameFaceValid = 0;
    auto& font = Fonts.at(static_cast<size_t>(Index));
    if (!font) font = std::make_unique<TFont>();
    font->SetName(Name);
    if (FixedSizes != 255 && ScaleNum != ScaleDen) {
        SizeH3 = static_cast<uint8_t>(ScaleFontSize(SizeH3));
        SizeH2 = static_cast<uint8_t>(ScaleFontSize(SizeH2));
        SizeH1 = static_cast<uint8_t>(ScaleFontSize(SizeH1));
        SizeH0 = static_cast<uint8_t>(ScaleFontSize(SizeH0));
    }
    Sizes[Index][erfs_h0] = static_cast<uint8_t>(SizeH0);
    Sizes[Index][erfs_h1] = static_cast<uint8_t>(SizeH1);
    Sizes[Index][erfs_h2] = static_cast<uint8_t>(SizeH2);
    Sizes[Index][erfs_h3] = static_cast<uint8_t>(SizeH3);
    font->SetSize(SizeH0);
}

void TxS_FntClrData::UpdateSameFace() {
    // A font not yet created gives a row of zeros, even against itself.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            SameFace[i][j] =
                Fonts[i] && (i == j || (Fonts[j] && Fonts[j]->Name() == Fonts[i]->Name())) ? 1 : 0;
    SameFaceValid = 1;
}

TFont& TxS_FntClrData::FontOf(uint16_t Word) {
    const TFormatWordParts p = DecodeFormatWord(Word);
    auto& font = Fonts[p.Font];
    if (!font) font = std::make_unique<TFont>();
    // Size, style and colour are all set anew on each call, so nothing lingers from the previous
    // word. Two words with the same font number get the same object, and the second call restyles
    // the first one's font.
    font->SetSize(ScriptFontSize(Sizes[p.Font][p.RelSize], p.Script));
    TFontStyles style;
    if (p.Style & efs_Italic) style << fsItalic;
    if (p.Style & efs_Bold) style << fsBold;
    if (p.Underline) style << fsUnderline;
    if (p.StrikeOut) style << fsStrikeOut;
    font->SetStyle(style);
    font->SetColor(Colours[static_cast<size_t>(p.Colour)]);
    return *font;
}

void SetDefaultColours(TColourTable& Table) {
    static constexpr TColor fixed[] = {0x000000, 0xFFFFFF, 0x0000FF, 0xFF00FF, 0x00A5FF, 0x00FFFF,
                                       0x00FF00, 0xC0DCC0, 0x008000, 0x008080, 0x808000, 0xFFFF00,
                                       0x800080, 0xF0CAA6, 0xFF0000, 0x800000, 0x808080, 0xC0C0C0};
    static constexpr int system[] = {
        COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_CAPTIONTEXT,         COLOR_HIGHLIGHTTEXT,
        COLOR_GRAYTEXT, COLOR_BTNTEXT,    COLOR_INACTIVECAPTIONTEXT, COLOR_INFOTEXT};
    // 18 fixed and 8 system colours fill entries 0 to 25; entries 26 to 31 stay 0.
    Table.fill(0);
    size_t i = 0;
    for (TColor c : fixed) Table[i++] = c;
    for (int s : system) Table[i++] = static_cast<TColor>(GetSysColor(s));
}

int FindColourIndex(const TColourTable& Table, TColor Colour) {
    // Duplicates resolve to the lowest index: a black system colour is found at 0, among the fixed
    // ones.
    for (size_t i = 0; i < Table.size(); ++i)
        if (Table[i] == Colour) return static_cast<int>(i);
    return -1;
}
