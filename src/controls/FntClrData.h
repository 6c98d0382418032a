#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/core/FormatWord.h"
#include "ui/Graphics.h"

using TColourTable = std::array<TColor, 32>;

// The fonts, their four relative sizes and the 32 colours that format words select.
class TxS_FntClrData {
public:
    // Scalable: the sizes follow the interface scale; otherwise they are used as given.
    explicit TxS_FntClrData(bool Scalable);
    ~TxS_FntClrData();
    TxS_FntClrData(const TxS_FntClrData&) = delete;
    TxS_FntClrData& operator=(const TxS_FntClrData&) = delete;

    // The default colours and the four default fonts at the current interface scale.
    void SetDefaultFonts();
    // Sizes are passed largest first; each call starts from them, so scaling never compounds.
    void SetFont(int Index, const std::string& Name, int SizeH3, int SizeH2, int SizeH1, int SizeH0);
    void UpdateSameFace();
    // The font of a format word, with its size (a script's reduced), style and colour set; the
    // object is shared, so hold it for one drawing or measuring pass only.
    TFont& FontOf(uint16_t Word);

    // 255: sizes unscaled; 0: sizes scaled to the interface scale.
    uint8_t FixedSizes;
    // SameFace is up to date; SetFont clears it, so readers rebuild it first.
    uint8_t SameFaceValid = 0;
    std::array<std::unique_ptr<TFont>, 4> Fonts;
    // [font number][relative size]: points.
    uint8_t Sizes[4][4] = {};
    // 1 where two fonts share a face name.
    uint8_t SameFace[4][4] = {};
    // Reset by SetDefaultFonts.
    uint8_t Flags[5] = {};
    TColourTable Colours{};
};

// The one instance of the program, made at start and deleted (and set null) at the end.
extern TxS_FntClrData* FntClrData;

// Fills a colour table with the default colours; the system colours are read now.
void SetDefaultColours(TColourTable& Table);
// The first index holding Colour, or -1.
int FindColourIndex(const TColourTable& Table, TColor Colour);
