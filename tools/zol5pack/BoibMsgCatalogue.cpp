#include "BoibBuilder.h"
#include "CatalogueRecords.h"
#include "recfile/BoibFile.h"

// The catalogue's texts by message number: an error under N, its warning under 1000 + N, its
// question under 2000 + N, its information under 3000 + N.
void AddMsgCatalogue(BoibBuilder& boib) {
    BoibLogFile& texts = boib.LogFile(kMsgCatalogueLogFile);
    texts.push_back(CatalogueRecord(0, 2001, "Файл $ вже існує. Замінити його?"));
}
