/*
 * Reads the descriptions of one menu from the work file into plain structures.
 * ReadMenuDescriptions walks the logical file from the given position, has the structure
 * dictionary unpack each record, and passes those whose menu name matches to FromRecord. WorkFile
 * and StructDict are globals that must be set up before the call.
 */
#include "menu/MenuDescriptions.h"

#include "recfile/IOPath.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "structs/BoibClasses.h"
#include "structs/StructDict.h"

namespace {

TMenuDescription FromRecord(const Boib899& r) {
    TMenuDescription d;
    d.StateMask = r.StateMask();
    d.Level = r.Level();
    d.ItemName = r.ItemName();
    d.CaptionsRus[0] = r.Caption1Rus();
    d.CaptionsUkr[0] = r.Caption1Ukr();
    d.CaptionsRus[1] = r.Caption2Rus();
    d.CaptionsUkr[1] = r.Caption2Ukr();
    d.CaptionsRus[2] = r.Caption3Rus();
    d.CaptionsUkr[2] = r.Caption3Ukr();
    d.CaptionsRus[3] = r.Caption4Rus();
    d.CaptionsUkr[3] = r.Caption4Ukr();
    d.ShortCut2 = r.Shortcut2();
    d.ShortCut = r.Shortcut();
    d.HelpContexts[0] = r.Help1();
    d.HelpContexts[1] = r.Help2();
    d.HelpContexts[2] = r.Help3();
    d.HelpContexts[3] = r.Help4();
    return d;
}

} // namespace

std::vector<TMenuDescription> ReadMenuDescriptions(const std::string& Name, WRec& Buffer, int& ReadPos) {
    if (!WorkFile) RaiseErrorByNumber("Рабочий файл не открыт: описания меню недоступны", 0);
    if (!StructDict) RaiseErrorByNumber("Словарь структур не загружен: описания меню недоступны", 0);
    std::vector<TMenuDescription> result;
    WorkFile->OpenLogFileAt(kMenuLogFile, ReadPos);
    while (WorkFile->ReadRecNext(Buffer, ReadPos)) {
        Boib899 record;
        StructDict->UnpackRec(kMenuStruct, &Buffer, &record);
        // The names must be equal to the letter, case included; with no match the result is simply
        // empty.
        if (record.MenuName() == Name) result.push_back(FromRecord(record));
    }
    return result;
}
