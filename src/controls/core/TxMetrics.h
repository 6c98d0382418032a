#pragma once

#include <cstdint>

#include "draw/GraphicsTypes.h"

// What the formatted-text parser needs of fonts and colours: the appearance's sizes, faces and colour
// table, and the metrics of a font. The fonts/colours object with a device context stands behind it
// on Windows; tests and fuzzing use fixed metrics.

struct TxABC {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
};

// The metrics of one font for the character codes 0-255.
struct TxFontMetrics {
    int32_t tmHeight = 0;
    int32_t tmDescent = 0;
    TxABC CharABC[256];
    int32_t CharWidth[256] = {};
};

class ITxMetrics {
public:
    virtual ~ITxMetrics() = default;
    // The point size of font number Font (0-3) at relative size RelSize (0-3).
    virtual int PointSize(int Font, int RelSize) = 0;
    // Fonts A and B share a face name.
    virtual bool SameFace(int FontA, int FontB) = 0;
    // The first index of the colour table that holds Colour, or -1.
    virtual int ColourIndex(TColor Colour) = 0;
    // Selects font number Font at Size points, italic (Style bit 0) and bold (bit 1), and measures it.
    virtual void Measure(int Font, int Size, int Style, TxFontMetrics& Out) = 0;
};
