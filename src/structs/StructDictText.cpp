/*
 * Converts single field values to display text and back, choosing the conversion by type code.
 * ValueToText writes into the caller's string. TextToValue returns a pointer either to the text
 * itself or to the dictionary's one value buffer, so its result must be used before the buffer is
 * filled again. Numbers, floats and dates are parsed and formatted by helpers, whose exceptions
 * pass through to the caller.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "structs/StructDict.h"
#include "structs/StructDictBytes.h"
#include "util/Dates.h"
#include "util/NumberText.h"

namespace {

// Copies the bytes instead of casting the pointer, because a value inside a packed record may lie
// at any alignment.
template <typename T>
T Read(const void* value) {
    T v;
    std::memcpy(&v, value, sizeof v);
    return v;
}

} // namespace

// result must not be null; it is cleared first, so a null value or a type without a text yields an
// empty string. len matters only for strings, other types read their own fixed size.
std::string& TStructDict::ValueToText(uint8_t type, const void* value, std::string* result, int decimals,
                                      int len, int) const {
    result->clear();
    if (IsStringType(type)) {
        if (len > 0 && value != nullptr) result->assign(static_cast<const char*>(value), len);
        // Backslashes are shown as slashes, so "a\b" comes out as "a/b" and the text cannot always
        // be turned back into the original bytes.
        std::replace(result->begin(), result->end(), '\\', '/');
        return *result;
    }
    if (value == nullptr) return *result;
    switch (type) {
    case dft_Char:
        result->assign(1, Read<char>(value));
        break;
    case dft_Byte:
        *result = std::to_string(Read<uint8_t>(value));
        break;
    case dft_Word:
        *result = std::to_string(Read<uint16_t>(value));
        break;
    case dft_Integer:
    case dft_Longint:
        *result = std::to_string(Read<int32_t>(value));
        break;
    case dft_Single:
        FloatToStrDec(decimals, result, Read<float>(value));
        break;
    case dft_Double:
        FloatToStrDec(decimals, result, Read<double>(value));
        break;
    case dft_Date:
        PackedDateToStr(Read<uint16_t>(value), result);
        break;
    default:
        break;
    }
    return *result;
}

const void* TStructDict::TextToValue(uint8_t type, const std::string& text, int* len) {
    if (IsStringType(type)) {
        // Only strings report a length; for other types *len is left as it was. The returned
        // pointer belongs to text and lasts no longer than that string stays unchanged.
        if (len != nullptr) *len = static_cast<int>(text.size());
        return text.data();
    }
    // Empty text stands for 0 in the integer types. Characters and dates treat it the same way
    // below, while float text goes to its parser even when empty.
    const auto integer = [&text] { return text.empty() ? 0 : StrToInt(text); };
    switch (type) {
    case dft_Char:
        ValueBuf[0] = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
        break;
    case dft_Byte:
        ValueBuf[0] = static_cast<uint8_t>(integer());
        break;
    case dft_Word: {
        const auto v = static_cast<uint16_t>(integer());
        std::memcpy(ValueBuf, &v, sizeof v);
        break;
    }
    case dft_Integer:
    case dft_Longint: {
        const int32_t v = integer();
        std::memcpy(ValueBuf, &v, sizeof v);
        break;
    }
    case dft_Single: {
        // A number beyond a float's range is refused as one beyond a double's is, not stored as
        // an infinity.
        const double d = StrToFloatComma(text);
        if (std::fabs(d) > std::numeric_limits<float>::max())
            throw Exception("'" + text + "' is not a valid floating point value");
        const auto v = static_cast<float>(d);
        std::memcpy(ValueBuf, &v, sizeof v);
        break;
    }
    case dft_Double: {
        const double v = StrToFloatComma(text);
        std::memcpy(ValueBuf, &v, sizeof v);
        break;
    }
    case dft_Date: {
        const uint16_t v = text.empty() ? 0 : StrToPackedDate(text);
        std::memcpy(ValueBuf, &v, sizeof v);
        break;
    }
    default:
        return nullptr;
    }
    return ValueBuf;
}
