// Reads arbitrary bytes as "boib.zol" for the message catalogue and the status texts, and as the data
// of one catalogue record; also fills message texts with the bytes as parameters. Any outcome but
// the library's Exception (a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFile.h"
#include "messages/core/Catalogue.h"
#include "messages/core/MessageText.h"
#include "recfile/BoibFile.h"
#include "rtl/Exception.h"

namespace {

// Numbers a catalogue of the input may well hold: the first records' numbers come from its bytes.
constexpr int kNumbers[] = {0, 1, 619, 2001, 0xFFFF, 0x10000};

void ReadCatalogue(const std::string& name) {
    std::unique_ptr<WFile> file;
    try {
        file = WFile::CreateReadOnly(name);
        BoibFile = file.get();
        for (int n : kNumbers) {
            std::string text;
            for (int logFile : {kMsgCatalogueLogFile, kStatusTextsLogFile}) {
                try {
                    LoadCatalogueText(n, logFile, text);
                } catch (const Exception&) {
                }
            }
            try {
                BuildMessageText("a|b", n + 5000, text);
            } catch (const Exception&) {
            }
        }
    } catch (const Exception&) {
    }
    BoibFile = nullptr;
}

void ParseRecord(const uint8_t* data, size_t size) {
    WRec rec;
    rec.len = static_cast<uint16_t>(size < static_cast<size_t>(rec.Capacity()) ? size : rec.Capacity());
    std::copy(data, data + rec.len, rec.data.begin());
    std::string text, text2;
    uint8_t kind = 0;
    ParseCatalogueRecord(&rec, text2, kind, text);
}

void FillTexts(const uint8_t* data, size_t size) {
    const std::string params(reinterpret_cast<const char*>(data), size);
    std::string text;
    for (int n : {0, 1, 11, 99, 2099, 5000}) BuildMessageText(params, n, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile input("catalogue");
    ReadCatalogue(input.Store(data, size));
    ParseRecord(data, size);
    FillTexts(data, size);
    return 0;
}
