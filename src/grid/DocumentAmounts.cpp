/*
 * Adds up the amounts of one logical file's records in a single pass, unpacking each into the same
 * local item and testing its flags and kind.
 */
#include "grid/DocumentAmounts.h"

#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "structs/BoibClasses.h"
#include "structs/StructDict.h"

namespace {

constexpr int kAmountStruct = 1454;
constexpr uint32_t kExcluded = 0x80;
constexpr uint32_t kRequired = 0x1000 | 0x2000 | 0x4000;
constexpr uint16_t kKindNeverSummed = 145;

} // namespace

double SumDocumentAmounts(WFile* File, int LogFile) {
    if (!StructDict) RaiseErrorByNumber("Словарь структур не загружен для чтения файла " + File->Name(), 0);
    Boib1454 item;
    WRec rec;
    double sum = 0;
    File->OpenLogFile(LogFile);
    while (File->ReadRec(rec)) {
        StructDict->UnpackRec(kAmountStruct, &rec, &item);
        const uint32_t flags = item.Flags();
        // The three required bits must be set together: flags 0x3000 fail, 0x7000 pass, and 0x7080
        // fails on the excluded bit.
        if (!(flags & kExcluded) && (flags & kRequired) == kRequired && item.Kind() != kKindNeverSummed)
            sum += item.Amount();
    }
    return sum;
}
