// Version texts and numbers in text come from files: every reader must stay inside its input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "recfile/RecordCursor.h"
#include "rtl/Exception.h"
#include "util/Dates.h"
#include "util/NarrowNumbers.h"
#include "util/NumberText.h"
#include "util/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* s = text.c_str();

    SZOLVER version;
    version.CheckRunningText(s);
    version.Compare(s, "3.11.0");

    int day = 0, month = 0, year = 0;
    uint16_t packed = 0;
    ParseDateText(text, &day, &month, true, &packed, &year);

    const char* p = s;
    ScanInt(&p);
    p = s;
    int decimals = 0;
    ScanDecimal(&p, ',', &decimals);
    p = s;
    ScanDecimalComma(&p, &decimals);
    p = s;
    std::string token;
    NextToken(&p, '#', '\0', &token, kSkipStop);

    int consumed = 0;
    uint8_t failed = 0;
    ScanIntField(s, &consumed, ';', &failed);
    ParseUInt(s, &consumed, 0);
    S_DW32 kind;
    ClassifyNumText(s, static_cast<int>(size), &kind);
    CheckNumericSyntax(s, 0, ',', &decimals);
    try {
        ParseDecimalText(s, &consumed, ',', &decimals);
    } catch (const Exception&) {
    }
    try {
        StrToFloatComma(text);
    } catch (const Exception&) {
    }
    return 0;
}
