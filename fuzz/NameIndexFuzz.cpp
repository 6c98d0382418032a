// Reads arbitrary bytes as the index file of the name index over a small generated base, and as the
// base itself. Any outcome but the library's Exception (a crash, a sanitizer report, a hang) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "BoibDictionary.h"
#include "FuzzFile.h"
#include "nsi/NameIndex.h"
#include "recfile/FileServices.h"
#include "recfile/NormBase.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "structs/BoibClasses.h"
#include "structs/StructDict.h"
#include "util/Version.h"

namespace {

const char* const Names[] = {"A1", "B2", "B3", "C4"};

// The dictionary of every structure, installed as the program's one.
struct Dictionary {
    Dictionary()
        : blocks(BuildDictBlocks(BoibStructures())),
          dict(blocks.Descr.data(), static_cast<int>(blocks.Descr.size()), blocks.Offsets.data(),
               static_cast<int>(blocks.Offsets.size())) {
        StructDict = &dict;
    }
    DictBlocks blocks;
    TStructDict dict;
};

// A base of a few records whose names the searches look for.
std::string MakeBase(const TStructDict& dict) {
    static FuzzFile base("nsi_base");
    CreateCompoundFile(base.Name(), 3, RunningVersionText().c_str());
    auto file = WFile::Create(base.Name());
    file->OpenLogFileWrite(1);
    for (uint32_t i = 0; i < 4; ++i) {
        Boib100 obj;
        obj.SetText(2, std::string(1, Names[i][0]));
        obj.SetNumber(static_cast<uint32_t>(Names[i][1] - '0'));
        WRec rec;
        dict.PackRec(100, &obj, 0, &rec);
        file->WriteRec(rec);
    }
    file->CloseLogFile(1, true);
    file->Close();
    return base.Name();
}

void Search(TCrFndNameNsi& index) {
    for (const char* name : Names) {
        try {
            index.FindName(name);
            index.FindText(name);
        } catch (const Exception&) {
        }
    }
}

void UseAsIndex(const std::string& name, WFile& base) {
    SetNormBase(&base, &base);
    TCrFndNameNsi index;
    index.SetFileName(name);
    try {
        index.Open();
    } catch (const Exception&) {
        return;
    }
    Search(index);
}

void UseAsBase(const std::string& name) {
    try {
        auto base = WFile::CreateReadOnly(name);
        SetNormBase(base.get(), base.get());
        TCrFndNameNsi index;
        index.Rebuild();
        Search(index);
    } catch (const Exception&) {
    }
    SetNormBase(nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Dictionary dictionary;
    static const std::string baseName = MakeBase(dictionary.dict);
    static std::unique_ptr<WFile> base = WFile::CreateReadOnly(baseName);
    static FuzzFile input("nsi");
    const std::string& name = input.Store(data, size);
    UseAsIndex(name, *base);
    UseAsBase(name);
    return 0;
}
