/*
 * Gives typed access to a settings block that is held in its stored little-endian form. The named
 * accessors pass an offset to the raw ones, which check it and then assemble or split the value
 * byte by byte, because fields may be unaligned and the layout must not depend on the host. The
 * accessors by line kind first turn the kind into an offset.
 */
#include "recfile/Settings.h"

#include <cstring>

#include "rtl/ErrorProtocol.h"

s_Cfg CfgData;

namespace {

// Offsets and kinds come from code, not from files: a bad one is the caller's fault, refused
// rather than reaching outside the block.
void CheckField(int offset, int size) {
    // Subtracting size on the right avoids an overflow for huge offsets. A 4-byte field may start
    // at 1488 at the latest, an 8-byte one at 1484.
    if (offset < 0 || offset > s_Cfg::BlockSize - size)
        RaiseErrorByNumber("Поле s_Cfg вне записи: смещение " + std::to_string(offset), 0);
}

int LineKindOffset(int base, int kind, int size) {
    // The block check alone would miss a wrong kind: 15 in LineColors gives 0x55C + 60 = 0x598,
    // inside the block but past the array.
    if (kind < 0 || kind >= s_Cfg::LineKinds)
        RaiseErrorByNumber("Неверный вид строки s_Cfg: " + std::to_string(kind), 0);
    return base + kind * size;
}

} // namespace

uint32_t s_Cfg::LineColors(int kind) const {
    return U32At(LineKindOffset(CfgOfs::LineColors, kind, 4));
}

void s_Cfg::SetLineColors(int kind, uint32_t v) {
    SetU32At(LineKindOffset(CfgOfs::LineColors, kind, 4), v);
}

uint8_t s_Cfg::LineColorOn(int kind) const {
    return U8At(LineKindOffset(CfgOfs::LineColorOn, kind, 1));
}

void s_Cfg::SetLineColorOn(int kind, uint8_t v) {
    SetU8At(LineKindOffset(CfgOfs::LineColorOn, kind, 1), v);
}

uint8_t s_Cfg::U8At(int offset) const {
    CheckField(offset, 1);
    return Block[static_cast<size_t>(offset)];
}

void s_Cfg::SetU8At(int offset, uint8_t v) {
    CheckField(offset, 1);
    Block[static_cast<size_t>(offset)] = v;
}

uint32_t s_Cfg::U32At(int offset) const {
    CheckField(offset, 4);
    const uint8_t* p = Block.data() + offset;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void s_Cfg::SetU32At(int offset, uint32_t v) {
    CheckField(offset, 4);
    uint8_t* p = Block.data() + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> 8 * i);
}

double s_Cfg::DoubleAt(int offset) const {
    CheckField(offset, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | Block[static_cast<size_t>(offset + i)];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void s_Cfg::SetDoubleAt(int offset, double v) {
    CheckField(offset, 8);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) Block[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(bits >> 8 * i);
}

// Assigning a fresh object empties the strings along with the block.
void s_Cfg::Clear() {
    *this = s_Cfg();
}
