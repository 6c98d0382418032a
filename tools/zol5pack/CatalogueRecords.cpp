/*
 * Chains the fields of one catalogue record in stored order.
 */
#include "CatalogueRecords.h"

BoibRecord CatalogueRecord(uint8_t kind, uint16_t number, const std::string& text, const std::string& text2) {
    return RecordBytes().U8(kind).U16(number).Counted(text).Counted(text2).Record();
}
