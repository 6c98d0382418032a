// A line's record as a record object of its structure.
#include "grid/TableCore.h"
#include "structs/ScreenStructMap.h"
#include "structs/StructDict.h"

void TZTableCore::LineToObject(int Line, void* Obj, WRec* Rec) {
    WRec local;
    if (Rec == nullptr) {
        ReadLineRec(Line, &local, rUser);
        Rec = &local;
    }
    int n = GetScreenStructNo(NumFileScreen(), Rec->type);
    // A kind the screen maps to no structure, or no dictionary: the object stays as it was.
    if (n < 0 || StructDict == nullptr) return;
    StructDict->UnpackRec(n, Rec, Obj);
}
