#include "BoibBuilder.h"
#include "CatalogueRecords.h"
#include "recfile/BoibFile.h"

namespace {

// The kind byte of a record: what the text is used as.
constexpr uint8_t kError = 0, kWarning = 1, kQuestion = 2;

} // namespace

// The catalogue's texts by message number: an error under N, its warning under 1000 + N, its
// question under 2000 + N, its information under 3000 + N. Shown as stored, so each is one language;
// "$" takes a parameter, "#" breaks the line.
void AddMsgCatalogue(BoibBuilder& boib) {
    BoibLogFile& texts = boib.LogFile(kMsgCatalogueLogFile);
    // A program that was to show a file could not be started: the program, then the file.
    texts.push_back(CatalogueRecord(kError, 412, "Не вдалося запустити програму $#для перегляду файлу $"));
    // A compound file shorter than its header and directory.
    texts.push_back(CatalogueRecord(kError, 619, "Файл $ пошкоджено:#він коротший за свій заголовок"));
    // The text comes whole as the parameter.
    texts.push_back(CatalogueRecord(kError, 806, "$"));
    texts.push_back(CatalogueRecord(
        kError, 989, "Файл створено в редакції U комплексу ZOL-5;#ця редакція його не відкриває"));
    texts.push_back(CatalogueRecord(
        kError, 990, "Файл створено в іншій редакції комплексу ZOL-5;#ця редакція його не відкриває"));
    texts.push_back(CatalogueRecord(kWarning, 1003,
                                    "Рядки не можна копіювати чи переносити#всередину позначеного блоку"));
    // The caption of the file, then its version text.
    texts.push_back(CatalogueRecord(kWarning, 1012, "$:#файл створено новішою версією програми ($)"));
    texts.push_back(CatalogueRecord(kQuestion, 2001, "Файл $ вже існує. Замінити його?"));
    texts.push_back(CatalogueRecord(kQuestion, 2002, "Видалити позначені рядки?"));
    texts.push_back(CatalogueRecord(kQuestion, 2005, "Буде видалено: $#Продовжити?"));
    texts.push_back(CatalogueRecord(kQuestion, 2006, "Зберегти зміни?"));
}
