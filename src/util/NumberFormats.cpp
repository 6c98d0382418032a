/*
 * Formats a double for columns of limited width and for places where a zero is shown as a mark or
 * as nothing. The width variants format once, look for the comma, and if the text is too long
 * format again from the value with fewer places, so the last digit is not simply chopped off. The
 * pixel variants format first and then put blanks in front.
 */
#include "util/NumberFormats.h"

#include <cmath>
#include <cstdlib>

#include "util/NumberText.h"

namespace {

constexpr int kMaxAlignBlanks = 21;

int Clamped(int places) {
    return places < 0 ? 0 : places;
}

void AlignPx(std::string* result, int widthPx, const TextWidthFn& textWidth) {
    const int textPx = textWidth(*result);
    const int blankPx = textWidth(" ");
    // A blank without width would divide by zero. One pixel stays free: a text of 40 in a width of
    // 100 with blanks of 5 gets 59 / 5 = 11 blanks.
    if (textPx + 1 >= widthPx || blankPx <= 0) return;
    int blanks = (widthPx - textPx - 1) / blankPx;
    if (blanks > kMaxAlignBlanks) blanks = kMaxAlignBlanks;
    result->insert(0, blanks, ' ');
}

} // namespace

int DecimalsForProductMin2(double* value, double factor) {
    // Kept because DecimalsForProduct gets a pointer to the value, and the fallback must round the
    // number as it was given.
    const double given = *value;
    const int n = DecimalsForProduct(value, std::fabs(factor));
    if (n >= 2) return n;
    *value = RoundDec(2, given);
    return 2;
}

void FloatToStrDecCut(int decimals, std::string* result, double value, int width) {
    FloatToStrDec(decimals, result, value);
    const size_t comma = result->find(',');
    if (comma == std::string::npos || static_cast<int>(result->size()) <= width) return;
    // The comma is not counted in the places: at index 3 with width 6 it leaves three. A whole
    // part wider than width is still written in full.
    FloatToStrDec(-Clamped(width - static_cast<int>(comma)), result, value);
}

void FloatToStrDecFit(int decimals, std::string* result, double value, int width) {
    FloatToStrDec(decimals, result, value);
    const size_t comma = result->find(',');
    if (comma != std::string::npos && static_cast<int>(comma) >= width) {
        FloatToStrDec(0, result, value);
        return;
    }
    // One extra character is allowed for the comma. "123,4567" in width 6 has 8 against 7, so four
    // places become three.
    const int room = comma == std::string::npos ? width : width + 1;
    const int excess = static_cast<int>(result->size()) - room;
    if (excess <= 0) return;
    const int places = Clamped(std::abs(decimals) - excess);
    // The sign of decimals is carried over, since a negative count asks for a different format.
    FloatToStrDec(decimals < 0 ? -places : places, result, value);
}

void FloatToStrDecZeroMark(int decimals, std::string* result, double value) {
    // Tests the rounded value, so 0.004 with two decimals gives the mark, whereas
    // FloatToStrDecOrMark tests the value itself and formats it.
    if (std::fabs(RoundDec(decimals, value)) < kZeroThreshold)
        *result = std::string(1, kZeroMark);
    else
        FloatToStrDec(decimals, result, value);
}

void FloatToStrDecOrMark(int decimals, std::string* result, double value) {
    if (std::fabs(value) <= kZeroThreshold)
        *result = std::string(1, kZeroMark);
    else
        FloatToStrDec(decimals, result, value);
}

void FloatToStrDecFitMark(int decimals, std::string* result, double value, int width) {
    if (std::fabs(value) <= kZeroThreshold)
        *result = std::string(1, kZeroMark);
    else
        FloatToStrDecFit(decimals, result, value, width);
}

void FloatToStrDecOrEmpty(int decimals, std::string* result, double value) {
    if (std::fabs(value) <= kZeroThreshold)
        result->clear();
    else
        FloatToStrDec(decimals, result, value);
}

void FloatToStrDecPoint(int decimals, std::string* result, double value) {
    *result = FormatDec(decimals, value, '.');
}

void FloatToStrDecAlignPx(int decimals, std::string* result, double value, int widthPx,
                          const TextWidthFn& textWidth) {
    FloatToStrDec(decimals, result, value);
    AlignPx(result, widthPx, textWidth);
}

void FloatToStrDecAlignPxMark(int decimals, std::string* result, double value, int widthPx,
                              const TextWidthFn& textWidth) {
    FloatToStrDecZeroMark(decimals, result, value);
    AlignPx(result, widthPx, textWidth);
}
