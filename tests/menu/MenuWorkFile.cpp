/*
 * Writes menu descriptions into a fresh record file, from which the menu tests then build their
 * menus. A line becomes one Boib899 object, which the dictionary packs into a record, with
 * captions and help numbers derived by a fixed rule so that a test can foretell them.
 */
#include "MenuWorkFile.h"

#include "menu/MenuDescriptions.h"
#include "recfile/FileServices.h"
#include "structs/BoibClasses.h"
#include "util/Version.h"

// For "Файл", variant 3 in Russian gives "рос. Файл 3"; variant 1 gets no number.
std::string MenuCaption(const MenuLine& line, int variant, bool russian) {
    std::string caption = (russian ? "рос. " : "") + line.Caption;
    if (variant > 1) caption += " " + std::to_string(variant);
    return caption;
}

std::unique_ptr<WFile> WriteMenuWorkFile(const TStructDict& dict, const std::string& path,
                                         const std::vector<MenuLine>& lines) {
    // Logical files are numbered from 0, so for number 6 to exist the file needs 6 + 1 = 7 of
    // them.
    CreateCompoundFile(path, kMenuLogFile + 1, RunningVersionText().c_str());
    auto file = WFile::Create(path);
    file->OpenLogFileWrite(kMenuLogFile);
    for (const MenuLine& line : lines) {
        Boib899 obj;
        obj.SetStateMask(line.Mask);
        obj.SetMenuName(line.Menu);
        obj.SetLevel(line.Level);
        obj.SetItemName(line.Item);
        obj.SetCaption1Rus(MenuCaption(line, 1, true));
        obj.SetCaption1Ukr(MenuCaption(line, 1, false));
        obj.SetCaption2Rus(MenuCaption(line, 2, true));
        obj.SetCaption2Ukr(MenuCaption(line, 2, false));
        obj.SetCaption3Rus(MenuCaption(line, 3, true));
        obj.SetCaption3Ukr(MenuCaption(line, 3, false));
        obj.SetCaption4Rus(MenuCaption(line, 4, true));
        obj.SetCaption4Ukr(MenuCaption(line, 4, false));
        obj.SetShortcut(line.ShortCut);
        obj.SetShortcut2(line.ShortCut2);
        // Help contexts are stored as text: 11 becomes "11", "22", "33" and "44".
        obj.SetHelp1(std::to_string(line.Help));
        obj.SetHelp2(std::to_string(line.Help * 2));
        obj.SetHelp3(std::to_string(line.Help * 3));
        obj.SetHelp4(std::to_string(line.Help * 4));
        WRec rec;
        dict.PackRec(kMenuStruct, &obj, 0, &rec);
        file->WriteRec(rec);
    }
    // Ends the writing of the logical file alone; the work file itself stays open and passes to
    // the caller.
    file->CloseLogFile(kMenuLogFile, true);
    return file;
}
