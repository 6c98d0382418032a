#include "recfile/DocTypes.h"

#include "os/Process.h"
#include "recfile/IOPath.h"
#include "recfile/TempFiles.h"
#include "rtl/UserPrompt.h"

namespace {

const DocTypeRow Rows[kDocTypeCount] = {
    {"LSS", "ss", "*.sd", 343, 10000}, {"LDC", "dc", "*.dc", 343, 10000}, {"LPD", "pd", "*.kb3", 1, 36},
    {"LKP", "kp", "*.kp", 343, 10000}, {"LRG", "bcr", "*.bcr", 261, 262}, {"LBN", "smr", "*.bs", 44, 46},
    {"LBN", "smp", "*.bp", 44, 46},    {"LBN", "srm", "*.br", 44, 46},    {"LBN", "smk", "*.bm", 44, 46},
    {"LBN", "sgd", "*.bg", 44, 46},    {"LPD", "pd", "*.pd", 343, 10000}, {"BXSM", "sst", "*.srt", 1, 3},
    {"BXSM", "stm", "*.tmc", 1, 3},    {"BXSM", "itm", "*.ctmc", 1, 3},   {"LDU", "du", "*.fd", 1, 8},
    {"SXL", "sxl", "*.xlsshb", 1, 3},  {"LRG", "bcw", "*.bcw", 261, 262}, {"DFA", "dfa", "*.dfa", 256, 260},
    {"DOPR", "rza", "*.rza", 1, 8},
};

constexpr int kMsgNoRtfViewer = 806;
constexpr int kMsgCannotStart = 412;
// The import and export kind that keeps the package's word processor.
constexpr int kWordProcessorKind = 41;

// The package keeps its word processor among its import and export paths, which detect it again
// through the system's association when it is gone. Without the package's work file, as in the
// setup, there are no such paths: the system's association for ".rtf" itself serves.
std::string RtfViewer() {
    std::string viewer;
    if (WorkFile)
        viewer = TIOPath().GetPath(kWordProcessorKind);
    else
        FindAssocExe(".rtf", &viewer);
    return viewer;
}

} // namespace

const DocTypeRow* const DocTypeTable = Rows;

void OpenRtfFile(const std::string& FileName) {
    const std::string viewer = RtfViewer();
    if (viewer.empty()) {
        CurrentUserPrompt().ShowErrorByNumber(
            "Не встановлена програма, що дозволяє переглядати файли з розширенням rtf", kMsgNoRtfViewer);
        return;
    }
    if (!os::StartProgramWith(viewer, FileName))
        CurrentUserPrompt().ShowErrorByNumber(viewer + "|" + FileName, kMsgCannotStart);
}
