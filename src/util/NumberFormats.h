#pragma once

#include <functional>
#include <string>

// Formatters built on FloatToStrDec for grids and reports.

// The one-byte text that marks a zero value in formatted grids.
constexpr char kZeroMark = '\x04';

// DecimalsForProduct(value, |factor|); below 2 places the result is 2 and *value is the given
// value rounded to 2 places.
int DecimalsForProductMin2(double* value, double factor);
// When the text has a comma and is longer than width: again with the places that fit in width
// beside the part before the comma (at least none).
void FloatToStrDecCut(int decimals, std::string* result, double value, int width);
// Shrinks the places by the excess when the text is longer than width (+1 for the comma); when
// the part before the comma alone fills width, no places at all.
void FloatToStrDecFit(int decimals, std::string* result, double value, int width);
// kZeroMark when the rounded value is below 1e-10 in magnitude.
void FloatToStrDecZeroMark(int decimals, std::string* result, double value);
// kZeroMark when the value is at most 1e-10 in magnitude.
void FloatToStrDecOrMark(int decimals, std::string* result, double value);
void FloatToStrDecFitMark(int decimals, std::string* result, double value, int width);
// Empty text when the value is at most 1e-10 in magnitude.
void FloatToStrDecOrEmpty(int decimals, std::string* result, double value);
// '.' as the decimal mark.
void FloatToStrDecPoint(int decimals, std::string* result, double value);

// The width in pixels of a text as the drawing surface measures it.
using TextWidthFn = std::function<int(const std::string&)>;
// Right-aligns the text in widthPx pixels with leading blanks (at most 21).
void FloatToStrDecAlignPx(int decimals, std::string* result, double value, int widthPx,
                          const TextWidthFn& textWidth);
void FloatToStrDecAlignPxMark(int decimals, std::string* result, double value, int widthPx,
                              const TextWidthFn& textWidth);
