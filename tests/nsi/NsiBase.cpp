/*
 * Gives the tests a structure dictionary and a base file to search. The dictionary has to exist
 * first, because each record is packed through it before it is written.
 */
#include "NsiBase.h"

#include "BoibDictionary.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "structs/BoibClasses.h"
#include "util/Version.h"

GlobalDict::GlobalDict()
    : blocks_(BuildDictBlocks(BoibStructures())),
      dict_(blocks_.Descr.data(), static_cast<int>(blocks_.Descr.size()), blocks_.Offsets.data(),
            static_cast<int>(blocks_.Offsets.size())) {
    // The global points into this object, and dict_ is built on the arrays of blocks_. Hence
    // blocks_ is declared before dict_, and the object must outlive each use of StructDict.
    StructDict = &dict_;
}

GlobalDict::~GlobalDict() {
    StructDict = nullptr;
}

std::vector<std::vector<int>> WriteNsiBase(const TStructDict& dict, const std::string& path,
                                           const std::vector<std::vector<NsiRecord>>& files) {
    // One logical file more than the lists passed in: records start at number 1, so files[0] goes
    // there and not to number 0.
    CreateCompoundFile(path, static_cast<int>(files.size()) + 1, RunningVersionText().c_str());
    auto base = WFile::Create(path);
    std::vector<std::vector<int>> offsets;
    for (size_t n = 0; n < files.size(); ++n) {
        base->OpenLogFileWrite(static_cast<int>(n) + 1);
        std::vector<int> relative;
        for (const NsiRecord& r : files[n]) {
            Boib100 obj;
            obj.SetFlags(r.Flags);
            obj.SetNumber(r.Number);
            obj.SetText(0, "filler " + std::to_string(r.Number));
            obj.SetText(1, "not a part");
            obj.SetText(2, r.Text3);
            obj.SetText(3, r.Text4);
            WRec rec;
            dict.PackRec(100, &obj, static_cast<uint8_t>(r.Type), &rec);
            relative.push_back(base->WriteRec(rec));
        }
        base->CloseLogFile(static_cast<int>(n) + 1, true);
        offsets.push_back(relative);
    }
    // Offsets within each logical file become file offsets once the file is written.
    for (size_t n = 0; n < files.size(); ++n) {
        int start = 0;
        base->OpenLogFileAt(static_cast<int>(n) + 1, start);
        // A record at 107 in a logical file that starts at 1000 becomes 1107.
        for (int& pos : offsets[n]) pos += start;
    }
    base->Close();
    return offsets;
}
