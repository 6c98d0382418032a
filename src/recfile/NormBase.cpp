/*
 * Keeps two borrowed file pointers in file-wide variables and hands them out as references,
 * raising an error for one that is null.
 */
#include "recfile/NormBase.h"

#include "rtl/ErrorProtocol.h"

namespace {

WFile* First = nullptr;
WFile* Second = nullptr;

WFile& Opened(WFile* file) {
    if (!file) RaiseErrorByNumber("Нормативная база не открыта", 0);
    return *file;
}

} // namespace

void SetNormBase(WFile* first, WFile* second) {
    First = first;
    Second = second;
}

WFile& NormBaseFirst() {
    return Opened(First);
}

WFile& NormBaseSecond() {
    return Opened(Second);
}
