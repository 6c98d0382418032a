#include "BoibBuilder.h"
#include "CatalogueRecords.h"
#include "recfile/BoibFile.h"

// The texts of the wait and status windows, by number.
void AddStatusTexts(BoibBuilder& boib) {
    BoibLogFile& texts = boib.LogFile(kStatusTextsLogFile);
    texts.push_back(CatalogueRecord(0, 1, "Зачекайте, будь ласка..."));
}
