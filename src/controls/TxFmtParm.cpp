/*
 * Changes the alignment or one field of the format word, then notifies the owner.
 */
#include "controls/TxFmtParm.h"

#include <utility>

TxFmtParm::TxFmtParm(uint8_t Index_, TChangeEvent OnChange_)
    : Index(Index_), OnChange(std::move(OnChange_)) {}

void TxFmtParm::SetHor(eHAlign v) {
    hor_ = v;
    Changed();
}

void TxFmtParm::SetField(int Shift, int Mask, int Value) {
    // Both masks protect neighbouring fields: Shift 4, Mask 3 touches bits 4-5 only.
    dfmData_ = static_cast<uint16_t>((dfmData_ & ~(Mask << Shift)) | (Value & Mask) << Shift);
    Changed();
}

void TxFmtParm::Changed() {
    if (OnChange) OnChange(Index);
}
